/*
 * Checks that loading a folder of fonts with one spoiled face throws an error whose text is
 * exactly that file's path and one complaint. Each case pairs a face with a function that damages
 * it. The test fills a temporary folder with good copies of the three faces, lets the function
 * spoil one of them and then loads the folder. The copies have to come first, since the functions
 * remove, cut or overwrite a file that is already there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/text/font_library.h"
#include "platform/text/font_load_error.h"
#include "support/shipped_fonts.h"
#include "support/temp_dir.h"

namespace {

using Engine::FontFace;
using Engine::FontLibrary;

struct Case {
  const char* name;
  FontFace broken;
  // Spoils the copy of the shipped file at that path.
  std::function<void(const std::string& path)> spoil;
  std::string complaint;  // after "<path>: "
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

void Truncate(const std::string& path, std::uintmax_t size) { std::filesystem::resize_file(path, size); }

// Opening for output without append empties the file first, so nothing of the font is left behind
// the new text.
void Overwrite(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Overwriting is allowed because one case copies the icon file onto the display face's copy;
// without the option copy_file would fail on the existing file.
void CopyShipped(FontFace from, const std::string& path) {
  std::filesystem::copy_file(Testing::ShippedFontsFolder() + "/" + FontLibrary::FileName(from), path,
                             std::filesystem::copy_options::overwrite_existing);
}

class FontLoadTest : public ::testing::TestWithParam<Case> {};

// One line naming the file and what is wrong with it, whichever face it is.
TEST_P(FontLoadTest, ABrokenFaceStopsTheLoadWithOneLineNamingItsFile) {
  Testing::TempDir folder;
  for (FontFace face : {FontFace::Display, FontFace::Body, FontFace::Icons})
    CopyShipped(face, folder.File(FontLibrary::FileName(face)));
  const std::string path = folder.File(FontLibrary::FileName(GetParam().broken));
  GetParam().spoil(path);
  // Stays as it is when Load throws nothing, so the comparison below then fails with a readable
  // text.
  std::string what = "(no complaint)";
  try {
    FontLibrary::Load(folder.Path());
  } catch (const Engine::FontLoadError& error) {
    what = error.what();
  }
  EXPECT_EQ(what, path + ": " + GetParam().complaint);
  EXPECT_EQ(what.find('\n'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FontLoadTest,
    ::testing::Values(
        Case{"Missing", FontFace::Body, [](const std::string& p) { std::filesystem::remove(p); }, "file not found"},
        Case{"Empty", FontFace::Display, [](const std::string& p) { Truncate(p, 0); }, "too short to be a font"},
        Case{"CutShort", FontFace::Display, [](const std::string& p) { Truncate(p, 30000); },
             "its table \"CFF \" runs past the end of the file"},
        Case{"NotAFont", FontFace::Icons, [](const std::string& p) { Overwrite(p, std::string(64, 'x')); },
             "its table directory runs past the end of the file"},
        Case{"TablesButNoFont", FontFace::Body, [](const std::string& p) { Overwrite(p, std::string(12, '\0')); },
             "not a TrueType or OpenType font"},
        Case{"IconsWhereTextShouldBe", FontFace::Display, [](const std::string& p) { CopyShipped(FontFace::Icons, p); },
             "has no glyph for U+0020"},
        Case{"AFolderInItsPlace", FontFace::Icons,
             [](const std::string& p) {
               // The copied file has to go first, as a folder cannot be created under a name that
               // a file holds.
               std::filesystem::remove(p);
               std::filesystem::create_directory(p);
             },
             "cannot be read (Is a directory)"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
