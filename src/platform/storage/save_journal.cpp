/*
 * Makes a write of several files survive being cut off partway, by keeping a journal of all their
 * new bytes until the last one is in place. WriteTogether checks the names, stores the journal,
 * replaces the files and then removes the journal. CompleteInterrupted runs at start-up, decodes a
 * journal left behind and goes through the same replacement step. Repeating that step does no
 * harm, since the same whole contents are written again.
 */
#include "platform/storage/save_journal.h"

#include <utility>

#include "platform/storage/json.h"

namespace Engine::SaveJournal {

namespace {

// The journal is read from disk at start-up, so what it names must stay a file of its own folder.
bool IsPlainFileName(std::string_view name) {
  // The journal's own name is refused too: replacing it as one of its files would overwrite the
  // journal in the middle of the change.
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos && name != FileName;
}

// Gives {"files":[{"name":...,"bytes":...}]}, the shape Decode expects; its nesting stays within
// Decode's maxDepth of 4.
std::string Encode(const std::vector<FileBytes>& files) {
  Json::Value list = Json::Value::MakeArray();
  for (const FileBytes& file : files) {
    Json::Value entry = Json::Value::MakeObject();
    entry.Set("name", file.name);
    entry.Set("bytes", file.bytes);
    list.AsArray()->push_back(std::move(entry));
  }
  Json::Value journal = Json::Value::MakeObject();
  journal.Set("files", std::move(list));
  return Json::Serialize(journal);
}

// The journal's files, or an empty list and the reason it cannot be used.
std::vector<FileBytes> Decode(std::string_view text, std::string& error) {
  // The files it carries are the game's own saves, a few kilobytes each.
  const Json::ParseResult parsed = Json::Parse(text, {.maxBytes = 16 * 1024 * 1024, .maxDepth = 4});
  if (!parsed.ok) {
    error = parsed.error.Message();
    return {};
  }
  const Json::Value* list = parsed.value.Find("files");
  // An empty list counts as damage, because the caller recognises failure by an empty result.
  if (!list || !list->AsArray() || list->AsArray()->empty()) {
    error = "no list of files";
    return {};
  }
  std::vector<FileBytes> files;
  // One bad entry rejects the whole journal, so a part of a change is not replayed without the
  // rest.
  for (const Json::Value& entry : *list->AsArray()) {
    const Json::Value* name = entry.Find("name");
    const Json::Value* bytes = entry.Find("bytes");
    if (!name || !name->AsString() || !bytes || !bytes->AsString()) {
      error = "an entry without a name and bytes";
      return {};
    }
    if (!IsPlainFileName(*name->AsString())) {
      error = "it names \"" + *name->AsString() + "\", which is not a file of its folder";
      return {};
    }
    files.push_back({*name->AsString(), *bytes->AsString()});
  }
  return files;
}

// Stops at the first failure: files before it are new, those after it are old. Both callers then
// leave the journal in place, since it still holds the full set.
FileResult ReplaceEach(const std::string& folder, const std::vector<FileBytes>& files) {
  for (const FileBytes& file : files) {
    FileResult result = WriteFileAtomically(PathInFolder(folder, file.name), file.bytes);
    if (!result.ok) return {false, file.name + ": " + result.error};
  }
  return {true, {}};
}

}  // namespace

TogetherResult WriteTogether(const std::string& folder, const std::vector<FileBytes>& files) {
  for (const FileBytes& file : files)
    if (!IsPlainFileName(file.name)) return {false, false, "\"" + file.name + "\" is not a file of the folder"};
  const std::string journal = PathInFolder(folder, FileName);
  if (FileResult written = WriteFileAtomically(journal, Encode(files)); !written.ok)
    return {false, false, std::string(FileName) + ": " + written.error};
  if (FileResult replaced = ReplaceEach(folder, files); !replaced.ok) return {false, true, replaced.error};
  // The journal goes last: removed any earlier, a kill between two files would leave them mixed
  // with nothing to complete them from.
  if (FileResult removed = RemoveFile(journal); !removed.ok)
    return {false, true, std::string(FileName) + ": " + removed.error};
  return {true, false, {}};
}

Recovery CompleteInterrupted(const std::string& folder) {
  using Outcome = Recovery::Outcome;
  Recovery recovery;
  const std::string journal = PathInFolder(folder, FileName);
  const ReadResult read = ReadFile(journal, 16 * 1024 * 1024);
  if (read.status == ReadStatus::Missing) return recovery;
  std::vector<FileBytes> files;
  if (read.ok)
    files = Decode(read.bytes, recovery.error);
  else
    recovery.error = read.status == ReadStatus::TooLarge ? "too large" : read.error;
  // Reached both when the journal could not be read and when Decode refused it; the error already
  // holds the reason.
  if (files.empty()) {
    const MoveResult moved = MoveAside(journal, "damaged");
    recovery.outcome = moved.ok ? Outcome::SetAside : Outcome::Stuck;
    recovery.error += moved.ok ? "; kept as \"" + moved.newPath + "\"" : "; it could not be moved aside: " + moved.error;
    return recovery;
  }
  if (FileResult replaced = ReplaceEach(folder, files); !replaced.ok) {
    recovery.outcome = Outcome::Stuck;
    recovery.error = "could not complete it: " + replaced.error;
    return recovery;
  }
  if (FileResult removed = RemoveFile(journal); !removed.ok) {
    recovery.outcome = Outcome::Stuck;
    recovery.error = "completed, but could not remove it: " + removed.error;
    return recovery;
  }
  recovery.outcome = Outcome::Completed;
  // The names are moved out only here, after ReplaceEach has used them.
  for (FileBytes& file : files) recovery.files.push_back(std::move(file.name));
  return recovery;
}

}  // namespace Engine::SaveJournal
