// Toggles: a click flips them and says so; a restored state is shown without a word.
#include "platform/ui/toggle.h"

#include <vector>

#include "ui_fixture.h"

namespace {

class ToggleTest : public Testing::UITest {
 protected:
  Engine::Toggle* toggle = nullptr;
  Engine::SceneObject* check = nullptr;
  std::vector<bool> changes;
  int clicks = 0;

  void SetUp() override {
    Engine::SceneObject& object = MakeRect("Sound", MakeCanvas(), {.size = {200, 200}});
    object.AddComponent<Engine::Image>();
    toggle = &object.AddComponent<Engine::Toggle>();
    check = &MakeImage("Check", object).Object();
    toggle->SetCheckmark(check);
    // The handler reads the toggle back while it is being notified, so the new state has to be
    // stored before the event goes out. The two subscriptions share `this` and are told apart by
    // their tags, 0 and 1.
    toggle->OnValueChanged.Subscribe(Engine::HandlerKey::Tagged(this, 0), [this](bool on) {
      EXPECT_EQ(toggle->IsOn(), on) << "handlers see the new state";
      changes.push_back(on);
    });
    toggle->OnClick.Subscribe(Engine::HandlerKey::Tagged(this, 1), [this] { ++clicks; });
  }
};

TEST_F(ToggleTest, AClickFlipsItAndTheCheckmarkFollows) {
  EXPECT_FALSE(check->ActiveSelf()) << "off from the start";
  TapOn("Sound");
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_TRUE(check->ActiveSelf());
  TapOn("Sound");
  EXPECT_FALSE(check->ActiveSelf());
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  EXPECT_EQ(clicks, 2);
}

// The first call sets off on a toggle that is already off, and the last true follows a silent
// true, so neither is a change. Only the final false is reported, and none of these calls counts
// as a click.
TEST_F(ToggleTest, SettingTheStateSpeaksOnlyOfChanges) {
  toggle->SetIsOn(false);
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(check->ActiveSelf());
  toggle->SetIsOn(true);
  EXPECT_TRUE(changes.empty());
  toggle->SetIsOn(false);
  EXPECT_EQ(changes, std::vector<bool>{false});
  EXPECT_EQ(clicks, 0);
}

}  // namespace
