#pragma once

#include <string>

namespace Engine {

// Writes what the current framebuffer holds, width × height pixels, as a PNG file.
bool SaveFramebufferPng(const std::string& path, int width, int height, std::string& error);

}  // namespace Engine
