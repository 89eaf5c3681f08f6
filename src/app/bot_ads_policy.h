#pragma once

// What the bot does with the ads the game offers it.
enum class BotAdsPolicy {
  // Passes both rewarded offers by, and watches the interval break to its end.
  Decline,
  // Takes the revive and the double-coins offers and watches every break to its end.
  Watch,
  // Takes both offers and closes every break as soon as it may: nothing is paid.
  Skip,
};
