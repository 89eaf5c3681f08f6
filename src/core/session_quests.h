#pragma once

#include "platform/scene/provided.h"

// What the session flow asks of the quests at the start of a run: load them once the tutorial
// runs are over. The quest manager implements it.
class SessionQuests {
 public:
  static SessionQuests* Instance() { return Engine::Provided<SessionQuests>::Get(); }

  virtual bool IsInitialized() const = 0;
  virtual void LoadQuests() = 0;

 protected:
  ~SessionQuests() = default;
};
