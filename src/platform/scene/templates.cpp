/*
 * Keeps named builders in a plain list searched from the front, so a folder listing follows the
 * order in which names were first registered.
 */
#include "platform/scene/templates.h"

namespace Engine {

void TemplateRegistry::Register(std::string name, TemplateBuilder builder) {
  for (Entry& entry : entries) {
    if (entry.name == name) {
      entry.builder = std::move(builder);
      return;
    }
  }
  entries.push_back({std::move(name), std::move(builder)});
}

const TemplateBuilder* TemplateRegistry::Find(std::string_view name) const {
  for (const Entry& entry : entries)
    if (entry.name == name) return &entry.builder;
  return nullptr;
}

std::vector<std::string> TemplateRegistry::InFolder(std::string_view folder) const {
  std::vector<std::string> names;
  for (const Entry& entry : entries) {
    std::string_view name = entry.name;
    // For folder "A", "A/B" is listed; "A/B/C" has a further slash and "AB/C" has none right after
    // the folder.
    if (name.size() > folder.size() && name.starts_with(folder) && name[folder.size()] == '/' &&
        name.find('/', folder.size() + 1) == std::string_view::npos)
      names.push_back(entry.name);
  }
  return names;
}

}  // namespace Engine
