/*
 * Checks how queued events reach an HTTP endpoint, with a real client and a small server on the
 * same machine. The test hands Step the time, so back-off is checked without waiting. Step posts
 * the oldest events, takes them out of the outbox once accepted, and otherwise sets the earliest
 * time of the next attempt. The tests compare what is left in the outbox and its file with the
 * bodies the server received.
 */
#include "platform/analytics/analytics_sender.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/analytics/curl_transport.h"
#include "platform/analytics/local_http_server.h"
#include "platform/storage/json.h"
#include "support/temp_dir.h"

namespace {

using Engine::AnalyticsOutbox;
using Engine::AnalyticsSender;

std::string Record(int number) { return "{\"insert_id\":\"e" + std::to_string(number) + "\",\"n\":" + std::to_string(number) + "}"; }

// The insert ids a posted body carried, in order.
std::vector<std::string> IdsIn(const std::string& body) {
  const Engine::Json::ParseResult parsed = Engine::Json::Parse(body);
  std::vector<std::string> ids;
  // A marker instead of an empty list, so a broken body is recognisable in the failed comparison.
  if (!parsed.ok) return {"(not JSON)"};
  for (const Engine::Json::Value& event : *parsed.value.Find("events")->AsArray())
    ids.push_back(*event.Find("insert_id")->AsString());
  return ids;
}

class SenderTest : public ::testing::Test {
 protected:
  SenderTest() : outbox(folder.File("outbox.jsonl")) {
    for (int i = 1; i <= 5; ++i) outbox.Append("e" + std::to_string(i), Record(i));
  }

  // Reads the file through a second outbox, so the count is what a restart would find, not what
  // the first one holds in memory.
  std::size_t OnDisk() const {
    AnalyticsOutbox reread(folder.File("outbox.jsonl"));
    reread.Load();
    return reread.Count();
  }

  // Declared before the outbox because members are built in this order and the outbox takes its
  // path from the folder.
  Testing::TempDir folder;
  AnalyticsOutbox outbox;
  Testing::LocalHttpServer server;
  Engine::CurlTransport transport;
};

// Batches go oldest first; a refused one stays in the outbox, on disk too, and goes again whole
// once its back-off is over; what was accepted is gone from the outbox and its file.
TEST_F(SenderTest, DeliversInBatchesAndRetriesARefusedOneAfterItsBackOff) {
  AnalyticsSender sender(outbox, transport, {.endpoint = server.Url(), .apiKey = "k3y", .batchSize = 2});
  server.ScriptStatus(200);
  server.ScriptStatus(503);

  sender.Step(10'000);
  EXPECT_EQ(outbox.Count(), 3u);
  sender.Step(10'000);
  EXPECT_EQ(sender.LastResult().status, 503);
  EXPECT_EQ(outbox.Count(), 3u);
  EXPECT_EQ(OnDisk(), 3u);
  // The refused attempt was made at 10'000 and the first back-off is 1'000 ms, so the step at
  // 10'999 posts nothing and the one at 11'000 does.
  EXPECT_EQ(sender.NextAttemptMs(), 11'000);

  sender.Step(10'999);
  EXPECT_EQ(server.Bodies().size(), 2u) << "nothing goes before the back-off is over";
  // Two steps at the same time: the first sends e3 and e4 again, and once they are accepted the
  // second sends e5 without a wait.
  sender.Step(11'000);
  sender.Step(11'000);
  EXPECT_EQ(outbox.Count(), 0u);
  EXPECT_EQ(OnDisk(), 0u);

  const std::vector<std::string> bodies = server.Bodies();
  ASSERT_EQ(bodies.size(), 4u);
  EXPECT_EQ(IdsIn(bodies[0]), (std::vector<std::string>{"e1", "e2"}));
  EXPECT_EQ(IdsIn(bodies[1]), (std::vector<std::string>{"e3", "e4"}));
  EXPECT_EQ(IdsIn(bodies[2]), (std::vector<std::string>{"e3", "e4"}));
  EXPECT_EQ(IdsIn(bodies[3]), (std::vector<std::string>{"e5"}));
  EXPECT_EQ(*Engine::Json::Parse(bodies[0]).value.Find("api_key")->AsString(), "k3y");
}

TEST_F(SenderTest, AnEndpointThatCannotBeReachedKeepsEverythingAndBacksOffLongerEachTime) {
  // A port nothing listens on: the server is gone once its object is.
  std::string closedUrl;
  {
    Testing::LocalHttpServer gone;
    closedUrl = gone.Url();
  }
  AnalyticsSender sender(outbox, transport,
                         {.endpoint = closedUrl, .batchSize = 2, .firstRetryMs = 100, .longestRetryMs = 350});
  std::vector<std::int64_t> waits;
  std::int64_t now = 0;
  for (int attempt = 0; attempt < 4; ++attempt) {
    sender.Step(now);
    waits.push_back(sender.NextAttemptMs() - now);
    now = sender.NextAttemptMs();
  }
  // The wait doubles from 100 to 200; the next doubling, 400, is cut to the longest allowed, 350,
  // and stays there.
  EXPECT_EQ(waits, (std::vector<std::int64_t>{100, 200, 350, 350}));
  EXPECT_EQ(sender.LastResult().status, 0);
  EXPECT_FALSE(sender.LastResult().error.empty());
  EXPECT_EQ(outbox.Count(), 5u);

  // The first accepted batch ends the back-off.
  AnalyticsSender reached(outbox, transport, {.endpoint = server.Url(), .batchSize = 2});
  // The time is now 100 + 200 + 350 + 350 = 1000. This sender shares the outbox but not the other
  // one's back-off, so it posts e1 and e2 at once.
  reached.Step(now);
  EXPECT_EQ(reached.NextAttemptMs(), 0);
  EXPECT_EQ(outbox.Count(), 3u);
}

TEST_F(SenderTest, WithoutAnEndpointNothingIsPosted) {
  AnalyticsSender sender(outbox, transport, {});
  sender.Step(0);
  EXPECT_FALSE(sender.InFlight());
  EXPECT_EQ(outbox.Count(), 5u);
  EXPECT_TRUE(server.Bodies().empty());
}

}  // namespace
