#include "platform/analytics/product_analytics_client.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/storage/json.h"

namespace {

using Engine::ProductAnalyticsClient;

constexpr std::int64_t Start = 1'700'000'000'000;
constexpr std::int64_t Minute = 60'000;

struct PauseCase {
  const char* name;
  std::int64_t pauseMs;
  bool sameSession;
};

class SessionPauseTest : public ::testing::TestWithParam<PauseCase> {};

// A session outlives a short pause and ends after a long one, counted from the last event: the
// id then becomes the time the new session began, both in the record and when read.
TEST_P(SessionPauseTest, TheSessionIsKeptAcrossAShortPauseOnly) {
  std::int64_t now = Start;
  ProductAnalyticsClient client;
  Engine::AnalyticsClientOptions options;
  options.clock = [&now] { return now; };
  client.Configure(options);
  EXPECT_EQ(client.SessionId(), ProductAnalyticsClient::NoSession);
  client.Initialize("00000000000000000000000000000000");
  client.LogEvent("First", {});
  now += 3 * Minute;
  client.LogEvent("Second", {});  // the pause counts from here

  now += GetParam().pauseMs;
  const std::int64_t expected = GetParam().sameSession ? Start : now;
  EXPECT_EQ(client.SessionId(), expected);
  client.LogEvent("Third", Engine::AnalyticsProperties().Add("n", 3));

  const std::vector<Engine::OutboxEvent> events = client.Outbox()->Oldest(3);
  ASSERT_EQ(events.size(), 3u);
  const Engine::Json::Value third = Engine::Json::Parse(events[2].line).value;
  EXPECT_EQ(third.Find("session_id")->AsInteger(), expected);
  EXPECT_EQ(third.Find("time")->AsInteger(), now);
  EXPECT_EQ(Engine::Json::Serialize(*third.Find("event_properties")), "{\"n\":3}");
}

INSTANTIATE_TEST_SUITE_P(Pauses, SessionPauseTest,
                         ::testing::Values(PauseCase{"None", 0, true},
                                           PauseCase{"AsLongAsTheTimeout", ProductAnalyticsClient::SessionTimeoutMs, true},
                                           PauseCase{"JustOverTheTimeout", ProductAnalyticsClient::SessionTimeoutMs + 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The line as the services have always read it: the ids first, then the event, its properties in
// the order they were added, a repeated name where it first came with the value it was given last.
TEST(ProductAnalyticsClient, AnEventsLineKeepsItsLayout) {
  ProductAnalyticsClient client;
  Engine::AnalyticsClientOptions options;
  options.clock = [] { return Start; };
  client.Configure(options);
  client.Initialize("00000000000000000000000000000000");
  client.LogEvent("Run \"End\"", Engine::AnalyticsProperties()
                                      .Add("score", 12)
                                      .Add("mode", "tap\n")
                                      .Add("coins", std::int64_t{-5'000'000'000})
                                      .Add("score", 13));
  const std::vector<Engine::OutboxEvent> events = client.Outbox()->Oldest(1);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].line, "{\"insert_id\":\"1700000000000-1\",\"time\":1700000000000,\"session_id\":1700000000000,"
                            "\"event_type\":\"Run \\\"End\\\"\",\"event_properties\":{\"score\":13,"
                            "\"mode\":\"tap\\u000a\",\"coins\":-5000000000}}");
}

}  // namespace
