#pragma once

#include <memory>
#include <string>
#include <utility>

namespace Engine {

// What became of the last copy. A browser answers a copy later, so whoever copied looks again on
// a later frame while it is Waiting.
enum class CopyState { None, Waiting, Copied, Refused };

struct CopyOutcome {
  CopyState state = CopyState::None;
  std::string refusal{};  // why, when Refused
};

// The system's clipboard, as the backend in use offers it.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual void Copy(const std::string& text) = 0;
  virtual CopyOutcome LastCopy() = 0;
};

// Where the world keeps its backend's clipboard (as app state); empty when the backend has none.
struct ClipboardSlot {
  std::unique_ptr<Clipboard> clipboard;

  template <class T, class... A>
  T& Install(A&&... args) {
    auto made = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *made;
    clipboard = std::move(made);
    return ref;
  }
};

}  // namespace Engine
