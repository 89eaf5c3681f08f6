#pragma once

#include <memory>
#include <string>

#include "platform/math/vec2.h"

class BriefNotice;
class GameOverlay;
class MarketPopup;
class PostGamePopup;
class StartPopup;
class TutorialPopup;
struct LeaderBoardSettings;
namespace Engine {
class SceneObject;
class World;
}  // namespace Engine

namespace Game {

struct ScreensData;
struct TutorialMotion;

// The authored screens, each built hidden under the canvas, in the order they are drawn.
namespace Screens {

GameOverlay& BuildGameOverlay(Engine::SceneObject& canvas, const ScreensData& data);
StartPopup& BuildStartScreen(Engine::SceneObject& canvas);
PostGamePopup& BuildPostGameScreen(Engine::SceneObject& canvas, const ScreensData& data,
                                   std::shared_ptr<const LeaderBoardSettings> leaderBoard,
                                   const std::string& sharePageAddress);
MarketPopup& BuildMarketScreen(Engine::SceneObject& canvas);
TutorialPopup& BuildTutorialScreen(Engine::SceneObject& canvas, const TutorialMotion& motion,
                                   Engine::SceneObject& runOverlay);

// A note that comes and goes by itself, centred on an anchor point of its parent.
BriefNotice& BuildBriefNotice(Engine::SceneObject& parent, std::string name, Engine::Vec2 anchor);

}  // namespace Screens
}  // namespace Game
