#pragma once

#include <concepts>
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/math/vec3.h"

namespace Engine::Detail {

template <class T>
concept Interpolable = requires(T a, float t) {
  { Lerp(a, a, t) } -> std::convertible_to<T>;
};

template <class Getter>
using TweenValueOf = std::remove_cvref_t<std::invoke_result_t<Getter&>>;

// Reads the start value of a tween and writes the value at a progress.
class ValueTrack {
 public:
  virtual ~ValueTrack() = default;
  virtual void Capture() = 0;
  virtual void Apply(float progress) = 0;
};

template <class T, class Getter, class Setter>
class TypedTrack final : public ValueTrack {
 public:
  TypedTrack(Getter getter_, Setter setter_, T end_)
      : getter(std::move(getter_)), setter(std::move(setter_)), end(std::move(end_)) {}

  void Capture() override { start = getter(); }
  void Apply(float progress) override {
    // The ends are written as given: a lerp can miss them by a rounding.
    if (progress == 0)
      setter(start);
    else if (progress == 1)
      setter(end);
    else
      setter(static_cast<T>(Lerp(start, end, progress)));
  }

 private:
  Getter getter;
  Setter setter;
  T start{};
  T end;
};

// Holds a track inside the pool slot when it fits, so that making a tween in a reused slot does
// not touch the heap (small lambdas capturing a pointer or two always fit).
class TrackStorage {
 public:
  static constexpr std::size_t Capacity = 128;

  TrackStorage() = default;
  TrackStorage(const TrackStorage&) = delete;
  TrackStorage& operator=(const TrackStorage&) = delete;
  ~TrackStorage() { Reset(); }

  template <class Track, class... A>
  void Emplace(A&&... args) {
    Reset();
    if constexpr (sizeof(Track) <= Capacity && alignof(Track) <= alignof(std::max_align_t)) {
      track = new (buffer) Track(std::forward<A>(args)...);
      inPlace = true;
    } else {
      track = new Track(std::forward<A>(args)...);
      inPlace = false;
    }
  }

  void Reset() {
    if (!track) return;
    if (inPlace)
      track->~ValueTrack();
    else
      delete track;
    track = nullptr;
  }

  ValueTrack* Get() const { return track; }

 private:
  alignas(std::max_align_t) std::byte buffer[Capacity];
  ValueTrack* track = nullptr;
  bool inPlace = false;
};

}  // namespace Engine::Detail
