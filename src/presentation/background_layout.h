#pragma once

// Where the scenery goes beside each stretch of road, in world units: authored designer values.
struct BackgroundLayout {
  // Whether scenery is placed at all.
  bool doSpawn = true;
  // Cut from the end of every zone before it is divided, so nothing reaches the next corner.
  float borderOffset = 0;
  // The range of an object's sideways distance from the zone's line.
  float nearBorder = 0;
  float distantBorder = 0;
  // A zone is cut into sectors no longer than this, one object each.
  float minSectorLength = 1;
  // An object is shifted along the zone by at most this much either way.
  float sectorPosInaccuracy = 0;
  // The range of the height added to an object's position.
  float minHeight = 0;
  float maxHeight = 0;
  // An object's scale changes by at most this share either way.
  float scaleInaccuracy = 0;
};
