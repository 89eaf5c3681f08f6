#pragma once

#include "platform/clipboard.h"

namespace Engine {

// The clipboard of the desktop (through GLFW, once its window is open) or of the browser (its
// asynchronous clipboard, which answers later, or the older copy command where the page's origin
// is not one the browser trusts with it). A browser copies only soon after the player touched the
// page, so a copy belongs in the handler of the tap that asked for it.
class SystemClipboard : public Clipboard {
 public:
  void Copy(const std::string& text) override;
  CopyOutcome LastCopy() override;

 private:
  CopyOutcome outcome;  // the desktop's, which answers at once
};

}  // namespace Engine
