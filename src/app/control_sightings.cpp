/*
 * Holds back the bot's press on a control until a sighting has aged by the reaction time; Refresh
 * drops stale sightings first, then Press starts, waits on or uses one up.
 */
#include "app/control_sightings.h"

#include <algorithm>

#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

std::optional<Engine::Vec2> ControlSightings::Press(Engine::World& world, const UiFinger::Aim& aim) {
  if (!aim.at || !aim.control) return std::nullopt;
  const auto seen = std::find_if(sightings.begin(), sightings.end(),
                                 [&aim](const Sighting& sighting) { return sighting.control == aim.control; });
  if (seen == sightings.end()) {
    sightings.push_back({aim.control, world.Time()});
    return std::nullopt;
  }
  // Seen first at 10.0 s, a control gives nothing at 10.2 and its point at 10.4.
  if (world.Time() - seen->since < ReactionSeconds) return std::nullopt;
  sightings.erase(seen);
  return aim.at;
}

void ControlSightings::Refresh(Engine::World& world) {
  std::erase_if(sightings, [&world](const Sighting& sighting) {
    const Engine::SceneObject* control = sighting.control.Get();
    // The null test must come first, since a control that is gone can't be dereferenced.
    return !control || !UiFinger::AimAt(world, *control).at;
  });
}
