/*
 * Picks the folder for saved data from an override or two environment variables, and creates it on
 * request. The variables are copied when the object is built, so later changes to them go unseen,
 * while Path is worked out afresh at each call. Ensure builds on Path and hands every failure back
 * as text in its Result.
 */
#include "platform/storage/app_data_folder.h"

#include <cstdlib>

#include "platform/storage/atomic_file.h"
#include "platform/storage/storage_sync.h"

namespace Engine {

namespace {
std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Stops at one character, so "/data//" becomes "/data" but "/" stays "/".
std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}
}  // namespace

AppDataFolder::Environment AppDataFolder::Environment::FromProcess() {
  return {Variable("XDG_DATA_HOME"), Variable("HOME")};
}

std::string AppDataFolder::Path() const {
  if (!overrideFolder.empty()) return overrideFolder;
  const std::string name(AppFolderName);
  // A relative XDG_DATA_HOME is invalid by the XDG rules and must be ignored.
  if (environment.xdgDataHome.starts_with('/')) return WithoutTrailingSlash(environment.xdgDataHome) + "/" + name;
  if (!environment.home.empty()) return WithoutTrailingSlash(environment.home) + "/.local/share/" + name;
  return {};
}

AppDataFolder::Result AppDataFolder::Ensure() const {
  std::string path = Path();
  if (path.empty()) return {false, {}, "no data folder: neither --data-dir, XDG_DATA_HOME nor HOME is set"};
  // Asked before the disk is touched; the path still goes back with the error.
  if (std::string reason = StorageUnavailableReason(); !reason.empty())
    return {false, std::move(path), "the platform keeps no files: " + reason};
  FileResult made = EnsureFolder(path);
  if (!made.ok) return {false, std::move(path), std::move(made.error)};
  return {true, std::move(path), {}};
}

}  // namespace Engine
