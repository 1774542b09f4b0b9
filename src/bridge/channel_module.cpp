/*
 * Answers a channel fetch by reading the data id from a request header and handing back the body
 * parked in the shared queue under that id.
 */
#include "bridge/channel_module.h"

#include "bridge/decimal_u32.h"
#include "bridge/header_text.h"
#include "bridge/page_channel.h"

namespace corvane {

std::string_view ChannelModule::name() const { return kChannelModuleName; }

void ChannelModule::run(Invocation inv) {
  HeaderText header = header_text(inv.request().headers, kChannelIdHeader);
  std::optional<uint32_t> data_id;
  if (header.state == HeaderTextState::Text) data_id = parse_decimal_u32(header.text);
  // An absent header, a non-text header value and a non-decimal id all get this same rejection.
  if (!data_id) return inv.reject("missing channel id header");

  auto body = queue_.take(*data_id);
  // take removes the body, so fetching the same id twice rejects the second fetch.
  if (!body) return inv.reject("data not found");
  inv.respond(CommandResponse::success(std::move(*body)));
}

}  // namespace corvane
