#pragma once
// A command request as the shell sees it, and its answer.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "bridge/http_message.h"
#include "util/json.h"
#include "util/url.h"

namespace corvane {

// Arguments: parsed JSON, or raw bytes (octet-stream bodies).
struct CommandPayload {
  std::variant<Json, Bytes> value = Json::object();

  bool is_json() const { return value.index() == 0; }
  const Json& json() const { return std::get<0>(value); }
  const Bytes& raw() const { return std::get<1>(value); }
};

struct CommandRequest {
  std::string command;  // command key, e.g. "plugin:app|version"
  uint32_t callback = 0;
  uint32_t error = 0;
  Url origin_url;
  CommandPayload payload;
  HttpHeaders headers;
  std::string invoke_key;
};

// Body of a successful answer: serialised JSON text, or raw bytes.
struct ResponseBody {
  enum class Kind { Json, Raw };
  Kind kind = Kind::Json;
  std::string json = "null";
  Bytes raw;

  static ResponseBody json_text(std::string text) { return {Kind::Json, std::move(text), {}}; }
  static ResponseBody bytes(Bytes data) { return {Kind::Raw, {}, std::move(data)}; }
};

// Ok(body) or Err(JSON value; for module errors a JSON string with the text).
struct CommandResponse {
  bool ok = true;
  ResponseBody body;
  Json error;

  static CommandResponse success(ResponseBody body) { return {true, std::move(body), nullptr}; }
  static CommandResponse failure(Json error) { return {false, {}, std::move(error)}; }
  static CommandResponse failure_text(std::string text) { return failure(Json(std::move(text))); }
};

// One-shot answer channel made by the path that received the request.
// The first respond() wins; later ones are ignored. Destroying it without an
// answer drops the request: the page's promise stays pending.
class CommandResponder {
 public:
  using Sink = std::function<void(CommandResponse)>;

  CommandResponder() = default;
  explicit CommandResponder(Sink sink) : state_(std::make_shared<State>(std::move(sink))) {}

  void respond(CommandResponse response) const {
    if (!state_ || state_->used.exchange(true)) return;
    auto sink = std::move(state_->sink);
    sink(std::move(response));
  }
  bool answered() const { return state_ && state_->used.load(); }
  explicit operator bool() const { return static_cast<bool>(state_); }

 private:
  struct State {
    explicit State(Sink s) : sink(std::move(s)) {}
    Sink sink;
    std::atomic<bool> used{false};
  };
  std::shared_ptr<State> state_;
};

}  // namespace corvane
