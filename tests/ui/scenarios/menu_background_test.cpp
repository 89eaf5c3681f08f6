#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "platform/render/fog_plane.h"
#include "platform/render/render_list.h"
#include "platform/ui/image.h"
#include "presentation/background_image.h"
#include "presentation/background_manager.h"
#include "ui/scenarios/screen_flow_fixture.h"

namespace {

using namespace Testing::Paths;

constexpr const char* Picture = "UIManager/BackgroundImage";
constexpr const char* StartPicture = "UIManager/BackgroundImage/StartPicture";
constexpr const char* MarketPicture = "UIManager/BackgroundImage/MarketPicture";

class MenuBackgroundTest : public Testing::ScreenFlowTest {
 protected:
  // Which picture the menus' image shows, as a player sees it: its sky and its layer.
  std::string ShownPicture() const {
    const BackgroundImage* image = BackgroundImage::Instance();
    if (!image || !Shown(Picture)) return "none";
    const bool start = Shown(StartPicture), market = Shown(MarketPicture);
    const Engine::Image* sky = image->ImageComp();
    if (start && !market && sky->GradientTop() == image->startImage.skyTop) return "start";
    if (market && !start && sky->GradientTop() == image->marketImage.skyTop) return "market";
    return "mixed";
  }
  // As the drawing finds it: the fog plane on the render list, and the scene's own.
  bool FogShown() {
    const Engine::FogPlane* fog = world.System<Engine::RenderList>().ShownFogPlane();
    const BackgroundManager* background = BackgroundManager::Instance();
    return fog && background && &fog->Object() == background->fogPlane.Get();
  }
};

// The launch's start screen lies over the start picture; the market switches to its own and back;
// a run's scene opens on the road with the fog under it, until the post-game screen clears it;
// home brings the start picture back over the same scene, and the market switches it again.
TEST_F(MenuBackgroundTest, ThePicturesFollowTheMenusAndTheFogGoesAtThePostGameScreen) {
  UseEvenRoad();
  StoreSetting(GameManager::TimesTutorialShownPref, GameManager::LastTutorialShowing);
  Launch();
  EXPECT_EQ(ShownPicture(), "start");
  Press(StartMarket);
  EXPECT_EQ(ShownPicture(), "market");
  Press(MarketClose);
  EXPECT_EQ(ShownPicture(), "start");
  EXPECT_TRUE(Shown(StartScreen));

  Play(StartPlay);
  EXPECT_EQ(ShownPicture(), "none") << "a run's scene starts on the road";
  EXPECT_TRUE(FogShown());
  Tap();
  ASSERT_TRUE(RunUntilDead(10));
  backend.RunSeconds(Delay() + 0.1);
  ASSERT_TRUE(Shown(PostGame));
  EXPECT_FALSE(FogShown());
  EXPECT_EQ(ShownPicture(), "none") << "the fall is seen behind the post-game screen";

  Press(Home);
  EXPECT_EQ(ShownPicture(), "start");
  Press(StartMarket);
  EXPECT_EQ(ShownPicture(), "market");
}

}  // namespace
