/*
 * Copies text through the browser and lets the game ask for the result later, since an
 * asynchronous clipboard write settles through a promise. Each copy puts a new board on Module,
 * and its callbacks write to the board they captured, so a late answer to an earlier copy cannot
 * alter a newer one's state. LastCopy reads the state first and fetches a reason only for a
 * refusal.
 */
#include <emscripten.h>

#include <cstdlib>

#include "platform/gl/system_clipboard.h"

// The page's side: the copy's outcome waits in Module.cornerlineClipboard until the game asks.
// The numbers are CopyState's.
EM_JS(void, cornerline_clipboard_copy, (const char* text), {
  const value = UTF8ToString(text);
  const board = (Module.cornerlineClipboard = {state: 1, refusal: ""});
  const copied = () => { board.state = 2; };
  const refused = (why) => {
    board.state = 3;
    try {
      // A rejection can carry any value, and turning it into a string can itself throw.
      board.refusal = why && typeof why.message === "string" ? why.message : String(why);
    } catch (error) {
      board.refusal = "a reason that cannot be read";
    }
  };
  // Over plain http from another machine the browser offers no asynchronous clipboard.
  const byCommand = () => {
    try {
      const field = document.createElement("textarea");
      field.value = value;
      field.setAttribute("readonly", "");
      field.style.position = "fixed";
      field.style.opacity = "0";
      document.body.appendChild(field);
      // The copy command takes the current selection, so the field must be in the document and
      // selected first.
      field.select();
      const done = document.execCommand("copy");
      field.remove();
      return done;
    } catch (error) {
      return false;
    }
  };
  try {
    if (navigator.clipboard && typeof navigator.clipboard.writeText === "function") {
      navigator.clipboard.writeText(value).then(copied, refused);
      return;
    }
  } catch (error) {
    refused(error);
    return;
  }
  if (byCommand()) copied();
  else refused("this page may not use the clipboard");
});

EM_JS(int, cornerline_clipboard_state, (), { return Module.cornerlineClipboard ? Module.cornerlineClipboard.state : 0; });

EM_JS(char*, cornerline_clipboard_refusal, (), {
  const board = Module.cornerlineClipboard;
  return board && board.refusal ? allocateUTF8(board.refusal) : 0;
});

namespace Engine {

void SystemClipboard::Copy(const std::string& text) { cornerline_clipboard_copy(text.c_str()); }

CopyOutcome SystemClipboard::LastCopy() {
  const auto state = static_cast<CopyState>(cornerline_clipboard_state());
  if (state != CopyState::Refused) return {state};
  CopyOutcome refused{CopyState::Refused, "the browser gave no reason"};
  // allocateUTF8 returns heap memory that is freed here after the assignment; null, for an empty
  // reason, leaves the default text.
  if (char* why = cornerline_clipboard_refusal()) {
    refused.refusal = why;
    std::free(why);
  }
  return refused;
}

}  // namespace Engine
