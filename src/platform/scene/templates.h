#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/function.h"

namespace Engine {

class SceneObject;

// Builds the contents of a freshly made root object: components, children, their values.
using TemplateBuilder = Engine::Function<void(SceneObject& root)>;

// Object templates by name. A name may carry a folder ("Prefabs/Road/Fallings/Piece0"), and all
// templates of one folder can be listed in the order they were registered.
class TemplateRegistry {
 public:
  void Register(std::string name, TemplateBuilder builder);
  bool Has(std::string_view name) const { return Find(name) != nullptr; }
  const TemplateBuilder* Find(std::string_view name) const;
  // The templates directly in a folder, in registration order.
  std::vector<std::string> InFolder(std::string_view folder) const;

 private:
  struct Entry {
    std::string name;
    TemplateBuilder builder;
  };
  std::vector<Entry> entries;
};

}  // namespace Engine
