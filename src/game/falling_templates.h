#pragma once

#include <array>

#include "presentation/road_materials.h"

namespace Engine {
class TemplateRegistry;
}

// The six falling-piece templates: a unit box scaled to the strip it stands for, with no collider,
// since a cut-off strip must no longer hold the runner. Its renderer draws the sides with material
// 0 and the floor with material 1, like the road's pieces.
namespace Game::FallingTemplates {

// Listed in the index order the falling manager uses them in, which the folder keeps because it
// lists templates in the order they are registered: the first, second and third piece of a row
// along x, then of a row along z.
inline constexpr std::array<const char*, 6> Names = {
    "Prefabs/Road/Fallings/0_RowX_First", "Prefabs/Road/Fallings/1_RowX_Second",
    "Prefabs/Road/Fallings/2_RowX_Third", "Prefabs/Road/Fallings/3_RowZ_First",
    "Prefabs/Road/Fallings/4_RowZ_Second", "Prefabs/Road/Fallings/5_RowZ_Third",
};

// Once per world, before the game scene is first loaded; each template's floor is the falling
// material of floors its strips are cut from.
void Register(Engine::TemplateRegistry& registry, const RoadMaterials& floors);

}  // namespace Game::FallingTemplates
