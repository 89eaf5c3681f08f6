#pragma once

// How a character runs: authored per game, read-only to the runner. Speeds are world units per
// second, times are seconds. The defaults are those of a newly made record.
class CharacterStats {
 public:
  constexpr CharacterStats() = default;
  constexpr CharacterStats(float baseSpeed, float baseAcceleration, float speedIncreaseForTap,
                           float beforeSpeedRecoveryDelay, float speedRecoveryTime, float maxSpeedIncreaseStreak)
      : baseSpeed(baseSpeed),
        baseAcceleration(baseAcceleration),
        speedIncreaseForTap(speedIncreaseForTap),
        beforeSpeedRecoveryDelay(beforeSpeedRecoveryDelay),
        speedRecoveryTime(speedRecoveryTime),
        maxSpeedIncreaseStreak(maxSpeedIncreaseStreak) {}

  // At the start and after any imperfect turn.
  constexpr float BaseSpeed() const { return baseSpeed; }
  // Gained per second once a speed change has finished, so long straights get faster.
  constexpr float BaseAcceleration() const { return baseAcceleration; }
  // Target speed added per counted green turn.
  constexpr float SpeedIncreaseForTap() const { return speedIncreaseForTap; }
  // The runner stands still this long after every graded turn.
  constexpr float BeforeSpeedRecoveryDelay() const { return beforeSpeedRecoveryDelay; }
  // From standing back to the target speed.
  constexpr float SpeedRecoveryTime() const { return speedRecoveryTime; }
  // The most green turns that count towards the target speed.
  constexpr float MaxSpeedIncreaseStreak() const { return maxSpeedIncreaseStreak; }

 private:
  float baseSpeed = 5;
  float baseAcceleration = 2.25f;
  float speedIncreaseForTap = 0.5f;
  float beforeSpeedRecoveryDelay = 0.075f;
  float speedRecoveryTime = 0.25f;
  float maxSpeedIncreaseStreak = 4;
};
