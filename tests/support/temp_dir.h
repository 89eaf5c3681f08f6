#pragma once

#include <string>
#include <string_view>

namespace Testing {

// A fresh folder under the system temporary folder, removed with everything in it when the
// helper goes out of scope.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return path; }
  // Path of an entry inside the folder (nothing is created).
  std::string File(std::string_view name) const { return path + "/" + std::string(name); }

 private:
  std::string path;
};

}  // namespace Testing
