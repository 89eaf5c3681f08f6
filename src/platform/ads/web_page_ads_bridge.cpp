/*
 * Connects the C++ bridge to window.cornerlineAds through small JavaScript functions that share
 * one state object, Module.cornerlineAdsBridge. cornerline_ads_open creates that object, so it has
 * to succeed before the others run. Callbacks, promises and throws are posted to its inbox as
 * numbered events, and TakeEvents drains them in the order they came, copying each into a
 * PageAdsEvent.
 */
#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "platform/ads/page_ads_bridge.h"

// The page's side of the bridge. Each call into the page's object is wrapped, so that a throw
// becomes an event instead of unwinding through the game; what the object says later is kept in
// an inbox until the game's frame takes it. The numbers are PageAdsEvent::Kind's.

// 1 when the page defines window.cornerlineAds, else 0.
EM_JS(int, cornerline_ads_open, (), {
  const ads = typeof window === "object" ? window.cornerlineAds : undefined;
  if (ads === undefined || ads === null) return 0;
  const describe = (what) => {
    try {
      // An Error gives its message and anything else its string form: finished() called without a
      // result arrives as "undefined", which the service counts as failed.
      return what && typeof what.message === "string" ? what.message : String(what);
    } catch (error) {
      // Reading message or converting to a string can itself run page code that throws.
      return "a value that cannot be read";
    }
  };
  const bridge = (Module.cornerlineAdsBridge = {ads, inbox: [], taken: null, problem: ""});
  bridge.post = (kind, show, placement, text) =>
      bridge.inbox.push({kind, show, placement: describe(placement), text: describe(text)});
  try {
    // Only these two are required. With both absent the problem reads "it has no ready and no show
    // function".
    const missing = ["ready", "show"].filter((name) => typeof ads[name] !== "function");
    if (missing.length) bridge.problem = "it has no " + missing.join(" and no ") + " function";
  } catch (error) {
    bridge.problem = "reading it threw: " + describe(error);
  }
  return 1;
});

// The text is copied to the C++ heap for the caller to free; 0 arrives as a null pointer, which
// Owned turns into an empty string.
EM_JS(char*, cornerline_ads_problem, (), {
  const problem = Module.cornerlineAdsBridge.problem;
  return problem ? allocateUTF8(problem) : 0;
});

EM_JS(void, cornerline_ads_initialise, (const char* gameId, int testMode), {
  const bridge = Module.cornerlineAdsBridge;
  const events = {
    loaded: (placement) => bridge.post(3, 0, placement, ""),
    error: (message) => bridge.post(4, 0, "", message),
  };
  try {
    const settings = {gameId: UTF8ToString(gameId), testMode: testMode !== 0};
    // initialise is optional: without it the answer is undefined, which resolves at once and
    // counts as initialised.
    const answer = typeof bridge.ads.initialise === "function" ? bridge.ads.initialise(settings, events) : undefined;
    // Promise.resolve lets a plain value and a promise take the same path; a direct throw goes to
    // the catch instead.
    Promise.resolve(answer).then(() => bridge.post(1, 0, "", ""), (error) => bridge.post(2, 0, "", error));
  } catch (error) {
    bridge.post(2, 0, "", error);
  }
});

EM_JS(int, cornerline_ads_ready, (const char* placement), {
  const bridge = Module.cornerlineAdsBridge;
  const name = UTF8ToString(placement);
  try {
    // A promise or a 1 is not true here, so an asynchronous ready() counts as not ready.
    return bridge.ads.ready(name) === true ? 1 : 0;
  } catch (error) {
    bridge.post(5, 0, name, error);
    return 0;
  }
});

// The callbacks capture show, so however late they run they carry the number of their own ad.
EM_JS(void, cornerline_ads_show, (const char* placement, int show), {
  const bridge = Module.cornerlineAdsBridge;
  const callbacks = {
    started: () => bridge.post(6, show, "", ""),
    finished: (result) => bridge.post(7, show, "", result),
  };
  try {
    bridge.ads.show(UTF8ToString(placement), callbacks);
  } catch (error) {
    bridge.post(8, show, "", error);
  }
});

// The next event's kind (0 when there is none); its fields are read before the next take.
EM_JS(int, cornerline_ads_take, (), {
  const bridge = Module.cornerlineAdsBridge;
  bridge.taken = bridge.inbox.shift() || null;
  return bridge.taken ? bridge.taken.kind : 0;
});

// Valid only after cornerline_ads_take returned a kind other than 0; otherwise taken is null.
EM_JS(int, cornerline_ads_taken_show, (), { return Module.cornerlineAdsBridge.taken.show; });

EM_JS(char*, cornerline_ads_taken_text, (int placement), {
  const taken = Module.cornerlineAdsBridge.taken;
  return allocateUTF8(placement ? taken.placement : taken.text);
});

namespace Engine {

namespace {

// Takes ownership of a malloc'd string, freeing it once copied.
std::string Owned(char* text) {
  if (!text) return {};
  std::string owned(text);
  std::free(text);
  return owned;
}

class WebPageAdsBridge : public PageAdsBridge {
 public:
  std::string Problem() override { return Owned(cornerline_ads_problem()); }
  void Initialize(std::string_view gameId, bool testMode) override {
    // A string_view need not end in a zero byte, hence the temporary string; it outlives the call,
    // and the JavaScript side copies the text during it.
    cornerline_ads_initialise(std::string(gameId).c_str(), testMode ? 1 : 0);
  }
  bool IsReady(std::string_view placement) override { return cornerline_ads_ready(std::string(placement).c_str()) != 0; }
  void Show(std::string_view placement, int show) override { cornerline_ads_show(std::string(placement).c_str(), show); }
  std::vector<PageAdsEvent> TakeEvents() override {
    std::vector<PageAdsEvent> events;
    for (int kind = cornerline_ads_take(); kind != 0; kind = cornerline_ads_take())
      events.push_back({.kind = static_cast<PageAdsEvent::Kind>(kind),
                        .show = cornerline_ads_taken_show(),
                        .placement = Owned(cornerline_ads_taken_text(1)),
                        .text = Owned(cornerline_ads_taken_text(0))});
    return events;
  }
};

}  // namespace

// An object that lacks functions still gets a bridge, so that Problem can say why.
std::unique_ptr<PageAdsBridge> OpenPageAdsBridge() {
  if (!cornerline_ads_open()) return nullptr;
  return std::make_unique<WebPageAdsBridge>();
}

}  // namespace Engine
