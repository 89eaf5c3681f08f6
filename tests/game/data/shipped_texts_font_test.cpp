#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/data_folder.h"
#include "game/data/designer_data.h"
#include "platform/text/utf8.h"

namespace {

using Engine::FontFace;

struct ShownText {
  FontFace face;
  std::string text;
};

// A character its face lacks would show as a question mark, so every text the designer data can
// put on screen must be drawable in the face it is shown in: the popups' texts (and the streak
// texts made of digits and an X) in the display face the 3D popups use, the quests' descriptions
// in the body face, the characters' names in both.
TEST(ShippedTextsFontTest, EveryShippedTextHasItsGlyphsInItsFace) {
  const Game::DesignerData data = Game::LoadDesignerData(Game::LocateDataFolder());
  ASSERT_TRUE(data.fonts);
  const auto& rules = data.scoring.rules;
  std::vector<ShownText> texts = {{FontFace::Display, rules.normalTapPopupText}, {FontFace::Display, "0123456789X+"}};
  for (const auto* list : {&rules.extraGreatTapPopupTexts, &rules.maxStreakGreatTapPopupTexts})
    for (const std::string& text : *list) texts.push_back({FontFace::Display, text});
  for (int slot = 0; slot < Quests::Data::SlotCount; ++slot) {
    const Quests::Data::SlotQuestData& quests = data.quests.GetSlotQuests(slot);
    for (const auto* pool : {&quests.EasyQuests, &quests.MediumQuests, &quests.HardQuests, &quests.VeryHardQuests})
      for (const Quests::Data::QuestData& quest : *pool) texts.push_back({FontFace::Body, quest.description});
    for (const Quests::Data::TutorialQuestData& quest : quests.TutorialQuests())
      texts.push_back({FontFace::Body, quest.description});
  }
  for (const CharacterData& character : data.characters.list.GetCharacters())
    for (FontFace face : {FontFace::Display, FontFace::Body}) texts.push_back({face, character.Name});
  ASSERT_GT(texts.size(), 20u);

  // And the atlas holds them: every character but a space is a quad of its own.
  std::vector<Engine::GlyphQuad> quads;
  for (const ShownText& shown : texts) {
    Engine::Utf8Reader reader(shown.text);
    std::size_t visible = 0;
    for (char32_t c = 0; reader.Next(c);) {
      EXPECT_TRUE(data.fonts->HasGlyph(shown.face, c))
          << "U+" << std::hex << unsigned(c) << " in \"" << shown.text << "\" (face " << int(shown.face) << ")";
      if (c != ' ') ++visible;
    }
    quads.clear();
    data.fonts->LayoutLine(shown.face, shown.text, 44, false, {0, 0}, quads);
    EXPECT_EQ(quads.size(), visible) << "\"" << shown.text << "\"";
  }
}

}  // namespace
