/*
 * Streams response bodies to a page callback. Each send takes the next index and either puts a
 * small body inline in a callback script, or stores a large one in a ChannelDataQueue. In the
 * second case the page fetches it with a command that carries the queued id. The destructor sends
 * an end marker carrying the index the next message would have had.
 */
#include "bridge/page_channel.h"

#include "bridge/callback_script.h"
#include "bridge/decimal_u32.h"

namespace corvane {

namespace {
// Larger messages would make the evaluated script itself the bottleneck.
constexpr size_t kMaxInlineJson = 8191;
// The limits count JSON text bytes and raw bytes respectively. A body of exactly the limit is
// still sent inline.
constexpr size_t kMaxInlineRaw = 1023;
}  // namespace

// Needs the prefix followed by at least one more character, which must read as a decimal u32 under
// parse_decimal_u32. Anything else, the bare prefix included, gets the format error.
Result<uint32_t> parse_channel_id(std::string_view text) {
  if (text.size() > kChannelPrefix.size() && text.substr(0, kChannelPrefix.size()) == kChannelPrefix)
    if (auto id = parse_decimal_u32(text.substr(kChannelPrefix.size()))) return *id;
  return make_error("invalid channel value `" + std::string(text) + "`, expected a string in the `" +
                    std::string(kChannelPrefix) + "ID` format");
}

Status PageChannel::send(ResponseBody body) {
  // fetch_add gives each call a distinct index, even when sends run concurrently.
  uint64_t index = next_index_.fetch_add(1);
  const std::string index_text = std::to_string(index);
  if (body.kind == ResponseBody::Kind::Json && body.json.size() <= kMaxInlineJson)
    return host_.evaluate_script(webview_label_, callback_script(callback_id_, "{ message: " + body.json +
                                                                                   ", index: " + index_text + " }"));
  if (body.kind == ResponseBody::Kind::Raw && body.raw.size() <= kMaxInlineRaw)
    return host_.evaluate_script(webview_label_,
                                 callback_script(callback_id_, "{ message: new Uint8Array(" + json_byte_array(body.raw) +
                                                                   ").buffer, index: " + index_text + " }"));

  // Larger bodies of either kind go to the queue. The page asks for them with the fetch command,
  // passing the data id in the channel header, and then gives the fetched response to the same
  // callback under the index taken above.
  uint32_t data_id = queue_.put(std::move(body));
  std::string script = "window.__PELLOR_INTERNALS__.invoke('";
  script += kFetchChannelDataCommand;
  script += "', null, { headers: { '";
  script += kChannelIdHeader;
  script += "': '" + std::to_string(data_id) + "' } }).then((response) => window.__PELLOR_INTERNALS__.runCallback(";
  script += std::to_string(callback_id_) + ", { message: response, index: " + index_text + " })).catch(console.error)";
  return host_.evaluate_script(webview_label_, std::move(script));
}

// Any evaluation failure is discarded, since a destructor has no way to report it.
PageChannel::~PageChannel() {
  (void)host_.evaluate_script(
      webview_label_,
      callback_script(callback_id_, "{ end: true, index: " + std::to_string(next_index_.load()) + " }"));
}

// Reads the named argument as a channel id string and builds a channel bound to the invocation's
// host and web view. A missing argument or a malformed id keeps its error.
Result<std::shared_ptr<PageChannel>> channel_arg(const Invocation& inv, std::string_view key,
                                                 ChannelDataQueue& queue) {
  auto text = inv.arg<std::string>(key);
  if (!text) return text.error();
  auto id = parse_channel_id(*text);
  if (!id) return id.error();
  return std::make_shared<PageChannel>(inv.host(), inv.webview_label(), *id, queue);
}

}  // namespace corvane
