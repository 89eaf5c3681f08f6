#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/data_folder.h"
#include "game/data/designer_data.h"
#include "platform/render/bitmap_font.h"

namespace {

// A letter the font lacks would show as a gap in a popup, so every text the designer data can
// put in one must be drawable, as must the streak texts made of digits and an X.
TEST(PopupFontTest, EveryShippedPopupTextHasItsGlyphs) {
  const Game::DesignerData data = Game::LoadDesignerData(Game::LocateDataFolder());
  const auto& rules = data.scoring.rules;
  std::vector<std::string> texts = {rules.normalTapPopupText, "0123456789X+"};
  texts.insert(texts.end(), rules.extraGreatTapPopupTexts.begin(), rules.extraGreatTapPopupTexts.end());
  texts.insert(texts.end(), rules.maxStreakGreatTapPopupTexts.begin(), rules.maxStreakGreatTapPopupTexts.end());
  for (const std::string& text : texts)
    for (char c : text) EXPECT_TRUE(Engine::BitmapFont::HasGlyph(c)) << "'" << c << "' in \"" << text << "\"";
}

}  // namespace
