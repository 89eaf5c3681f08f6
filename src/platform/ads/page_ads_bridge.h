#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// What the page's ad-break object said, kept by the page until the game's next frame takes it.
// The kinds' numbers are shared with the page's side of the bridge (web_page_ads_bridge.cpp).
struct PageAdsEvent {
  enum class Kind : int {
    Initialized = 1,       // initialise() returned, or the promise it returned resolved
    InitializeFailed = 2,  // initialise() threw, or its promise was rejected; text: why
    Loaded = 3,            // the page announced that an ad of `placement` is ready
    Error = 4,             // the page announced an error; text: its message
    ReadyFailed = 5,       // ready(placement) threw; text: why
    Started = 6,           // the started() callback of show number `show`
    Finished = 7,          // the finished(result) callback of show number `show`; text: the result
    ShowFailed = 8,        // show() of number `show` threw; text: why
  };
  Kind kind;
  int show = 0;
  std::string placement;
  std::string text;
};

// The page's ad-break object, as the game reaches it. Questions are answered at once; everything
// the page tells on its own (its callbacks, its promises, its throws) waits as events for
// TakeEvents, so nothing reaches the game from the browser's own callbacks.
//
// The object's contract, for whoever wires an ad network to the page, is written in web/index.html.
class PageAdsBridge {
 public:
  virtual ~PageAdsBridge() = default;

  // Why the page's object cannot serve ads (a function it lacks), or empty when it can.
  virtual std::string Problem() = 0;
  // The game identifier is a setting of the build: it goes to the page, never to the log.
  virtual void Initialize(std::string_view gameId, bool testMode) = 0;
  // Only a plain true counts; a throw is reported as a ReadyFailed event and counts as false.
  virtual bool IsReady(std::string_view placement) = 0;
  // Asks the page to show an ad; its callbacks come back as events tagged with `show`.
  virtual void Show(std::string_view placement, int show) = 0;
  virtual std::vector<PageAdsEvent> TakeEvents() = 0;
};

// The bridge to the page's ad-break object, or none when the page defines no such object (always
// so on the desktop and under node).
std::unique_ptr<PageAdsBridge> OpenPageAdsBridge();

}  // namespace Engine
