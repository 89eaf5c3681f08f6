/*
 * Turns ad notifications into text lines stamped with the world's frame number, so a test can
 * compare content, order and timing in one list.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ads/ads_listener.h"
#include "platform/scene/world.h"

namespace Testing {

using Notes = std::vector<std::string>;

// Every notification of an ads service as one line, with the frame it arrived in.
class AdsNotes : public Engine::AdsListener {
 public:
  explicit AdsNotes(const Engine::World& world) : world(world) {}

  void OnAdReady(std::string_view placement) override { Note("ready " + std::string(placement)); }
  void OnAdError(std::string_view message) override { Note("error " + std::string(message)); }
  void OnAdStarted(std::string_view placement) override { Note("started " + std::string(placement)); }
  void OnAdFinished(std::string_view placement, Engine::AdResult result) override {
    // Indexed by the numeric value of AdResult, so the names must stay in the order of that enum.
    static constexpr const char* names[] = {"failed", "skipped", "finished"};
    Note("finished " + std::string(placement) + " " + names[static_cast<int>(result)]);
  }
  // Empties the list as it returns it, so the next call gives just what arrived since.
  Notes Take() { return std::exchange(notes, {}); }

 private:
  void Note(std::string text) { notes.push_back(std::to_string(world.FrameCount()) + ": " + text); }

  // Held by reference, so the world must outlive the recorder's last notification.
  const Engine::World& world;
  Notes notes;
};

}  // namespace Testing
