#include "app/shared_replay.h"

#include <cctype>

#include "platform/log.h"

BriefNotice::AtStart NoteOfRefusedCode(const std::string& error) {
  const std::size_t open = error.find(" (");
  const bool bracketed = open != std::string::npos && error.ends_with(")");
  BriefNotice::AtStart note{bracketed ? error.substr(0, open) : error, ""};
  for (char& c : note.title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (bracketed) {
    note.detail = error.substr(open + 2, error.size() - open - 3);
    if (!note.detail.empty()) note.detail[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(note.detail[0])));
  }
  return note;
}

void PlaySharedReplay(Engine::World& /*world*/, const Replay& replay) {
  Engine::Log::Warning("Replays cannot be played in this build yet: the shared run of score " +
                       std::to_string(replay.score) + " is not played");
}
