#pragma once

namespace Engine {
class World;
}

namespace Game {

struct DesignerData;

inline constexpr const char* GameSceneName = "Game";

// Registers the one game scene and the templates it uses. Every run is one load of it: the managers
// that live for the whole app are created by the first load (later loads' copies remove themselves),
// the rest anew, with the values of the designer data.
void RegisterGameScene(Engine::World& world, const DesignerData& data);
// The same with the designer files of LocateDataFolder(); throws DesignerDataError when they
// cannot be used.
void RegisterGameScene(Engine::World& world);

}  // namespace Game
