/*
 * Tests parse_posted_message, which reads the JSON text a page posts into a message. The message
 * holds the command, callback and error ids, payload, optional headers, the blocked-protocol flag
 * and the invoke key. Valid messages are checked member by member. Invalid ones must fail with a
 * non-empty text, and with exactly the expected text where a case gives one.
 */
#include "bridge/posted_message.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(PostedMessage, ReadsEveryMember) {
  // An error id of 4294967295 shows that ids span the whole u32 range; the header lookup with a
  // lower-case name shows that names compare without case.
  auto message = parse_posted_message(
      R"({"cmd":"plugin:app|version","callback":1,"error":4294967295,"payload":{"x":[1]},)"
      R"("options":{"headers":{"Pellor-Channel-Id":"3"},"customProtocolIpcBlocked":true},)"
      R"("__PELLOR_INVOKE_KEY__":"abc"})");
  ASSERT_TRUE(message) << message.error_message();
  EXPECT_EQ(message->cmd, "plugin:app|version");
  EXPECT_EQ(message->callback, 1u);
  EXPECT_EQ(message->error, 4294967295u);
  EXPECT_EQ(message->payload, Json({{"x", {1}}}));
  EXPECT_EQ(message->headers.get("pellor-channel-id"), "3");
  EXPECT_TRUE(message->custom_protocol_ipc_blocked);
  EXPECT_EQ(message->invoke_key, "abc");
}

TEST(PostedMessage, OptionsMayBeAbsentOrNull) {
  // Options may be left out, null, an empty object, or hold null headers, and each leaves headers
  // empty. A null payload is accepted as null rather than treated as missing.
  for (const char* options : {"", R"(,"options":null)", R"(,"options":{})", R"(,"options":{"headers":null})"}) {
    auto message = parse_posted_message(std::string(R"({"cmd":"c","callback":1,"error":2,"payload":null,"__PELLOR_INVOKE_KEY__":"k")") +
                                        options + "}");
    ASSERT_TRUE(message) << options << ": " << message.error_message();
    EXPECT_TRUE(message->headers.empty());
    EXPECT_TRUE(message->payload.is_null());
  }
}

TEST(PostedMessage, MalformedMessagesAreRefused) {
  struct Case {
    std::string text;
    std::string error;  // empty: any reader error
  };
  const std::string base_tail = R"(,"payload":{},"__PELLOR_INVOKE_KEY__":"k"})";
  // Each missing required field gives a text naming that field. Type errors need only fail: a
  // number for cmd, a callback that is negative, above u32, fractional or a string, a non-string
  // header value, or a non-boolean flag. A header name with a space, a value with a line break or
  // an empty name gives the invalid-header text showing both name and value.
  std::vector<Case> cases{
      {"not json", ""},
      {"[]", ""},
      {R"({"callback":1,"error":2)" + base_tail, "missing field `cmd`"},
      {R"({"cmd":"c","error":2)" + base_tail, "missing field `callback`"},
      {R"({"cmd":"c","callback":1,"error":2,"__PELLOR_INVOKE_KEY__":"k"})", "missing field `payload`"},
      {R"({"cmd":"c","callback":1,"error":2,"payload":{}})", "missing field `__PELLOR_INVOKE_KEY__`"},
      {R"({"cmd":1,"callback":1,"error":2)" + base_tail, ""},
      {R"({"cmd":"c","callback":-1,"error":2)" + base_tail, ""},
      {R"({"cmd":"c","callback":4294967296,"error":2)" + base_tail, ""},
      {R"({"cmd":"c","callback":1.5,"error":2)" + base_tail, ""},
      {R"({"cmd":"c","callback":"1","error":2)" + base_tail, ""},
      {R"({"cmd":"c","callback":1,"error":2,"options":{"headers":{"X":1}})" + base_tail, ""},
      {R"({"cmd":"c","callback":1,"error":2,"options":{"customProtocolIpcBlocked":"yes"})" + base_tail, ""},
      {R"({"cmd":"c","callback":1,"error":2,"options":{"headers":{"bad name":"v"}})" + base_tail,
       "invalid header `bad name` `v`"},
      {R"({"cmd":"c","callback":1,"error":2,"options":{"headers":{"X-A":"line\nbreak"}})" + base_tail,
       "invalid header `X-A` `line\nbreak`"},
      {R"({"cmd":"c","callback":1,"error":2,"options":{"headers":{"":"v"}})" + base_tail, "invalid header `` `v`"},
  };
  for (const Case& c : cases) {
    auto message = parse_posted_message(c.text);
    ASSERT_FALSE(message) << c.text;
    EXPECT_FALSE(message.error_message().empty());
    if (!c.error.empty()) {
      EXPECT_EQ(message.error_message(), c.error) << c.text;
    }
  }
}

}  // namespace
}  // namespace corvane
