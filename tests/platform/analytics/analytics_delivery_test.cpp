#include "platform/analytics/analytics_delivery.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/analytics/local_http_server.h"
#include "support/temp_dir.h"

namespace {

using Engine::AnalyticsDelivery;
using Engine::AnalyticsOutbox;

std::string Record(const std::string& id) { return "{\"insert_id\":\"" + id + "\"}"; }

Engine::AnalyticsSenderSettings To(const Testing::LocalHttpServer& server) {
  Engine::AnalyticsSenderSettings settings;
  settings.endpoint = server.Url();
  return settings;
}

// The sender's thread wakes for each new event; a batch sent after an accepted one no longer
// holds that one's events.
TEST(AnalyticsDelivery, TheThreadSendsWhatIsAppendedAndLetsGoOfWhatWasAccepted) {
  Testing::TempDir folder;
  AnalyticsOutbox outbox(folder.File("outbox.jsonl"));
  Testing::LocalHttpServer server;
  AnalyticsDelivery delivery(outbox, To(server), &Engine::SystemMilliseconds);
  outbox.SetAppended([&] { delivery.Wake(); });

  outbox.Append("a", Record("a"));
  ASSERT_TRUE(server.WaitForBodies(1));
  outbox.Append("b", Record("b"));
  ASSERT_TRUE(server.WaitForBodies(2));
  EXPECT_EQ(server.Bodies()[0], "{\"api_key\":\"\",\"events\":[" + Record("a") + "]}");
  EXPECT_EQ(server.Bodies()[1], "{\"api_key\":\"\",\"events\":[" + Record("b") + "]}");
}

// An app that closes while a batch hangs on a slow endpoint does not wait for it; the batch stays.
TEST(AnalyticsDelivery, ClosingDoesNotWaitForAnEndpointThatNeverAnswers) {
  AnalyticsOutbox outbox("");
  Testing::LocalHttpServer server;
  server.HoldAnswers();
  {
    AnalyticsDelivery delivery(outbox, To(server), &Engine::SystemMilliseconds);
    outbox.SetAppended([&] { delivery.Wake(); });
    outbox.Append("a", Record("a"));
    ASSERT_TRUE(server.WaitForBodies(1));
    outbox.SetAppended(nullptr);
  }
  EXPECT_EQ(outbox.Count(), 1u);
}

}  // namespace
