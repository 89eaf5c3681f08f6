#include "ui/share_button.h"

#include <optional>

#include "platform/clipboard.h"
#include "platform/log.h"
#include "platform/page_address.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "replay/last_run_replay.h"
#include "replay/replay_code.h"
#include "ui/brief_notice.h"
#include "ui/share_text.h"

namespace {

Engine::Clipboard* ClipboardOf(Engine::World& world) {
  Engine::ClipboardSlot* slot = world.FindAppState<Engine::ClipboardSlot>();
  return slot ? slot->clipboard.get() : nullptr;
}

std::optional<Replay> LastRun(Engine::World& world) {
  LastRunReplay::Slot* slot = world.FindAppState<LastRunReplay::Slot>();
  return slot && slot->provider ? slot->provider->LastRun() : std::nullopt;
}

}  // namespace

void ShareButton::Awake() {
  SimpleButton::Awake();
  if (button) button->OnClick.Subscribe(this, &ShareButton::OnClick);
}

// A hidden screen says nothing: an answer that comes later is not told.
void ShareButton::OnDisable() {
  SimpleButton::OnDisable();
  waiting = false;
}

// The copy is asked for here, in the handler of the tap, while the browser still counts the page
// as touched.
void ShareButton::OnClick() {
  const std::optional<Replay> run = LastRun(GetWorld());
  const std::optional<std::string> code = run ? ReplayCode::Encode(*run) : std::nullopt;
  if (!code) {
    Engine::Log::Warning(run ? "The run cannot be written as a replay code, so there is no link to share"
                             : "No run has been kept to share");
    Tell(NothingText);
    return;
  }
  Engine::Clipboard* clipboard = ClipboardOf(GetWorld());
  if (!clipboard) {
    Engine::Log::Warning("Could not copy the replay link: this build has no clipboard");
    Tell(NotCopiedText);
    return;
  }
  const std::string page = Engine::PageAddress();
  clipboard->Copy(ShareText(*run, ReplayLink(page.empty() ? pageAddress : page, *code)));
  waiting = true;
  TellOutcome();
}

void ShareButton::Update(float /*dt*/) {
  if (waiting) TellOutcome();
}

// A clipboard that answers at once is answered in the tap's own frame.
void ShareButton::TellOutcome() {
  Engine::Clipboard* clipboard = ClipboardOf(GetWorld());
  const Engine::CopyOutcome outcome = clipboard ? clipboard->LastCopy() : Engine::CopyOutcome{};
  switch (outcome.state) {
    case Engine::CopyState::Waiting: return;
    case Engine::CopyState::Copied: Tell(CopiedText, CopiedDetail); break;
    case Engine::CopyState::Refused:
      Engine::Log::Warning("Could not copy the replay link: " + outcome.refusal);
      Tell(NotCopiedText);
      break;
    case Engine::CopyState::None: break;
  }
  waiting = false;
}

void ShareButton::Tell(const std::string& title, const std::string& detail) {
  if (notice) notice->Show(title, detail);
}
