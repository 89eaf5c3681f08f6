#pragma once

namespace Engine {
class SceneObject;
}

// The dialogs' templates: each root is the dialog's card, placed in the middle of its parent.
namespace Game::Dialogs {

void BuildNoInternetConnectionPopup(Engine::SceneObject& root);

}  // namespace Game::Dialogs
