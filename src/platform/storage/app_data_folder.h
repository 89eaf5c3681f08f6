#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace Engine {

// Where the player's settings and saves live. A folder given on the command line (--data-dir)
// wins; else $XDG_DATA_HOME/cornerline, else $HOME/.local/share/cornerline. The app owns one
// instance; tests build their own with a chosen environment.
class AppDataFolder {
 public:
  struct Environment {
    std::string xdgDataHome;
    std::string home;
    static Environment FromProcess();
  };

  struct Result {
    bool ok = false;
    std::string path;
    std::string error;
  };

  static constexpr std::string_view AppFolderName = "cornerline";

  AppDataFolder() : AppDataFolder(Environment::FromProcess()) {}
  explicit AppDataFolder(Environment environment_) : environment(std::move(environment_)) {}

  // The --data-dir folder; an empty text clears it.
  void SetOverride(std::string folder) { overrideFolder = std::move(folder); }
  const std::string& Override() const { return overrideFolder; }

  // The folder, or empty when neither the override nor the environment names one.
  std::string Path() const;
  // The folder, created with its parents when missing.
  Result Ensure() const;

 private:
  Environment environment;
  std::string overrideFolder;
};

}  // namespace Engine
