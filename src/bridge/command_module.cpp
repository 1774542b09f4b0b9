/*
 * Reads named arguments out of an invocation's payload and answers the invocation through its
 * responder. required_arg builds on optional_arg, and resolve, resolve_bytes and reject all go
 * through the one-shot responder, so only the first answer reaches the page.
 */
#include "bridge/command_module.h"

namespace corvane {

Result<Json> Invocation::required_arg(std::string_view key) const {
  auto value = optional_arg(key);
  // Errors from optional_arg, such as a bytes payload, pass through unchanged.
  if (!value) return value.error();
  if (!value->has_value())
    return make_error("command " + command_name_ + " missing required key " + std::string(key));
  return std::move(**value);
}

Result<std::optional<Json>> Invocation::optional_arg(std::string_view key) const {
  const CommandPayload& payload = request_.payload;
  if (!payload.is_json())
    return make_error("command " + command_name_ + " expected a value for key " + std::string(key) +
                      " but the IPC call used a bytes payload");
  const Json& object = payload.json();
  // A JSON payload that is not an object reads as every key being absent, so required_arg then
  // reports the key missing.
  if (!object.is_object()) return std::optional<Json>{};
  auto it = object.find(key);
  if (it == object.end()) return std::optional<Json>{};
  return std::optional<Json>(*it);
}

Error Invocation::argument_error(std::string_view key, std::string_view reason) const {
  return make_error("invalid args `" + std::string(key) + "` for command `" + command_name_ + "`: " +
                    std::string(reason));
}

// Wraps a reader's message in the same argument-error text modules use.
Result<Json> Invocation::wrong_shape(std::string_view key, const std::string& reader_error) const {
  return argument_error(key, reader_error);
}

void Invocation::resolve(const Json& value) const {
  auto text = to_json_text(value);
  // A value that cannot be serialised is answered as an error carrying the serialiser's message
  // rather than left unanswered.
  if (!text) {
    reject(text.error_message());
    return;
  }
  responder_.respond(CommandResponse::success(ResponseBody::json_text(std::move(*text))));
}

void Invocation::resolve_bytes(Bytes data) const {
  responder_.respond(CommandResponse::success(ResponseBody::bytes(std::move(data))));
}

void Invocation::reject(std::string text) const { responder_.respond(CommandResponse::failure_text(std::move(text))); }

}  // namespace corvane
