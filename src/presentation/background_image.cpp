/*
 * Switches the menu backdrop between two pictures as menu events arrive. Awake subscribes to the
 * hub and finds the image, Start decides whether to show anything yet, and both event handlers go
 * through Show, which changes the gradient, the layers and the remembered picture together.
 */
#include "presentation/background_image.h"

#include "core/event_manager.h"
#include "core/game_manager.h"
#include "platform/log.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"

void BackgroundImage::Awake() {
  if (!ClaimInstance()) return;
  hub = EventManager::Instance();
  if (hub) {
    hub->ReturnToMenu.Subscribe(this, &BackgroundImage::ToStartMenu);
    hub->MarketClose.Subscribe(this, &BackgroundImage::ToStartMenu);
    hub->MarketOpen.Subscribe(this, &BackgroundImage::ToMarket);
  }
  imageComp = Object().GetComponent<Engine::Image>();
  if (!imageComp) Engine::Log::Error("BackgroundImage found no image on \"" + Object().Name() + "\"");
}

// The app's first scene opens on the start screen; a run's scene opens on the road.
void BackgroundImage::Start() {
  if (GameManager::FirstSessionStarted())
    Object().SetActive(false);
  else
    Show(startImage);
}

void BackgroundImage::OnDestroy() {
  // Unset when Awake lost the claim or found no event manager; nothing was subscribed then.
  if (!hub) return;
  hub->ReturnToMenu.Unsubscribe(this, &BackgroundImage::ToStartMenu);
  hub->MarketClose.Unsubscribe(this, &BackgroundImage::ToStartMenu);
  hub->MarketOpen.Unsubscribe(this, &BackgroundImage::ToMarket);
  hub.Reset();
}

void BackgroundImage::ToStartMenu() { Show(startImage); }

void BackgroundImage::ToMarket(PopupScreen* /*prevPopup*/) { Show(marketImage); }

const MenuPicture* BackgroundImage::ShownPicture() const { return Object().ActiveSelf() ? shown : nullptr; }

// The picture must be one of the two members: layers are matched by its address and the pointer is
// kept, so a copy would switch both layers off and could dangle.
void BackgroundImage::Show(const MenuPicture& picture) {
  Object().SetActive(true);
  if (Engine::Image* image = imageComp.Get()) image->SetGradient(picture.skyTop, picture.skyBottom);
  for (const MenuPicture* each : {&startImage, &marketImage})
    if (Engine::SceneObject* layer = each->layer.Get()) layer->SetActive(each == &picture);
  shown = &picture;
}
