#include "platform/gl/atlas_texture.h"

#include "platform/gl/draw_atlas.h"

namespace Engine {

AtlasTexture::~AtlasTexture() {
  if (texture) glDeleteTextures(1, &texture);
}

// Read cell by cell and never repeated; no mipmaps, which would blend neighbouring cells together
// once the text is small.
GLuint AtlasTexture::Bind(const DrawAtlas& atlas) {
  if (!texture) glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  if (revision == atlas.Revision()) return texture;
  revision = atlas.Revision();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, DrawAtlas::Width, atlas.Height(), 0, GL_ALPHA, GL_UNSIGNED_BYTE,
               atlas.Pixels().data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

}  // namespace Engine
