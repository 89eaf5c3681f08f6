#pragma once

#include <GLES2/gl2.h>

#include <cstdint>

namespace Engine {

class DrawAtlas;

// The draw atlas on the GPU, as one single-channel texture, uploaded again whenever the atlas's
// pixels have changed since.
class AtlasTexture {
 public:
  AtlasTexture() = default;
  ~AtlasTexture();
  AtlasTexture(const AtlasTexture&) = delete;
  AtlasTexture& operator=(const AtlasTexture&) = delete;

  // Needs the context current. Returns the texture, bound.
  GLuint Bind(const DrawAtlas& atlas);

 private:
  GLuint texture = 0;
  std::uint64_t revision = 0;  // of the atlas's pixels in the texture
};

}  // namespace Engine
