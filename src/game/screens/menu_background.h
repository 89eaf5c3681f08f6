#pragma once

namespace Engine {
class SceneObject;
}
class BackgroundImage;

namespace Game::Screens {

// The picture behind the menus, to the screen's edges: a sky gradient with a layer of shapes for
// the start screen and one for the market. First under the canvas, so every screen lies over it.
BackgroundImage& BuildMenuBackground(Engine::SceneObject& canvas);

}  // namespace Game::Screens
