#include "platform/ads/ads_service.h"

#include <algorithm>
#include <string>

namespace Engine {

void AdsService::AddListener(AdsListener& listener) {
  if (!HasListener(listener)) listeners.push_back(&listener);
}

void AdsService::RemoveListener(const AdsListener& listener) { std::erase(listeners, &listener); }

bool AdsService::HasListener(const AdsListener& listener) const {
  return std::find(listeners.begin(), listeners.end(), &listener) != listeners.end();
}

// Walks a copy, so listeners added by a handler wait for the next notification, and checks the
// live list before each call, so a listener removed meanwhile (perhaps destroyed) is skipped.
template <class Call>
void AdsService::Notify(const Call& call) {
  const std::vector<AdsListener*> snapshot = listeners;
  for (AdsListener* listener : snapshot)
    if (HasListener(*listener)) call(*listener);
}

void AdsService::NotifyReady(std::string_view placement) {
  const std::string name(placement);  // the caller's text may go with a handler's changes
  Notify([&](AdsListener& l) { l.OnAdReady(name); });
}

void AdsService::NotifyError(std::string_view message) {
  const std::string text(message);
  Notify([&](AdsListener& l) { l.OnAdError(text); });
}

void AdsService::NotifyStarted(std::string_view placement) {
  const std::string name(placement);
  Notify([&](AdsListener& l) { l.OnAdStarted(name); });
}

void AdsService::NotifyFinished(std::string_view placement, AdResult result) {
  const std::string name(placement);
  Notify([&](AdsListener& l) { l.OnAdFinished(name, result); });
}

}  // namespace Engine
