#pragma once

namespace Engine {
class Label;
class SceneObject;
}  // namespace Engine

namespace Game {

struct ScreensData;

namespace Screens {

// The day's word on the post-game screen (see DailyResult): the tab over the card, whose title
// it renames after a run on a day's road.
void BuildDailyResult(Engine::SceneObject& card, Engine::Label& title, const ScreensData& data);

}  // namespace Screens
}  // namespace Game
