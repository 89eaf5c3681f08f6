#pragma once

#include "ui/popup.h"

// Says an ad could not be had for want of a connection. One copy per scene, made under the
// screen flow's object the first time and shown again after; it pops in each time it is shown.
class NoInternetConnectionPopup : public Popup {
 public:
  static void CreatePopup();

  void OnEnable() override;
};
