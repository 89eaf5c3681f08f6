#pragma once

#include <string>

#include "platform/clipboard.h"

namespace Engine {

// The headless backend's clipboard: it keeps the last text copied, for tests to read, and can be
// told to refuse, as a browser may.
class KeptClipboard : public Clipboard {
 public:
  void Copy(const std::string& text) override {
    if (!refusal.empty()) {
      outcome = {CopyState::Refused, refusal};
      return;
    }
    kept = text;
    outcome = {CopyState::Copied};
  }
  CopyOutcome LastCopy() override { return outcome; }

  const std::string& Text() const { return kept; }
  // Every copy from now on is refused for this reason; empty copies again.
  void RefuseWith(std::string reason) { refusal = std::move(reason); }

 private:
  std::string kept;
  std::string refusal;
  CopyOutcome outcome;
};

}  // namespace Engine
