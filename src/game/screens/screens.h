#pragma once

#include <memory>

class GameOverlay;
class MarketPopup;
class PostGamePopup;
class StartPopup;
struct LeaderBoardSettings;
namespace Engine {
class SceneObject;
class World;
}  // namespace Engine

namespace Game {

struct ScreensData;

// The authored screens, each built hidden under the canvas, in the order they are drawn.
namespace Screens {

GameOverlay& BuildGameOverlay(Engine::SceneObject& canvas, const ScreensData& data);
StartPopup& BuildStartScreen(Engine::SceneObject& canvas);
PostGamePopup& BuildPostGameScreen(Engine::SceneObject& canvas, const ScreensData& data,
                                   std::shared_ptr<const LeaderBoardSettings> leaderBoard);
MarketPopup& BuildMarketScreen(Engine::SceneObject& canvas);

}  // namespace Screens
}  // namespace Game
