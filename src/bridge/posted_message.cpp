/*
 * Parses the text a page posts into a PostedMessage. The JSON must be an object with cmd,
 * callback, error, payload and the invoke key. It may also carry an options object whose headers
 * are checked and copied. Small helpers look up a field, check its type and produce the error
 * texts, and the first failing check ends the parse.
 */
#include "bridge/posted_message.h"

#include "bridge/header_text.h"

namespace corvane {

namespace {

// Returns a pointer into object, so the result is valid only while object lives.
Result<const Json*> field(const Json& object, const char* name) {
  auto it = object.find(name);
  if (it == object.end()) return make_error(std::string("missing field `") + name + "`");
  return &*it;
}

// Example: "invalid type for field `callback`: expected u32, found string".
Error wrong_type(const char* name, const char* expected, const Json& value) {
  return make_error(std::string("invalid type for field `") + name + "`: expected " + expected + ", found " +
                    value.type_name());
}

Result<std::string> string_field(const Json& object, const char* name) {
  auto value = field(object, name);
  if (!value) return value.error();
  if (!(*value)->is_string()) return wrong_type(name, "a string", **value);
  return (*value)->get<std::string>();
}

Result<uint32_t> u32_field(const Json& object, const char* name) {
  auto value = field(object, name);
  if (!value) return value.error();
  const Json& v = **value;
  // Only unsigned integers up to UINT32_MAX pass; -1, 1.5 and 4294967296 all give the wrong-type
  // error.
  if (!v.is_number_unsigned() || v.get<uint64_t>() > UINT32_MAX) return wrong_type(name, "u32", v);
  return uint32_t(v.get<uint64_t>());
}

Status read_options(const Json& options, PostedMessage& message) {
  // A null options value counts as absent.
  if (options.is_null()) return {};
  if (!options.is_object()) return wrong_type("options", "an object", options);
  // A missing or null customProtocolIpcBlocked leaves the default false.
  if (auto blocked = options.find("customProtocolIpcBlocked"); blocked != options.end() && !blocked->is_null()) {
    if (!blocked->is_boolean()) return wrong_type("customProtocolIpcBlocked", "a boolean", *blocked);
    message.custom_protocol_ipc_blocked = blocked->get<bool>();
  }
  auto headers = options.find("headers");
  if (headers == options.end() || headers->is_null()) return {};
  if (!headers->is_object()) return wrong_type("headers", "an object", *headers);
  // The first bad header returns an error; headers added before it stay in the message, which the
  // caller then never receives.
  for (const auto& [name, value] : headers->items()) {
    if (!value.is_string()) return wrong_type("headers", "an object of strings", value);
    const auto& text = value.get_ref<const std::string&>();
    if (!is_header_name(name) || !is_header_value(text))
      return make_error("invalid header `" + name + "` `" + text + "`");
    message.headers.add(name, text);
  }
  return {};
}

}  // namespace

Result<PostedMessage> parse_posted_message(std::string_view text) {
  auto parsed = parse_json(text);
  if (!parsed) return parsed.error();
  const Json& object = *parsed;
  if (!object.is_object()) return make_error(std::string("invalid type: expected a message object, found ") +
                                             object.type_name());
  PostedMessage message;
  auto cmd = string_field(object, "cmd");
  if (!cmd) return cmd.error();
  message.cmd = std::move(*cmd);
  auto callback = u32_field(object, "callback");
  if (!callback) return callback.error();
  message.callback = *callback;
  auto error = u32_field(object, "error");
  if (!error) return error.error();
  message.error = *error;
  auto payload = field(object, "payload");
  if (!payload) return payload.error();
  // payload is required but may be any JSON value, including null.
  message.payload = **payload;
  if (auto options = object.find("options"); options != object.end()) {
    if (auto status = read_options(*options, message); !status) return status.error();
  }
  // The invoke key is read last, so a bad earlier field is reported even when the key is also
  // missing.
  auto key = string_field(object, "__PELLOR_INVOKE_KEY__");
  if (!key) return key.error();
  message.invoke_key = std::move(*key);
  return message;
}

}  // namespace corvane
