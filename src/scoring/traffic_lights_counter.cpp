#include "scoring/traffic_lights_counter.h"

#include "core/event_args.h"

void TrafficLightsCounter::OnTapScore(TapType tapType) {
  if (tapType == awaitedType) {
    switch (tapType) {
      case TapType::Green: awaitedType = TapType::Yellow; return;
      case TapType::Yellow: awaitedType = TapType::Red; return;
      case TapType::Red:
        counted = EventArgs::Detail::WrappingSum(counted, 1);
        awaitedType = TapType::Green;
        return;
      case TapType::Initial: break;
    }
  }
  // A green out of turn is itself the start of the next light.
  awaitedType = tapType == TapType::Green ? TapType::Yellow : TapType::Green;
}

void TrafficLightsCounter::Reset() {
  counted = 0;
  awaitedType = TapType::Green;
}
