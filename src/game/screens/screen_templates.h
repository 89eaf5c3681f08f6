#pragma once

#include <memory>

namespace Engine {
class SceneObject;
class World;
}  // namespace Engine
struct PopupAssets;

namespace Game {

struct DesignerData;

// The screens' templates: the canvas with the screen flow and every screen under it, and the
// dialogs made on demand.
namespace ScreenTemplates {

inline constexpr const char* Canvas = "UI/UIManager";
inline constexpr const char* NoInternetConnectionPopup = "UI/Popups/NoInternetConnectionPopup";
inline constexpr const char* SecondChancePopup = "UI/Popups/SecondChancePopup";
inline constexpr const char* SecondLossPopup = "UI/Popups/SecondLossPopup";
inline constexpr const char* QuestsPopup = "UI/Popups/QuestsPopup";

// Once per world, before the game scene is first loaded: the templates and the shapes they draw.
void Register(Engine::World& world, const std::shared_ptr<const DesignerData>& data);
// The dialog templates the asset registry holds for the scene.
std::shared_ptr<const PopupAssets> Popups();
// The canvas, in the scene being built.
Engine::SceneObject* CreateCanvas(Engine::World& world);

}  // namespace ScreenTemplates
}  // namespace Game
