#include "game/data/share_data.h"

#include "game/data/data_reader.h"
#include "platform/storage/json.h"

namespace Game {

ShareData ReadShareData(std::string_view text, std::string_view file) {
  const Engine::Json::Value document = ParseDocument(text, file);
  const DataReader root(document, file);
  root.ExpectOnlyFields({"pageAddress"});
  const DataReader address = root.Field("pageAddress");
  ShareData share{address.String()};
  // The link's own fragment follows the address, so the address may have none of its own; a
  // space or a quote would end the link wherever a friend's app finds it.
  const std::string_view page = share.pageAddress;
  const bool web = page.starts_with("http://") || page.starts_with("https://");
  if (!web || page.find_first_of("# \"'<>") != std::string_view::npos)
    address.Fail("expected an http:// or https:// address without a #fragment or spaces");
  return share;
}

}  // namespace Game
