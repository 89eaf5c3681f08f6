#include "platform/gl/atlas_texture.h"

#include <cstddef>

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
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Glyphs drawn as the screens need them come a few rows at a time: only those go up.
  const FontLibrary::RowBand rows = atlas.LastChangedRows();
  const bool oneBehind = revision != 0 && revision + 1 == atlas.Revision();
  revision = atlas.Revision();
  if (oneBehind && !rows.Empty()) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.first, DrawAtlas::Width, rows.end - rows.first, GL_ALPHA, GL_UNSIGNED_BYTE,
                    atlas.Pixels().data() + std::ptrdiff_t(rows.first) * DrawAtlas::Width);
    return texture;
  }
  glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, DrawAtlas::Width, atlas.Height(), 0, GL_ALPHA, GL_UNSIGNED_BYTE,
               atlas.Pixels().data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

}  // namespace Engine
