#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/bot_ads_policy.h"

// What the player or a tool asked for on the command line. Every member has an initialiser, so a
// designated initialiser may name only the members it sets.
struct CommandLine {
  bool headless = false;
  int frames = -1;  // headless: frames to run; -1 until the game decides
  int drawnFrames = -1;  // window with --frames: the last frames drawn; -1 all
  std::string dataDir{};
  std::optional<std::uint64_t> seed{};
  bool help = false;
  // A bot plays instead of a person: the spread of its hangovers, the runs it plays and the
  // simulated seconds after which it ends a run that has not ended by a fall.
  std::optional<double> botSigma{};
  std::optional<int> runs{};
  std::optional<double> maxRunSeconds{};
  // The bot also shops: from the post-game screen it buys every character it can afford.
  bool botShop = false;
  // The bot presses SHARE on each post-game screen.
  bool botShare = false;
  // What the bot does with the ads it is offered.
  BotAdsPolicy botAds = BotAdsPolicy::Decline;
  // The bot races the day's road: each run from the start screen's offer of it.
  bool botDaily = false;
  // The day the game takes for today ("YYYY-MM-DD"), whatever the clock says; empty: the clock's.
  std::string date{};
  // The window: its size, the real seconds after which the game ends by itself, and a picture of
  // the last frame written at exit.
  int windowWidth = 540;
  int windowHeight = 960;
  std::optional<double> exitAfter{};
  std::string screenshot{};
  // A JSON list of what the interface shows, written at exit (window or headless).
  std::string uiDump{};
  // A JSON record of the road as drawn, written at exit: the run's taps and every shown box.
  std::string sceneDump{};
  // A shared run to play first, as the text after "#replay=" in its link.
  std::string replayCode{};
  // A replay file to play instead of a new game.
  std::string replayFile{};

  // Parses the arguments after the program name, the flags in any order; a repeated flag's last
  // value counts. On a bad argument returns nothing and sets error to a message naming the flag
  // and its value.
  static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
  // What --help prints: a header line, then one line per flag.
  static std::string Usage();

  bool operator==(const CommandLine&) const = default;
};
