/*
 * Checks the web address that share links are built on: the shipped value, the forms that are
 * refused and one that is accepted. The JSON is written out as text here, since the document has a
 * single field.
 */
#include "game/data/share_data.h"

#include <gtest/gtest.h>

#include <string>

#include "game/data/data_complaint.h"
#include "game/data/data_folder.h"
#include "game/data/designer_data.h"

namespace {

using Testing::Complaint;

// Names the file in complaints; the reader gets its JSON from the caller's text.
constexpr const char* File = "data/share.json";

// Nothing that ships points a shared run at a server outside this machine.
TEST(ShareDataTest, TheShippedLinkPointsAtTheLocalWebServer) {
  EXPECT_EQ(Game::LoadDesignerData(Game::LocateDataFolder()).share.pageAddress, "http://127.0.0.1:8080/");
}

TEST(ShareDataTest, AnAddressALinkCannotEndInIsRefusedByName) {
  // One complaint covers a wrong scheme, no scheme, a fragment and a space. Empty text, a missing
  // field and an unknown field have their own.
  const std::string wanted = "data/share.json: pageAddress: expected an http:// or https:// address without a "
                             "#fragment or spaces";
  const struct {
    const char* text;
    std::string complaint;
  } cases[] = {
      {R"({"pageAddress": "ftp://127.0.0.1/"})", wanted},
      {R"({"pageAddress": "127.0.0.1:8080"})", wanted},
      {R"({"pageAddress": "http://127.0.0.1:8080/#play"})", wanted},
      {R"({"pageAddress": "http://127.0.0.1:8080/my game"})", wanted},
      {R"({"pageAddress": ""})", "data/share.json: pageAddress: expected text that is not empty"},
      {R"({})", "data/share.json: pageAddress: missing"},
      {R"({"pageAddress": "https://127.0.0.1/", "page": 1})", "data/share.json: page: unknown field"},
  };
  // Adds the input to a failure message, because four cases share the same expected complaint.
  for (const auto& c : cases) EXPECT_EQ(Complaint([&] { Game::ReadShareData(c.text, File); }), c.complaint) << c.text;
  // An https address with a path is accepted and comes back unchanged, including its final slash.
  EXPECT_EQ(Game::ReadShareData(R"({"pageAddress": "https://127.0.0.1/cornerline/"})", File).pageAddress,
            "https://127.0.0.1/cornerline/");
}

}  // namespace
