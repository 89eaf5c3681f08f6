#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"

namespace Engine {

// A character's animation controller, reduced to its parameters: named triggers and booleans,
// addressed by the ids StringToHash makes so that a frame step never hashes a name. Nothing is
// animated yet; the controller keeps what it was told so that tests can read it back.
//
// A real controller consumes a trigger when a transition takes it. This one has no transitions,
// so a trigger stays set until it is reset.
class Animator : public Component {
 public:
  static constexpr int StringToHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return static_cast<int>(hash);
  }

  void SetTrigger(int id) {
    Find(id).trigger = true;
    triggerHistory.push_back(id);
  }
  void ResetTrigger(int id) { Find(id).trigger = false; }
  void SetBool(int id, bool value) { Find(id).boolean = value; }

  bool IsTriggerSet(int id) const { return Read(id).trigger; }
  bool GetBool(int id) const { return Read(id).boolean; }
  // Every trigger set since the controller was made, oldest first.
  const std::vector<int>& TriggerHistory() const { return triggerHistory; }

 private:
  struct Parameter {
    int id = 0;
    bool trigger = false;
    bool boolean = false;
  };

  Parameter& Find(int id) {
    for (Parameter& parameter : parameters)
      if (parameter.id == id) return parameter;
    return parameters.emplace_back(Parameter{id});
  }
  Parameter Read(int id) const {
    for (const Parameter& parameter : parameters)
      if (parameter.id == id) return parameter;
    return Parameter{id};
  }

  std::vector<Parameter> parameters;
  std::vector<int> triggerHistory;
};

}  // namespace Engine
