#include "platform/gl/draw_atlas.h"

#include <algorithm>
#include <cstddef>

#include "platform/text/font_library.h"

namespace Engine {

namespace {

constexpr int DotSide = 8;
constexpr int SolidSide = 4;

}  // namespace

DrawAtlas::DrawAtlas() : own(Width) {
  // A disc that fades to its edge, as particles have always looked.
  std::vector<std::uint8_t> values(std::size_t(DotSide) * DotSide);
  for (int y = 0; y < DotSide; ++y)
    for (int x = 0; x < DotSide; ++x) {
      const float dx = (float(x) + 0.5f) / DotSide * 2 - 1, dy = (float(y) + 0.5f) / DotSide * 2 - 1;
      const float fade = std::clamp(1.0f - (dx * dx + dy * dy), 0.0f, 1.0f);
      values[std::size_t(y * DotSide + x)] = static_cast<std::uint8_t>(fade * 255.0f + 0.5f);
    }
  dotCell = own.Place(DotSide, DotSide);
  own.Put(dotCell, values.data());
  const std::vector<std::uint8_t> full(std::size_t(SolidSide) * SolidSide, 255);
  solidCell = own.Place(SolidSide, SolidSide);
  own.Put(solidCell, full.data());
  Compose();
}

void DrawAtlas::Update(const FontLibrary* fonts_) {
  if (fonts_ == fonts) return;
  fonts = fonts_;
  Compose();
}

DrawAtlas::Region DrawAtlas::RegionOf(const SdfAtlas::Cell& cell, float inset) const {
  const float top = float(glyphRows + cell.y);
  return {{(float(cell.x) + inset) / Width, (top + inset) / float(height)},
          {(float(cell.x + cell.width) - inset) / Width, (top + float(cell.height) - inset) / float(height)}};
}

void DrawAtlas::Compose() {
  const SdfAtlas* glyphs = fonts ? &fonts->Atlas() : nullptr;
  glyphRows = glyphs ? glyphs->Height() : 0;
  height = glyphRows + own.Height();
  pixels.assign(std::size_t(Width) * std::size_t(height), 0);
  const int glyphColumns = glyphs ? std::min(glyphs->Width(), Width) : 0;
  for (int row = 0; row < glyphRows; ++row)
    std::copy_n(glyphs->Pixels().begin() + std::ptrdiff_t(row) * glyphs->Width(), glyphColumns,
                pixels.begin() + std::ptrdiff_t(row) * Width);
  std::copy(own.Pixels().begin(), own.Pixels().end(), pixels.begin() + std::ptrdiff_t(glyphRows) * Width);
  glyphScale = {glyphs ? float(glyphs->Width()) / Width : 1, float(glyphRows) / float(height)};
  dot = RegionOf(dotCell, 0);
  // Inside by a texel, so filtering never reaches the blank around it.
  solid = RegionOf(solidCell, 1);
  ++revision;
}

}  // namespace Engine
