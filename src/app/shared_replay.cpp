/*
 * Builds start-screen notices: one splits an error into an upper-cased title and its bracketed
 * detail, the other is fixed text.
 */
#include "app/shared_replay.h"

#include <cctype>

#include "platform/log.h"

BriefNotice::AtStart NoteOfRefusedCode(const std::string& error) {
  const std::size_t open = error.find(" (");
  const bool bracketed = open != std::string::npos && error.ends_with(")");
  BriefNotice::AtStart note{bracketed ? error.substr(0, open) : error, ""};
  for (char& c : note.title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (bracketed) {
    // "bad code (too short)" has 20 characters and open is 8, so 9 are taken from 10: "too short".
    note.detail = error.substr(open + 2, error.size() - open - 3);
    if (!note.detail.empty()) note.detail[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(note.detail[0])));
  }
  return note;
}

BriefNotice::AtStart NoteOfUnplayableRun() {
  return {"CANNOT PLAY THIS RUN", "It was played on another version of the game"};
}
