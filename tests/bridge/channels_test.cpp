/*
 * Tests the channel path from a command argument to the page. parse_channel_id and channel_arg
 * turn a "__CHANNEL__:ID" argument into a PageChannel bound to the sending web view. Each send
 * evaluates a runCallback script with a running index. Small bodies go inline. Larger ones are put
 * in the ChannelDataQueue, and the page fetches them back through ChannelModule's "fetch" command,
 * naming them in the Pellor-Channel-Id header. The fake host records every script.
 */
#include <gtest/gtest.h>

#include "bridge/callback_script.h"
#include "bridge/channel_module.h"
#include "bridge/page_channel.h"
#include "fake_webview_host.h"
#include "node_page.h"

namespace corvane {
namespace {

// The prefix is exact and case-sensitive, one leading plus is allowed, and the decimal must fit in
// uint32. An empty number, a lone or doubled sign, a minus, a trailing space or 4294967296 are
// refused, each with the same message quoting the input.
TEST(ChannelArgument, AcceptsThePrefixedDecimalId) {
  struct Case {
    std::string text;
    std::optional<uint32_t> id;
  };
  for (const Case& c : std::vector<Case>{
           {"__CHANNEL__:7", 7},
           {"__CHANNEL__:+7", 7},
           {"__CHANNEL__:0", 0},
           {"__CHANNEL__:4294967295", 4294967295u},
           {"__CHANNEL__:", std::nullopt},
           {"__CHANNEL__:-7", std::nullopt},
           {"__CHANNEL__:+", std::nullopt},
           {"__CHANNEL__:++7", std::nullopt},
           {"__CHANNEL__:7 ", std::nullopt},
           {"__CHANNEL__:4294967296", std::nullopt},
           {"CHANNEL:7", std::nullopt},
           {"__channel__:7", std::nullopt},
           {"", std::nullopt},
       }) {
    auto id = parse_channel_id(c.text);
    if (c.id) {
      ASSERT_TRUE(id) << c.text;
      EXPECT_EQ(*id, *c.id);
    } else {
      ASSERT_FALSE(id) << c.text;
      EXPECT_EQ(id.error_message(),
                "invalid channel value `" + c.text + "`, expected a string in the `__CHANNEL__:ID` format");
    }
  }
}

class ChannelTest : public ::testing::Test {
 protected:
  // An invocation of "fetch" from web view "main" in window "main". The responder stores the reply
  // in *answer, so the caller can read it after run returns.
  Invocation invocation(Json payload, std::optional<CommandResponse>* answer, HttpHeaders headers = {}) {
    CommandRequest request;
    request.payload.value = std::move(payload);
    request.headers = std::move(headers);
    return Invocation("fetch", "main", "main", std::move(request), {},
                      CommandResponder([answer](CommandResponse r) { *answer = std::move(r); }), &host_);
  }

  // Runs the fetch command with the optional header. The result is empty if the module never
  // answered.
  std::optional<CommandResponse> fetch(std::optional<std::string> header) {
    HttpHeaders headers;
    if (header) headers.add("Pellor-Channel-Id", *header);
    std::optional<CommandResponse> answer;
    module_.run(invocation(nullptr, &answer, std::move(headers)));
    return answer;
  }

  // The data id named in a fetch script.
  static std::string data_id_in(const std::string& script) {
    const std::string marker = "'Pellor-Channel-Id': '";
    auto at = script.find(marker) + marker.size();
    return script.substr(at, script.find('\'', at) - at);
  }

  testing::FakeWebViewHost host_;
  ChannelDataQueue queue_;
  // Declared after queue_ so it is built after the queue it takes, since members are built in
  // declaration order.
  ChannelModule module_{queue_};
};

// A good argument gives a channel with callback id 7 bound to the sending web view "main". A
// non-string argument fails with the "invalid args" prefix, and a malformed string fails with the
// parse message.
TEST_F(ChannelTest, ChannelArgumentBindsTheSendingWebView) {
  std::optional<CommandResponse> answer;
  auto channel = channel_arg(invocation({{"onEvent", "__CHANNEL__:+7"}}, &answer), "onEvent", queue_);
  ASSERT_TRUE(channel) << channel.error_message();
  EXPECT_EQ((*channel)->callback_id(), 7u);
  EXPECT_EQ((*channel)->webview_label(), "main");

  auto not_string = channel_arg(invocation({{"onEvent", 7}}, &answer), "onEvent", queue_);
  ASSERT_FALSE(not_string);
  EXPECT_EQ(not_string.error_message().rfind("invalid args `onEvent` for command `fetch`: ", 0), 0u);
  auto bad = channel_arg(invocation({{"onEvent", "CHANNEL:7"}}, &answer), "onEvent", queue_);
  EXPECT_EQ(bad.error_message(), "invalid channel value `CHANNEL:7`, expected a string in the `__CHANNEL__:ID` format");
}

// Sends get indexes 0, 1 and 2. Destroying the channel at the end of the scope sends the end
// marker with the next index, 3.
TEST_F(ChannelTest, ThreeSendsThenDropGiveIndexesThenTheEndMarker) {
  {
    PageChannel channel(host_, "main", 9, queue_);
    for (const char* text : {"1", "\"two\"", "[3]"}) ASSERT_TRUE(channel.send(ResponseBody::json_text(text)));
  }
  EXPECT_EQ(host_.scripts_of("main"), (std::vector<std::string>{
                                          callback_script(9, "{ message: 1, index: 0 }"),
                                          callback_script(9, "{ message: \"two\", index: 1 }"),
                                          callback_script(9, "{ message: [3], index: 2 }"),
                                          callback_script(9, "{ end: true, index: 3 }"),
                                      }));
}

// JSON text goes inline below 8192 bytes and raw bytes below 1024. At those sizes or above, the
// body is queued and a fetch script is sent instead.
TEST_F(ChannelTest, SizeThresholdsDecideInlineOrQueued) {
  // A JSON string of exactly n bytes, counting both quotes.
  auto json_of_size = [](size_t n) { return "\"" + std::string(n - 2, 'j') + "\""; };
  struct Case {
    const char* what;
    ResponseBody body;
    bool inline_;
  };
  std::vector<Case> cases{
      {"json 8191", ResponseBody::json_text(json_of_size(8191)), true},
      {"json 8192", ResponseBody::json_text(json_of_size(8192)), false},
      {"raw 1023", ResponseBody::bytes(Bytes(1023, 1)), true},
      {"raw 1024", ResponseBody::bytes(Bytes(1024, 1)), false},
  };
  PageChannel channel(host_, "main", 3, queue_);
  uint64_t index = 0;
  for (Case& c : cases) {
    host_.clear_scripts();
    // Kept because c.body is moved into send.
    ResponseBody sent = c.body;
    ASSERT_TRUE(channel.send(std::move(c.body))) << c.what;
    auto scripts = host_.scripts_of("main");
    ASSERT_EQ(scripts.size(), 1u);
    // The index grows by one for every send on the channel, inline or queued.
    const std::string idx = std::to_string(index++);
    if (c.inline_) {
      std::string expression = sent.kind == ResponseBody::Kind::Json
                                   ? "{ message: " + sent.json + ", index: " + idx + " }"
                                   : "{ message: new Uint8Array(" + json_byte_array(sent.raw) + ").buffer, index: " + idx + " }";
      EXPECT_EQ(scripts[0], callback_script(3, expression)) << c.what;
      continue;
    }
    // A queued send invokes the channel fetch command with the data id and passes the response to
    // runCallback with the same index. Fetching that id returns the body unchanged.
    const std::string data_id = data_id_in(scripts[0]);
    EXPECT_EQ(scripts[0],
              "window.__PELLOR_INTERNALS__.invoke('plugin:__PELLOR_CHANNEL__|fetch', null, { headers: { "
              "'Pellor-Channel-Id': '" + data_id + "' } }).then((response) => "
              "window.__PELLOR_INTERNALS__.runCallback(3, { message: response, index: " + idx + " }))"
              ".catch(console.error)")
        << c.what;
    auto fetched = fetch(data_id);
    ASSERT_TRUE(fetched && fetched->ok) << c.what;
    EXPECT_EQ(fetched->body.kind, sent.kind);
    EXPECT_EQ(fetched->body.json, sent.json);
    EXPECT_EQ(fetched->body.raw, sent.raw);
  }
}

// The header must be a plain non-negative decimal; a missing, non-numeric, negative or non-ASCII
// header all give "missing channel id header". The "+id" case fetches the entry, and the bare id
// after it then finds nothing, so a fetch removes the entry and the case order matters.
TEST_F(ChannelTest, FetchErrors) {
  uint32_t id = queue_.put(ResponseBody::json_text("1"));
  struct Case {
    std::optional<std::string> header;
    const char* error;  // nullptr: answered
  };
  for (const Case& c : std::vector<Case>{
           {std::nullopt, "missing channel id header"},
           {"x", "missing channel id header"},
           {"-1", "missing channel id header"},
           {"caf\xC3\xA9", "missing channel id header"},
           {"+" + std::to_string(id), nullptr},
           {std::to_string(id), "data not found"},
           {"4000000000", "data not found"},
       }) {
    auto answer = fetch(c.header);
    ASSERT_TRUE(answer);
    if (!c.error) {
      EXPECT_TRUE(answer->ok);
      EXPECT_EQ(answer->body.json, "1");
    } else {
      ASSERT_FALSE(answer->ok) << c.header.value_or("(none)");
      EXPECT_EQ(answer->error, Json(c.error));
    }
  }
}

// Queued data stays in the queue after the channel that put it there is destroyed.
TEST_F(ChannelTest, QueueEntriesOutliveTheirChannel) {
  std::string data_id;
  {
    PageChannel channel(host_, "main", 1, queue_);
    ASSERT_TRUE(channel.send(ResponseBody::bytes(Bytes(5000, 7))));
    data_id = data_id_in(host_.scripts_of("main").back());
  }
  auto answer = fetch(data_id);
  ASSERT_TRUE(answer && answer->ok);
  EXPECT_EQ(answer->body.raw.size(), 5000u);
}

// A send to a web view that is not open fails but still uses up index 0, so the next send carries
// index 1.
TEST_F(ChannelTest, SendToAClosedWebViewFailsButKeepsCounting) {
  PageChannel channel(host_, "gone", 1, queue_);
  EXPECT_FALSE(channel.send(ResponseBody::json_text("1")));
  host_.open("gone", "gone");
  ASSERT_TRUE(channel.send(ResponseBody::json_text("2")));
  EXPECT_EQ(host_.scripts_of("gone").back(), callback_script(1, "{ message: 2, index: 1 }"));
}

// Runs the recorded scripts in node with stub functions. The bytes arrive as an ArrayBuffer at
// index 0. The end marker (index 2) is recorded before the queued message (index 1) because the
// stub invoke resolves asynchronously. The queue's first entry has data id 0.
TEST_F(ChannelTest, ScriptsRunInAPage) {
  if (!testing::node_available()) GTEST_SKIP() << "node not installed";
  {
    PageChannel channel(host_, "main", 4, queue_);
    ASSERT_TRUE(channel.send(ResponseBody::bytes({1, 2, 3})));
    ASSERT_TRUE(channel.send(ResponseBody::json_text("[" + std::string(9000, '1') + "]")));
  }
  std::vector<std::string> scripts;
  for (auto& [label, script] : host_.scripts()) scripts.push_back(script);
  auto output = testing::run_in_node(
      "const calls = [];\n"
      "window.__PELLOR_INTERNALS__ = {\n"
      "  runCallback: (id, data) => calls.push([id, data.message instanceof ArrayBuffer ? "
      "Array.from(new Uint8Array(data.message)) : data.message, data.index, data.end]),\n"
      "  invoke: (cmd, args, options) => Promise.resolve('fetched ' + cmd + ' ' + "
      "options.headers['Pellor-Channel-Id']),\n"
      "};",
      scripts, "console.log(JSON.stringify(calls));");
  ASSERT_TRUE(output);
  EXPECT_EQ(*output, "[[4,[1,2,3],0,null],[4,null,2,true],[4,\"fetched plugin:__PELLOR_CHANNEL__|fetch 0\",1,null]]\n");
}

}  // namespace
}  // namespace corvane
