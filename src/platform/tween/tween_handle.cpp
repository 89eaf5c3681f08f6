/*
 * Carries out the calls made on a tween handle by looking its node up in the live manager each
 * time. A stale handle finds no node, so queries return false or 0 and commands do nothing.
 * Commands that can run setters or callbacks hold a BusyScope, because user code may kill the node
 * while the manager is still working on it.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log.h"
#include "platform/tween/tween_manager.h"

namespace Engine {

namespace {

// Control of a tween inside a sequence belongs to the sequence.
bool PlaysOnItsOwn(const Detail::TweenNode& node, const char* operation) {
  // The parent is the slot index of the sequence, with 0 for none.
  if (node.parent == 0) return true;
  Log::Warning(std::string("Tween: ") + operation + " is ignored on a tween inside a sequence");
  return false;
}

}  // namespace

bool TweenHandle::IsActive() const { return TweenManager::Find(*this) != nullptr; }

bool TweenHandle::IsPlaying() const {
  const Detail::TweenNode* node = TweenManager::Find(*this);
  // Find succeeded, so Owner cannot be null here.
  return node && TweenManager::Owner(*this)->IsPlaying(*node);
}

bool TweenHandle::IsComplete() const {
  const Detail::TweenNode* node = TweenManager::Find(*this);
  return node && node->complete;
}

void TweenHandle::Play() {
  Detail::TweenNode* node = TweenManager::Find(*this);
  if (node && PlaysOnItsOwn(*node, "Play")) TweenManager::Owner(*this)->Play(*node);
}

void TweenHandle::Pause() {
  Detail::TweenNode* node = TweenManager::Find(*this);
  if (node && PlaysOnItsOwn(*node, "Pause")) node->playing = false;
}

void TweenHandle::Restart() {
  Detail::TweenNode* node = TweenManager::Find(*this);
  if (!node || !PlaysOnItsOwn(*node, "Restart")) return;
  TweenManager& manager = *TweenManager::Owner(*this);
  TweenManager::BusyScope scope(manager);
  manager.Restart(*node, true);
}

void TweenHandle::Rewind() {
  Detail::TweenNode* node = TweenManager::Find(*this);
  if (!node || !PlaysOnItsOwn(*node, "Rewind")) return;
  TweenManager& manager = *TweenManager::Owner(*this);
  TweenManager::BusyScope scope(manager);
  manager.Restart(*node, false);
}

void TweenHandle::Complete() {
  Detail::TweenNode* node = TweenManager::Find(*this);
  if (!node || !PlaysOnItsOwn(*node, "Complete")) return;
  TweenManager& manager = *TweenManager::Owner(*this);
  TweenManager::BusyScope scope(manager);
  manager.CompleteNode(*node);
}

void TweenHandle::Kill(bool complete) {
  Detail::TweenNode* node = TweenManager::Find(*this);
  if (!node) return;
  TweenManager& manager = *TweenManager::Owner(*this);
  TweenManager::BusyScope scope(manager);
  if (complete && node->parent == 0) manager.CompleteNode(*node);
  // Completing may already have killed the node through autoKill or a callback, so it is looked up
  // again.
  if ((node = TweenManager::Find(*this))) manager.KillNode(*node);
}

float TweenHandle::Elapsed() const {
  const Detail::TweenNode* node = TweenManager::Find(*this);
  // Position counts from the start of the delay, so it lies below delay while the tween still
  // waits.
  return node ? static_cast<float>(std::max(0.0, node->position - node->delay)) : 0.0f;
}

float TweenHandle::Duration() const {
  const Detail::TweenNode* node = TweenManager::Find(*this);
  return node ? static_cast<float>(node->duration) : 0.0f;
}

int TweenHandle::CompletedLoops() const {
  const Detail::TweenNode* node = TweenManager::Find(*this);
  if (!node || node->position - node->delay < 0) return 0;
  // An endless tween can be complete only when its loop is too short to count, and then it played
  // once.
  if (node->complete) return node->loops > 0 ? node->loops : 1;
  if (node->duration <= 0) return 0;
  // Delay 1, duration 2, position 5.5: floor(4.5 / 2) = 2. The added 1e-5 counts a loop that ended
  // a rounding short, and the cap keeps the cast within int.
  return static_cast<int>(std::min(std::floor((node->position - node->delay + 1e-5) / node->duration), 2e9));
}

}  // namespace Engine
