#pragma once
// A page channel: an ordered stream of messages from a module to one page
// callback, ended by a marker when the module lets go of it.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "bridge/channel_data_queue.h"
#include "bridge/command.h"
#include "bridge/command_module.h"
#include "bridge/webview_host.h"
#include "util/result.h"

namespace corvane {

inline constexpr std::string_view kChannelPrefix = "__CHANNEL__:";
inline constexpr std::string_view kChannelModuleName = "__PELLOR_CHANNEL__";
inline constexpr std::string_view kFetchChannelDataCommand = "plugin:__PELLOR_CHANNEL__|fetch";
inline constexpr std::string_view kChannelIdHeader = "Pellor-Channel-Id";

// The callback id of a channel argument text "__CHANNEL__:<u32>" (an optional
// "+" before the digits), or the "invalid channel value" error.
Result<uint32_t> parse_channel_id(std::string_view text);

class PageChannel {
 public:
  PageChannel(WebViewHost& host, std::string webview_label, uint32_t callback_id, ChannelDataQueue& queue)
      : host_(host), webview_label_(std::move(webview_label)), callback_id_(callback_id), queue_(queue) {}
  // Sends the end marker carrying the number of messages sent.
  ~PageChannel();

  PageChannel(const PageChannel&) = delete;
  PageChannel& operator=(const PageChannel&) = delete;

  // Hands one message to the page: small ones inline in a script, large ones
  // through the queue and a fetch by the page. Callable from any thread.
  Status send(ResponseBody body);

  uint32_t callback_id() const { return callback_id_; }
  const std::string& webview_label() const { return webview_label_; }

 private:
  WebViewHost& host_;
  std::string webview_label_;
  uint32_t callback_id_;
  ChannelDataQueue& queue_;
  std::atomic<uint64_t> next_index_{0};
};

// Reads the channel argument `key` of a command and binds it to the web
// view that sent the command.
Result<std::shared_ptr<PageChannel>> channel_arg(const Invocation& inv, std::string_view key,
                                                 ChannelDataQueue& queue);

}  // namespace corvane
