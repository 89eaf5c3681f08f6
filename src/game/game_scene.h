#pragma once

namespace Engine {
class World;
}

namespace Game {

inline constexpr const char* GameSceneName = "Game";

// Registers the one game scene. Every run is one load of it: the managers that live for the whole
// app are created by the first load (later loads' copies remove themselves), the rest anew.
void RegisterGameScene(Engine::World& world);

}  // namespace Game
