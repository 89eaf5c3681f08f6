/*
 * Holds the game's three faces and turns lines of text into textured quads. Construction gives
 * each needed character a glyph number and advance, while kerning, the atlas layout and the glyph
 * fields are worked out on first use. Because one library is shared between threads through const
 * methods, that late work is guarded by the drawing mutex or kept in atomics. LayoutLine makes
 * sure the atlas is laid out, walks the text and draws each visible glyph before adding its quad.
 * DrawWaitingGlyphs draws the rest in portions, and RowsDrawnSince reports which atlas rows have
 * changed.
 */
#include "platform/text/font_library.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "platform/storage/posix_files.h"
#include "platform/text/font_load_error.h"
#include "platform/text/icons.h"
#include "platform/text/utf8.h"

namespace Engine {

namespace {

struct FaceSource {
  const char* file;
  // Texels of the atlas to the em: the display face's big numbers are magnified the most, so it
  // gets the finest field; the body face is drawn small.
  float texelsPerEm;
};
// The order must follow FontFace, whose values IndexOf uses directly as indices, and the three
// constants below.
constexpr FaceSource Sources[] = {
    {"LeagueSpartan-Bold.otf", 72},           // FontFace::Display
    {"Quicksand-Bold.ttf", 48},               // FontFace::Body
    {"materialdesignicons-webfont.ttf", 64},  // FontFace::Icons
};
constexpr int DisplayFace = 0, BodyFace = 1, IconFace = 2;
constexpr int AtlasWidth = 1024;

// Besides printable ASCII: the accented letters of western European names, and the signs a
// score line may use.
constexpr std::string_view Latin = "ÀÁÂÄÇÈÉÊËÍÎÏÑÓÔÖÚÛÜßàáâäçèéêëíîïñóôöúûü×°¡¿";

int IndexOf(FontFace face) { return static_cast<int>(face); }

// Where a face looks for a character it lacks: text reaches the icons, icons reach the body.
int PartnerOf(int face) { return face == IconFace ? BodyFace : IconFace; }

// The first 95 are 32 to 126, so the control character 127 is left out; the Latin letters follow.
std::vector<char32_t> TextCodepoints() {
  std::vector<char32_t> codepoints(127 - 32);
  std::iota(codepoints.begin(), codepoints.end(), char32_t(32));
  Utf8Reader reader(Latin);
  for (char32_t c = 0; reader.Next(c);) codepoints.push_back(c);
  return codepoints;
}

std::vector<char32_t> IconCodepoints() {
  std::vector<char32_t> codepoints;
  for (const char* icon : Icons::All) {
    Utf8Reader reader(icon);
    for (char32_t c = 0; reader.Next(c);) codepoints.push_back(c);
  }
  return codepoints;
}

// Pads to at least four digits, as in U+00E9; even eight digits fit the buffer.
std::string CodepointName(char32_t codepoint) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codepoint));
  return name;
}

// Every folder's library, kept for the whole process: tests make hundreds of worlds.
std::mutex cacheMutex;
std::vector<std::pair<std::string, std::shared_ptr<const FontLibrary>>> cache;

}  // namespace

// The lock is held while the library is built, so two threads asking for one folder get the same
// library. If the constructor throws, nothing is cached and the next call tries again. Folders are
// compared as text, so "fonts" and "fonts/" are separate entries.
std::shared_ptr<const FontLibrary> FontLibrary::Load(const std::string& fontsFolder) {
  const std::lock_guard<std::mutex> lock(cacheMutex);
  for (const auto& [folder, library] : cache)
    if (folder == fontsFolder) return library;
  auto library = std::make_shared<const FontLibrary>(fontsFolder);
  cache.emplace_back(fontsFolder, library);
  return library;
}

const char* FontLibrary::FileName(FontFace face) { return Sources[IndexOf(face)].file; }

// All files are opened first, in Sources order, because AddGlyphs finds its file by face index.
FontLibrary::FontLibrary(const std::string& fontsFolder) {
  for (const FaceSource& source : Sources)
    files.emplace_back(PosixFiles::JoinPath(fontsFolder, source.file));
  AddGlyphs(DisplayFace, TextCodepoints());
  AddGlyphs(BodyFace, TextCodepoints());
  AddGlyphs(IconFace, IconCodepoints());
}

// A face's glyphs take consecutive numbers from firstGlyph on, which Kerning needs to index its
// table. A character the font lacks stops the loading.
void FontLibrary::AddGlyphs(int faceIndex, const std::vector<char32_t>& codepoints) {
  Face& face = faces[std::size_t(faceIndex)];
  face.file = faceIndex;
  face.ascii.fill(-1);
  const FontFile& file = files[std::size_t(faceIndex)];
  face.firstGlyph = glyphs.size();
  for (char32_t codepoint : codepoints) {
    const int index = file.GlyphIndex(codepoint);
    if (index == 0) throw FontLoadError(file.Path() + ": has no glyph for " + CodepointName(codepoint));
    const int glyph = static_cast<int>(glyphs.size());
    glyphs.push_back({faceIndex, index, file.Advance(index)});
    if (codepoint < 128)
      face.ascii[codepoint] = glyph;
    else
      face.others.emplace_back(codepoint, glyph);
    // Ends up as the width of the widest digit, so every digit fits the shared column.
    if (codepoint >= '0' && codepoint <= '9')
      face.tabularAdvance = std::max(face.tabularAdvance, glyphs.back().advance);
  }
  // Find searches this list by halves, so it must be sorted before use.
  std::sort(face.others.begin(), face.others.end());
  face.glyphCount = glyphs.size() - face.firstGlyph;
  const std::size_t pairs = face.glyphCount * face.glyphCount;
  face.kerning = std::make_unique<std::atomic<float>[]>(pairs);
  // NaN marks a pair not yet looked up, since 0 is a valid kerning.
  for (std::size_t i = 0; i < pairs; ++i) face.kerning[i].store(std::nanf(""), std::memory_order_relaxed);
}

// Both glyphs must be of the same face, or the index leaves its table. With firstGlyph 100 and
// glyphCount 50, the pair 102, 105 is entry 2 * 50 + 5 = 105. Two threads may look up the same
// pair at once; they store the same number, so relaxed order is enough.
float FontLibrary::Kerning(int left, int right) const {
  const Glyph& first = glyphs[std::size_t(left)];
  const Face& face = faces[std::size_t(first.file)];
  std::atomic<float>& known =
      face.kerning[(std::size_t(left) - face.firstGlyph) * face.glyphCount + (std::size_t(right) - face.firstGlyph)];
  float kerning = known.load(std::memory_order_relaxed);
  if (std::isnan(kerning)) {
    kerning = files[std::size_t(first.file)].Kerning(first.index, glyphs[std::size_t(right)].index);
    known.store(kerning, std::memory_order_relaxed);
  }
  return kerning;
}

int FontLibrary::Find(const Face& face, char32_t codepoint) const {
  if (codepoint < 128) return face.ascii[codepoint];
  // The -1 sorts before any glyph number, so the search lands on the first entry of the codepoint
  // itself.
  const auto found = std::lower_bound(face.others.begin(), face.others.end(), std::pair<char32_t, int>(codepoint, -1));
  return found != face.others.end() && found->first == codepoint ? found->second : -1;
}

// Tries the character in the face and then in its partner, and only then '?' in the same order.
// Either the face or its partner is a text face, and those were loaded with '?', so an unknown
// character shows as a question mark.
int FontLibrary::GlyphFor(FontFace faceName, char32_t codepoint) const {
  const int face = IndexOf(faceName);
  const Face& own = faces[std::size_t(face)];
  const Face& partner = faces[std::size_t(PartnerOf(face))];
  for (char32_t wanted : {codepoint, char32_t('?')})
    for (const Face* f : {&own, &partner})
      if (const int glyph = Find(*f, wanted); glyph >= 0) return glyph;
  return -1;
}

bool FontLibrary::HasGlyph(FontFace faceName, char32_t codepoint) const {
  const int face = IndexOf(faceName);
  return Find(faces[std::size_t(face)], codepoint) >= 0 || Find(faces[std::size_t(PartnerOf(face))], codepoint) >= 0;
}

// Measuring and layout share this walk, so a line's width agrees with where its glyphs go.
// Positions are in ems, and callers multiply by the size.
template <class Visit>
float FontLibrary::Walk(FontFace faceName, std::string_view utf8, bool tabularDigits, Visit&& visit) const {
  const Face& face = faces[std::size_t(IndexOf(faceName))];
  float pen = 0;
  int previous = -1;
  bool previousFixed = false;
  Utf8Reader reader(utf8);
  for (char32_t codepoint = 0; reader.Next(codepoint);) {
    const int index = GlyphFor(faceName, codepoint);
    if (index < 0) continue;
    const Glyph& glyph = glyphs[std::size_t(index)];
    // A tabular digit keeps its width whatever stands beside it, so no kerning touches it.
    const bool fixed = tabularDigits && codepoint >= '0' && codepoint <= '9' && glyph.file == face.file;
    // Glyphs from different files have no common kerning table, so a partner's glyph among the
    // text is not kerned with its neighbours.
    if (previous >= 0 && !fixed && !previousFixed && glyphs[std::size_t(previous)].file == glyph.file)
      pen += Kerning(previous, index);
    const float advance = fixed ? face.tabularAdvance : glyph.advance;
    // A narrower digit is centred in its column: with a column of 0.6 and an advance of 0.5 it
    // moves right by 0.05.
    visit(index, pen + (advance - glyph.advance) * 0.5f);
    pen += advance;
    previous = index;
    previousFixed = fixed;
  }
  return pen;
}

TextMetrics FontLibrary::Metrics(FontFace face, float size) const {
  const FontFile& file = files[std::size_t(IndexOf(face))];
  return {file.Ascent() * size, file.Descent() * size, (file.Ascent() + file.Descent() + file.LineGap()) * size};
}

float FontLibrary::CapHeight(FontFace face, float size) const {
  return files[std::size_t(IndexOf(face))].CapHeight() * size;
}

float FontLibrary::LineWidth(FontFace face, std::string_view utf8, float size, bool tabularDigits) const {
  return Walk(face, utf8, tabularDigits, [](int, float) {}) * size;
}

void FontLibrary::LayoutLine(FontFace face, std::string_view utf8, float size, bool tabularDigits, Vec2 baselineLeft,
                             std::vector<GlyphQuad>& out) const {
  // cells and ready do not exist until the atlas is laid out, and Draw needs both.
  Atlas();
  Walk(face, utf8, tabularDigits, [&](int index, float pen) {
    const Cell& cell = cells[std::size_t(index)];
    // A space has no quad, but Walk still moves the pen past it.
    if (!cell.visible) return;
    Draw(std::size_t(index));
    out.push_back({{baselineLeft.x + (pen + cell.left) * size, baselineLeft.y + cell.bottom * size},
                   {baselineLeft.x + (pen + cell.right) * size, baselineLeft.y + cell.top * size},
                   cell.uvTopLeft,
                   cell.uvBottomRight});
  });
}

const SdfAtlas& FontLibrary::Atlas() const {
  // Laid out once, under the drawing lock; once it is, lines on any thread go by without it.
  if (!atlasLaidOut.load(std::memory_order_acquire)) {
    const std::lock_guard<std::mutex> lock(drawing);
    // Checked again under the lock, as another thread may have finished the layout while this one
    // waited.
    if (!atlasLaidOut.load(std::memory_order_relaxed)) {
      LayOutAtlas();
      atlasLaidOut.store(true, std::memory_order_release);
    }
  }
  return *atlas;
}

// Every cell is placed before any field is drawn, in the order a whole atlas would place them,
// so a glyph lies where it would whichever screen needed it first.
void FontLibrary::LayOutAtlas() const {
  std::vector<DistanceField> boxes;
  boxes.reserve(glyphs.size());
  for (const Glyph& glyph : glyphs)
    boxes.push_back(files[std::size_t(glyph.file)].FieldBox(glyph.index, Sources[glyph.file].texelsPerEm));
  // Tallest first, so each shelf is filled by blocks of about its height.
  std::vector<std::size_t> order(glyphs.size());
  std::iota(order.begin(), order.end(), std::size_t(0));
  // Stable, so boxes of equal height keep glyph order.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return boxes[a].height > boxes[b].height; });
  atlas = std::make_unique<SdfAtlas>(AtlasWidth);
  cells.assign(glyphs.size(), {});
  // A glyph without an outline gets no block; its block width of 0 marks it as such below.
  for (std::size_t i : order)
    if (boxes[i].width > 0) cells[i].block = atlas->Place(boxes[i].width, boxes[i].height);
  ready = std::make_unique<std::atomic<bool>[]>(glyphs.size());
  waiting = 0;
  // Taken after the last Place, so the texture coordinates are divided by the final size.
  const float width = float(atlas->Width()), height = float(atlas->Height());
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const DistanceField& box = boxes[i];
    Cell& cell = cells[i];
    const SdfAtlas::Cell& block = cell.block;
    // Empty glyphs count as ready from the start and are not included in waiting.
    ready[i].store(block.width == 0, std::memory_order_relaxed);
    if (block.width == 0) continue;
    ++waiting;
    const float texelsPerEm = Sources[glyphs[i].file].texelsPerEm;
    cell.visible = true;
    cell.left = float(box.left) / texelsPerEm;
    cell.right = float(box.left + box.width) / texelsPerEm;
    // Box rows go down while line positions go up, hence the minus. At 48 texels to the em, a box
    // with top -36 and height 40 reaches from 0.75 above the baseline to about 0.083 below it.
    cell.top = -float(box.top) / texelsPerEm;
    cell.bottom = -float(box.top + box.height) / texelsPerEm;
    cell.uvTopLeft = {float(block.x) / width, float(block.y) / height};
    cell.uvBottomRight = {float(block.x + block.width) / width, float(block.y + block.height) / height};
  }
}

void FontLibrary::Draw(std::size_t glyph) const {
  // A glyph already drawn costs no lock.
  if (ready[glyph].load(std::memory_order_acquire)) return;
  const std::lock_guard<std::mutex> lock(drawing);
  DrawLocked(glyph);
}

// The caller must hold the drawing mutex. DrawWaitingGlyphs calls this rather than Draw, which
// would lock the same mutex twice.
void FontLibrary::DrawLocked(std::size_t glyph) const {
  if (ready[glyph].load(std::memory_order_relaxed)) return;
  const Glyph& source = glyphs[glyph];
  const DistanceField field = files[std::size_t(source.file)].Rasterise(source.index, Sources[source.file].texelsPerEm);
  atlas->Put(cells[glyph].block, field.values.data());
  drawnOrder.push_back(glyph);
  --waiting;
  // Set last and with release order, so a thread that sees true also sees the finished texels.
  ready[glyph].store(true, std::memory_order_release);
}

// nextWaiting remembers where the last call stopped, and glyphs already drawn are passed without
// using up count. Starting at 5 with a count of 2 and glyph 5 ready, it draws 6 and 7 and stops at
// 8. Returns how many are still undrawn.
std::size_t FontLibrary::DrawWaitingGlyphs(std::size_t count) const {
  // Must come before the lock, because Atlas may take the same mutex.
  Atlas();
  const std::lock_guard<std::mutex> lock(drawing);
  for (; count > 0 && nextWaiting < glyphs.size(); ++nextWaiting) {
    if (ready[nextWaiting].load(std::memory_order_relaxed)) continue;
    DrawLocked(nextWaiting);
    --count;
  }
  return waiting;
}

// drawn is the caller's own place in drawnOrder, moved to the end here, so several callers can
// each follow the changes. The result is a single band: blocks at rows 0 to 40 and 80 to 110 give
// 0 to 110, with the rows between included. With nothing new the band stays empty.
FontLibrary::RowBand FontLibrary::RowsDrawnSince(std::size_t& drawn) const {
  const std::lock_guard<std::mutex> lock(drawing);
  RowBand band;
  for (std::size_t i = std::min(drawn, drawnOrder.size()); i < drawnOrder.size(); ++i) {
    const SdfAtlas::Cell& block = cells[drawnOrder[i]].block;
    band.first = band.Empty() ? block.y : std::min(band.first, block.y);
    band.end = std::max(band.end, block.y + block.height);
  }
  drawn = drawnOrder.size();
  return band;
}

}  // namespace Engine
