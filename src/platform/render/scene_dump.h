#pragma once

#include <string>

namespace Engine {

class World;

// The world's shown boxes as tools and tests see them, for a screen of width × height pixels: each
// box's object name, where its top face lies on the screen (rectangle and middle, pixels from the
// top left) and its top's material with the texture's tiling and offset. JSON, one array. A box
// whose top is not wholly in front of the main camera, or without a camera, is left out.
std::string DumpSceneJson(World& world, int width, int height);

}  // namespace Engine
