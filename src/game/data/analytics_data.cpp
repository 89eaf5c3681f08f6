/*
 * Turns the analytics file's text into AnalyticsSettings, or throws DesignerDataError at the first
 * wrong field. Two switches are read first, then two destinations of the same shape through one
 * shared function. Keys and endpoints are taken from the raw JSON value, so their complaints can
 * be worded without the text found.
 */
#include "game/data/analytics_data.h"

#include <algorithm>
#include <string>

#include "game/data/data_reader.h"
#include "platform/storage/json.h"

namespace Game {

namespace {

constexpr std::size_t KeyDigits = 32;

bool IsKey(const std::string& text) {
  return text.size() == KeyDigits && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
         });
}

// A value that is not text, an empty one and one of the wrong length all get the same complaint.
// Fail does not return, so the pointer is set when it is dereferenced.
std::string ReadKey(const DataReader& reader) {
  const std::string* text = reader.Json().AsString();
  if (!text || !IsKey(*text)) reader.Fail("expected " + std::to_string(KeyDigits) + " hexadecimal digits");
  return *text;
}

// Only an address the build means to send to: plain text over the network is not one.
std::string ReadEndpoint(const DataReader& reader) {
  const std::string* text = reader.Json().AsString();
  if (!text) reader.Fail("expected text");
  // Empty text is accepted, which is why this does not go through String(), as that refuses it.
  if (!text->empty() && !text->starts_with("https://") && !text->starts_with("http://127.0.0.1"))
    reader.Fail("expected empty text or an https:// address");
  return *text;
}

Services::AnalyticsDestination ReadDestination(const DataReader& reader) {
  reader.ExpectOnlyFields({"endpoint", "developmentKey", "releaseKey"});
  // Braced initialisers run in the order written, so a bad endpoint is reported before a bad key.
  return {.endpoint = ReadEndpoint(reader.Field("endpoint")),
          .developmentKey = ReadKey(reader.Field("developmentKey")),
          .releaseKey = ReadKey(reader.Field("releaseKey"))};
}

}  // namespace

Services::AnalyticsSettings ReadAnalyticsSettings(std::string_view text, std::string_view file) {
  const Engine::Json::Value document = ParseDocument(text, file);
  const DataReader root(document, file);
  root.ExpectOnlyFields({"logging", "sendData", "productAnalytics", "appEvents"});
  Services::AnalyticsSettings settings;
  settings.logging = root.Bool("logging");
  settings.sendData = root.Bool("sendData");
  settings.productAnalytics = ReadDestination(root.Field("productAnalytics"));
  settings.appEvents = ReadDestination(root.Field("appEvents"));
  return settings;
}

}  // namespace Game
