#include "platform/storage/posix_files.h"

#include <cstdio>
#include <cstring>
#include <ctime>

// What is the same wherever the files are: the desktop's (desktop_posix_files.cpp) or the page's
// (web_posix_files.cpp).
namespace Engine::PosixFiles {

std::string ErrorText(int code) {
  if (code == NotARegularFile) return "not a regular file";
  return std::strerror(code);
}

std::string TimeStampNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local {};
  if (::localtime_r(&now, &local) == nullptr) return "00000000-000000";
  // Not strftime: the web build's is a page of JavaScript in the download, for six numbers.
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  if (folder.empty() || name.starts_with('/')) return std::string(name);
  std::string path(folder);
  if (!path.ends_with('/')) path += '/';
  return path += name;
}

}  // namespace Engine::PosixFiles
