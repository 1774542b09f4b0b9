/*
 * Tests Invocation, the per-call object a command module receives. The checks cover how its
 * argument readers report missing, mistyped and null keys, and how its one-shot answer reaches the
 * responder. Each test builds an Invocation for command listen, with web view and window both
 * labelled main, through the invocation helper. That helper's responder stores the response in a
 * shared Answer, so the test can inspect what was sent after the call.
 */
#include "bridge/command_module.h"

#include <gtest/gtest.h>

#include "fake_webview_host.h"

namespace corvane {
namespace {

// Holds whatever the responder was given; it is shared so the responder lambda, which captures it
// by value, writes to the object the test reads.
struct Answer {
  std::optional<CommandResponse> response;
};

// Builds an invocation for command listen with labels main and a default-constructed fifth
// argument; its responder copies each response it gets into answer.
Invocation invocation(CommandPayload payload, std::shared_ptr<Answer> answer, WebViewHost* host) {
  CommandRequest request;
  request.payload = std::move(payload);
  return Invocation("listen", "main", "main", std::move(request), {},
                    CommandResponder([answer](CommandResponse r) { answer->response = std::move(r); }), host);
}

TEST(Invocation, ArgumentErrorsCarryTheTransportTexts) {
  testing::FakeWebViewHost host;
  auto answer = std::make_shared<Answer>();
  const Json payload = {{"handler", "seven"}, {"eventId", -1}, {"big", 4294967296ull}, {"half", 1.5},
                        {"ok", 4294967295u}, {"nothing", nullptr}};
  auto json_inv = invocation(CommandPayload{payload}, answer, &host);
  auto raw_inv = invocation(CommandPayload{Bytes{1, 2}}, answer, &host);

  // A JSON payload without the key gives the missing-key text. A bytes payload gives the
  // bytes-payload text for both arg and opt_arg, so opt_arg does not treat a raw payload as an
  // absent key.
  EXPECT_EQ(json_inv.arg<uint32_t>("target").error_message(), "command listen missing required key target");
  EXPECT_EQ(raw_inv.arg<uint32_t>("target").error_message(),
            "command listen expected a value for key target but the IPC call used a bytes payload");
  EXPECT_EQ(raw_inv.opt_arg<uint32_t>("target").error_message(),
            "command listen expected a value for key target but the IPC call used a bytes payload");

  // Each key holds a value that is not a u32: a string, a negative number, 4294967296 (one above
  // the u32 maximum), a fraction and null. All must fail with the fixed prefix followed by the
  // reader's own explanation.
  for (const char* key : {"handler", "eventId", "big", "half", "nothing"}) {
    auto value = json_inv.arg<uint32_t>(key);
    ASSERT_FALSE(value) << key;
    const std::string prefix = std::string("invalid args `") + key + "` for command `listen`: ";
    EXPECT_EQ(value.error_message().rfind(prefix, 0), 0u) << value.error_message();
    EXPECT_GT(value.error_message().size(), prefix.size()) << "the reader's text follows";
  }
  // 4294967295 is the u32 maximum and converts exactly.
  EXPECT_EQ(*json_inv.arg<uint32_t>("ok"), 4294967295u);
  // argument_error formats the same prefix around any key and reason it is given.
  EXPECT_EQ(json_inv.argument_error("event", "why").message, "invalid args `event` for command `listen`: why");
}

TEST(Invocation, OptionalArgumentsMayBeMissingOrNull) {
  testing::FakeWebViewHost host;
  auto answer = std::make_shared<Answer>();
  auto inv = invocation(CommandPayload{Json{{"payload", nullptr}, {"n", 3}}}, answer, &host);
  // opt_arg maps both an absent key and an explicit null to an empty optional inside a successful
  // result, while optional_arg keeps the null as a present value.
  EXPECT_FALSE(inv.opt_arg<int>("absent")->has_value());
  EXPECT_FALSE(inv.opt_arg<int>("payload")->has_value());
  EXPECT_EQ(inv.opt_arg<int>("n")->value(), 3);
  EXPECT_TRUE(inv.optional_arg("payload")->has_value()) << "the raw form keeps an explicit null";

  // A JSON payload that is not an object has no keys, so a required read reports the key as
  // missing.
  auto not_object = invocation(CommandPayload{Json::array()}, answer, &host);
  EXPECT_EQ(not_object.arg<int>("n").error_message(), "command listen missing required key n");
}

TEST(Invocation, AnswersAreOneShot) {
  testing::FakeWebViewHost host;
  auto answer = std::make_shared<Answer>();
  auto inv = invocation(CommandPayload{}, answer, &host);
  // Only the first answer reaches the responder; the later reject is dropped, so the stored
  // response stays the ok body, serialised compactly.
  inv.resolve(Json{{"a", 1}});
  inv.reject("late");
  ASSERT_TRUE(answer->response);
  EXPECT_TRUE(answer->response->ok);
  EXPECT_EQ(answer->response->body.json, "{\"a\":1}");
}

TEST(Invocation, UnserialisableResultBecomesAnError) {
  testing::FakeWebViewHost host;
  auto answer = std::make_shared<Answer>();
  // A string holding an invalid UTF-8 byte cannot be serialised, so resolve turns it into a failed
  // response whose error is a string.
  invocation(CommandPayload{}, answer, &host).resolve(Json("\xFF"));
  ASSERT_TRUE(answer->response);
  EXPECT_FALSE(answer->response->ok);
  EXPECT_TRUE(answer->response->error.is_string());
}

}  // namespace
}  // namespace corvane
