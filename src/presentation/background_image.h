#pragma once

#include "platform/math/vec3.h"
#include "platform/scene/component.h"
#include "platform/scene/object_handle.h"
#include "platform/scene/ref.h"
#include "platform/scene/single_instance.h"

namespace Engine {
class Image;
}
class EventManager;
class PopupScreen;

// One of the menus' pictures: its sky, which the full-screen image shows as a gradient, and the
// layer of shapes drawn over that sky.
struct MenuPicture {
  Engine::Color skyTop;
  Engine::Color skyBottom;
  Engine::ObjectHandle layer;
};

// The full-screen picture behind the menus: the start picture behind the start screen, the market
// picture behind the market. It shows at launch, and during a run's scene only once a menu asks
// for it; nothing hides it again before the next reload.
class BackgroundImage : public Engine::Component, public Engine::SingleInstance<BackgroundImage> {
 public:
  MenuPicture startImage;
  MenuPicture marketImage;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void ToStartMenu();
  void ToMarket(PopupScreen* prevPopup);

  // The picture shown, or null while the image is hidden or has shown none.
  const MenuPicture* ShownPicture() const;
  Engine::Image* ImageComp() const { return imageComp.Get(); }

 private:
  void Show(const MenuPicture& picture);

  Engine::Ref<Engine::Image> imageComp;
  Engine::Ref<EventManager> hub;
  const MenuPicture* shown = nullptr;
};
