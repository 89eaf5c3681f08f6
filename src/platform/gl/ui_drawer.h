#pragma once

#include <GLES2/gl2.h>

#include <string>

namespace Engine {

class UIQuadList;

// Draws the interface's quads over the finished 3D picture with OpenGL ES 2: one shader that
// turns the draw atlas's distance fields into coverage (the edge and its ramp come with each
// vertex, as GLES 2 has no screen-space derivatives without an extension), one vertex buffer
// streamed each frame and a fixed index buffer of quads, so the whole interface is one draw.
// Buffers only grow, so a settled interface allocates nothing.
class UIDrawer {
 public:
  UIDrawer() = default;
  ~UIDrawer();
  UIDrawer(const UIDrawer&) = delete;
  UIDrawer& operator=(const UIDrawer&) = delete;

  // Needs the context current; on failure sets error and returns false.
  bool Init(std::string& error);
  // Blends the quads over what the framebuffer holds, sampling the atlas texture.
  void Submit(const UIQuadList& quads, GLuint atlasTexture, int width, int height);

 private:
  void EnsureIndices(int quads);

  GLuint program = 0, vertexBuffer = 0, indexBuffer = 0;
  GLsizeiptr vertexBufferBytes = 0;
  int indexedQuads = 0;
  struct {
    GLint screen, atlas;
    GLint position, uv, colour, edge, clip;
  } at{};
};

}  // namespace Engine
