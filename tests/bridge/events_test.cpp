/*
 * Tests the event bridge. It covers the JSON form of ListenerTarget, which listeners EventReach
 * matches, and the listen and delivery scripts, run in node against the embedded dispatch
 * function. It also covers PageListenerRegistry, which records listener ids per web view and emits
 * by evaluating a delivery script in each web view that listens to the name, and EventModule,
 * which exposes listen, unlisten, emit and emit_to over a registry. The fake host supplies the web
 * views and records the scripts.
 */
#include <gtest/gtest.h>

#include "bridge/event_module.h"
#include "bridge/event_scripts.h"
#include "bridge/listener_target.h"
#include "bridge/page_listener_registry.h"
#include "fake_webview_host.h"
#include "node_page.h"

namespace corvane::embedded {
// The page-side dispatch script, which the node test loads before the generated scripts.
extern const std::string_view event_dispatch_js;
}

namespace corvane {
namespace {

using Kind = ListenerTarget::Kind;

ListenerTarget target(Kind kind, std::string label = {}) { return {kind, std::move(label)}; }

// The kind comes first and the label second; Any and App carry no label. Every kind survives a
// round trip, with a label holding a quote to exercise escaping.
TEST(ListenerTarget, WireFormIsKindThenLabel) {
  EXPECT_EQ(listener_target_json(target(Kind::WebviewWindow, "main")), R"({"kind":"WebviewWindow","label":"main"})");
  EXPECT_EQ(listener_target_json(target(Kind::Any)), R"({"kind":"Any"})");
  EXPECT_EQ(listener_target_json(target(Kind::App)), R"({"kind":"App"})");
  for (Kind kind : {Kind::Any, Kind::AnyLabel, Kind::App, Kind::Window, Kind::Webview, Kind::WebviewWindow}) {
    ListenerTarget original = target(kind, kind == Kind::Any || kind == Kind::App ? "" : "l\"x");
    auto back = parse_listener_target(Json::parse(listener_target_json(original)));
    ASSERT_TRUE(back) << back.error_message();
    EXPECT_EQ(*back, original);
  }
}

// A bare string, a missing or numeric kind, an unknown kind, a missing label and a non-string
// label are all refused. Extra fields, and a label on App, are ignored.
TEST(ListenerTarget, MalformedTargetsAreRefused) {
  for (const char* text : {R"("Any")", R"({})", R"({"kind":"Everything"})", R"({"kind":"Window"})",
                           R"({"kind":"Window","label":3})", R"({"kind":1})"}) {
    auto parsed = parse_listener_target(Json::parse(text));
    EXPECT_FALSE(parsed) << text;
  }
  EXPECT_EQ(parse_listener_target(Json::parse(R"({"kind":"Window"})")).error_message(), "missing field `label`");
  auto extra = parse_listener_target(Json::parse(R"({"kind":"App","label":"ignored","x":1})"));
  ASSERT_TRUE(extra);
  EXPECT_EQ(*extra, target(Kind::App));
}

// Any listeners are reached by every emission. A labelled target reaches Any, AnyLabel with that
// label and listeners of the same kind and label; an AnyLabel target reaches every kind with that
// label. App reaches only Any and App. for_window reaches Any, plus Window and WebviewWindow with
// that label.
TEST(EventReach, MatchingTable) {
  const std::vector<ListenerTarget> listeners{
      target(Kind::Any),          target(Kind::AnyLabel, "main"),      target(Kind::App),
      target(Kind::Window, "main"), target(Kind::Webview, "main"),     target(Kind::WebviewWindow, "main"),
      target(Kind::Window, "other"), target(Kind::AnyLabel, "other"),
  };
  // One character per listener above: 'x' reached, '.' not.
  struct Row {
    const char* what;
    EventReach reach;
    const char* reached;
  };
  const std::vector<Row> rows{
      {"emit_all", EventReach::all(), "xxxxxxxx"},
      {"to Any", EventReach::to_target(target(Kind::Any)), "xxxxxxxx"},
      {"to AnyLabel main", EventReach::to_target(target(Kind::AnyLabel, "main")), "xx.xxx.."},
      {"to Window main", EventReach::to_target(target(Kind::Window, "main")), "xx.x...."},
      {"to Webview main", EventReach::to_target(target(Kind::Webview, "main")), "xx..x..."},
      {"to WebviewWindow main", EventReach::to_target(target(Kind::WebviewWindow, "main")), "xx...x.."},
      {"to App", EventReach::to_target(target(Kind::App)), "x.x....."},
      {"for window main", EventReach::for_window("main"), "x..x.x.."},
      {"for window other", EventReach::for_window("other"), "x.....x."},
  };
  for (const Row& row : rows) {
    std::string got;
    for (const auto& listener : listeners) got += row.reach.reaches(listener) ? 'x' : '.';
    EXPECT_EQ(got, row.reached) << row.what;
  }
}

// The event name sits in single quotes, the payload JSON is inserted as it stands, and the
// selected listener ids follow as an array.
TEST(EventScripts, DeliveryScriptHasTheFixedForm) {
  EXPECT_EQ(delivery_script("pellor://resize", R"({"width":1})", {0, 2}),
            "(function () { const fn = window['__internal_unstable_listeners_function_id__']; "
            "fn && fn({event: 'pellor://resize', payload: {\"width\":1}}, [0,2]) })()");
  EXPECT_EQ(delivery_script("e", "null", {}),
            "(function () { const fn = window['__internal_unstable_listeners_function_id__']; "
            "fn && fn({event: 'e', payload: null}, []) })()");
}

// In node, a delivery calls the handlers in the order of its id list (5, then 4) and skips the
// unknown id 99; each handler gets the event, the payload and its id. Listening again with id 6
// replaces handler 102 with 103. The table has a null prototype, and the window property holding
// it is not writable.
TEST(EventScripts, ListenAndDeliveryWorkWithThePagesDispatchFunction) {
  if (!testing::node_available()) GTEST_SKIP() << "node not installed";
  const std::string prelude =
      "const calls = [];\n"
      "window.__PELLOR_INTERNALS__ = { runCallback: (id, data) => calls.push([id, JSON.parse(JSON.stringify(data))]) };\n" +
      std::string(embedded::event_dispatch_js);
  auto output = testing::run_in_node(
      prelude,
      {listen_script("ereignis-ä", 4, target(Kind::Window, "main"), 100),
       listen_script("ereignis-ä", 5, target(Kind::Any), 101), listen_script("other", 6, target(Kind::App), 102),
       // The same id again replaces the entry (the property is configurable).
       listen_script("other", 6, target(Kind::App), 103),
       delivery_script("ereignis-ä", R"({"n":1})", {5, 4, 99}), delivery_script("other", "null", {6})},
      "const table = window.__internal_unstable_listeners_object_id__;\n"
      "console.log(JSON.stringify({calls, proto: Object.getPrototypeOf(table), "
      "target: table['ereignis-ä'][4].target, readOnly: Object.getOwnPropertyDescriptor(window, "
      "'__internal_unstable_listeners_object_id__').writable}));");
  ASSERT_TRUE(output);
  EXPECT_EQ(*output,
            R"({"calls":[[101,{"event":"ereignis-ä","payload":{"n":1},"id":5}],)"
            R"([100,{"event":"ereignis-ä","payload":{"n":1},"id":4}],)"
            R"([103,{"event":"other","payload":null,"id":6}]],"proto":null,)"
            R"("target":{"kind":"Window","label":"main"},"readOnly":false})"
            "\n");
}

class RegistryTest : public ::testing::Test {
 protected:
  // The base fake host opens "main"; a second web view lets the tests tell deliveries apart.
  RegistryTest() { host_.open("second", "second"); }

  // The ids the last delivery to `webview` selected, or "-" when it got none.
  std::string delivered_ids(const std::string& webview) {
    // A web view with no scripts gives "-".
    auto scripts = host_.scripts_of(webview);
    if (scripts.empty()) return "-";
    const std::string& last = scripts.back();
    // The id list is the last bracketed text in a delivery script, since the null payload holds no
    // brackets.
    auto open = last.rfind('[');
    return last.substr(open, last.rfind(']') - open + 1);
  }

  // Clears recorded scripts first, so only this emission's deliveries are seen.
  Status emit_all(std::string name = "e") {
    host_.clear_scripts();
    return registry_.emit_all(*make_emitted_event(std::move(name), nullptr));
  }

  testing::FakeWebViewHost host_;
  PageListenerRegistry registry_{host_};
};

// Ids grow by one across web views. listen evaluates listen_script in its web view with the id the
// registry chose, and emit_all delivers to each web view only its own ids.
TEST_F(RegistryTest, ListenRecordsAndHandsTheScriptToThePage) {
  auto first = registry_.listen("main", "e", target(Kind::Any), 7);
  auto second = registry_.listen("second", "e", target(Kind::Window, "main"), 8);
  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  EXPECT_EQ(*second, *first + 1);
  EXPECT_EQ(host_.scripts_of("main"), std::vector<std::string>{listen_script("e", *first, target(Kind::Any), 7)});

  ASSERT_TRUE(emit_all());
  EXPECT_EQ(delivered_ids("main"), "[" + std::to_string(*first) + "]");
  EXPECT_EQ(delivered_ids("second"), "[" + std::to_string(*second) + "]");
}

// A web view that listens to the name gets a delivery even when no target matches, with an empty
// id list. Web views without listeners for the name get nothing, and a name nobody listens to
// evaluates no script.
TEST_F(RegistryTest, EmissionDeliversEvenWhenNothingIsSelectedButSkipsOtherNames) {
  auto id = registry_.listen("main", "e", target(Kind::Window, "other"), 1);
  ASSERT_TRUE(id);
  host_.clear_scripts();
  ASSERT_TRUE(registry_.emit_for_window("main", *make_emitted_event("e", nullptr)));
  EXPECT_EQ(delivered_ids("main"), "[]");
  EXPECT_EQ(delivered_ids("second"), "-");
  ASSERT_TRUE(emit_all("unheard"));
  EXPECT_TRUE(host_.scripts().empty());
}

// An unknown id, or a known id under another name, changes nothing. Removing a web view's last id
// drops its set, so it gets no delivery at all.
TEST_F(RegistryTest, UnlistenRemovesTheIdEverywhereAndIgnoresUnknownIds) {
  auto a = *registry_.listen("main", "e", target(Kind::Any), 1);
  auto b = *registry_.listen("main", "e", target(Kind::Any), 2);
  auto c = *registry_.listen("second", "e", target(Kind::Any), 3);
  registry_.unlisten("e", 999);
  registry_.unlisten("other-name", a);
  ASSERT_TRUE(emit_all());
  EXPECT_EQ(delivered_ids("main"), "[" + std::to_string(a) + "," + std::to_string(b) + "]");

  registry_.unlisten("e", a);
  registry_.unlisten("e", c);
  ASSERT_TRUE(emit_all());
  EXPECT_EQ(delivered_ids("main"), "[" + std::to_string(b) + "]");
  EXPECT_EQ(delivered_ids("second"), "-") << "an emptied set is dropped";
}

// A listen whose script cannot be evaluated, because it is refused or the web view is not open,
// records nothing, so a later emission evaluates no script.
TEST_F(RegistryTest, ListenThatCannotReachThePageRecordsNothing) {
  host_.refuse_scripts("second");
  EXPECT_FALSE(registry_.listen("second", "e", target(Kind::Any), 1));
  EXPECT_FALSE(registry_.listen("closed", "e", target(Kind::Any), 1));
  ASSERT_TRUE(emit_all());
  EXPECT_TRUE(host_.scripts().empty());
}

// A failed delivery ends emit_all with the host's error.
TEST_F(RegistryTest, FailedDeliveryEndsTheEmissionWithItsError) {
  ASSERT_TRUE(registry_.listen("second", "e", target(Kind::Any), 1));
  host_.refuse_scripts("second");
  Status status = emit_all();
  ASSERT_FALSE(status);
  EXPECT_EQ(status.error_message(), "evaluation refused");
}

// A closed web view keeps no deliveries even though its listener was recorded.
TEST_F(RegistryTest, ClosedWebViewsAreNotVisited) {
  ASSERT_TRUE(registry_.listen("second", "e", target(Kind::Any), 1));
  host_.close("second");
  ASSERT_TRUE(emit_all());
  EXPECT_TRUE(host_.scripts().empty());
}

// Only a close-requested listener whose target is Window or WebviewWindow with that window's label
// holds back the close, and unlisten releases it. Each case uses a new registry.
TEST_F(RegistryTest, OnlyWindowTargetsWithTheLabelHoldBackTheClose) {
  struct Case {
    const char* event;
    ListenerTarget target;
    bool holds;
  };
  for (const Case& c : std::vector<Case>{
           {"pellor://close-requested", target(Kind::Window, "main"), true},
           {"pellor://close-requested", target(Kind::WebviewWindow, "main"), true},
           {"pellor://close-requested", target(Kind::Any), false},
           {"pellor://close-requested", target(Kind::AnyLabel, "main"), false},
           {"pellor://close-requested", target(Kind::Webview, "main"), false},
           {"pellor://close-requested", target(Kind::Window, "other"), false},
           {"pellor://resize", target(Kind::Window, "main"), false},
       }) {
    PageListenerRegistry registry(host_);
    auto id = registry.listen("second", c.event, c.target, 1);
    ASSERT_TRUE(id);
    EXPECT_EQ(registry.has_close_listener("main"), c.holds) << c.event << " " << listener_target_json(c.target);
    registry.unlisten(c.event, *id);
    EXPECT_FALSE(registry.has_close_listener("main"));
  }
}

// A payload string holding a lone 0xFF byte is not valid UTF-8, so serialising fails and no event
// is made.
TEST(EmittedEvent, UnserialisablePayloadStopsTheEmission) {
  EXPECT_FALSE(make_emitted_event("e", Json("\xFF")));
  EXPECT_EQ(make_emitted_event("e", Json{{"a", 1}})->payload_json, R"({"a":1})");
}

// The event module, driven as the dispatcher drives it.
class EventModuleTest : public ::testing::Test {
 protected:
  // Runs a command from web view "main" as the dispatcher would. An error answer becomes the error
  // message, a good one the parsed JSON body, and no answer gives "no answer".
  Result<Json> run(std::string command, Json payload) {
    std::optional<CommandResponse> answer;
    CommandRequest request;
    request.payload.value = std::move(payload);
    module_.run(Invocation(command, "main", "main", request, {},
                           CommandResponder([&answer](CommandResponse r) { answer = std::move(r); }), &host_));
    if (!answer) return make_error("no answer");
    if (!answer->ok) return make_error(answer->error.get<std::string>());
    return Json::parse(answer->body.json);
  }

  testing::FakeWebViewHost host_;
  PageListenerRegistry registry_{host_};
  EventModule module_{registry_};
};

// listen answers the new id as an unsigned number. unlisten answers null even for an unknown id.
// emit delivers the payload to the recorded id, and after unlisten emit evaluates nothing.
TEST_F(EventModuleTest, ListenAnswersTheNewIdAndUnlistenAnswersNull) {
  auto id = run("listen", {{"event", "ereignis-ä"}, {"target", {{"kind", "Any"}}}, {"handler", 5}});
  ASSERT_TRUE(id) << id.error_message();
  EXPECT_TRUE(id->is_number_unsigned());
  auto unknown = run("unlisten", {{"event", "ereignis-ä"}, {"eventId", 4000000000u}});
  ASSERT_TRUE(unknown);
  EXPECT_TRUE(unknown->is_null());

  host_.clear_scripts();
  ASSERT_TRUE(run("emit", {{"event", "ereignis-ä"}, {"payload", {1, 2}}}));
  EXPECT_EQ(host_.scripts_of("main"),
            std::vector<std::string>{delivery_script("ereignis-ä", "[1,2]", {id->get<uint32_t>()})});

  ASSERT_TRUE(run("unlisten", {{"event", "ereignis-ä"}, {"eventId", *id}}));
  host_.clear_scripts();
  ASSERT_TRUE(run("emit", {{"event", "ereignis-ä"}}));
  EXPECT_TRUE(host_.scripts().empty());
}

// Per the matching table, emit_to Window "main" reaches the Window listener but not the
// WebviewWindow one.
TEST_F(EventModuleTest, EmitToReachesOnlyMatchingListeners) {
  auto window = *run("listen", {{"event", "e"}, {"target", {{"kind", "Window"}, {"label", "main"}}}, {"handler", 1}});
  auto both = *run("listen", {{"event", "e"}, {"target", {{"kind", "WebviewWindow"}, {"label", "main"}}}, {"handler", 2}});
  (void)both;
  host_.clear_scripts();
  ASSERT_TRUE(run("emit_to", {{"target", {{"kind", "Window"}, {"label", "main"}}}, {"event", "e"}, {"payload", "p"}}));
  EXPECT_EQ(host_.scripts_of("main"), std::vector<std::string>{delivery_script("e", "\"p\"", {window.get<uint32_t>()})});
}

// Event names with a space or a quote are refused for every command, and bad or missing keys give
// their own messages. Each answer is checked only by prefix, and no script is evaluated for any of
// them.
TEST_F(EventModuleTest, ArgumentErrors) {
  const std::string rule = "Event name must include only alphanumeric characters, `-`, `/`, `:` and `_`.";
  struct Case {
    const char* command;
    Json payload;
    std::string error;  // a prefix of the answer
  };
  for (const Case& c : std::vector<Case>{
           {"listen", {{"event", "a b"}, {"target", {{"kind", "Any"}}}, {"handler", 1}},
            "invalid args `event` for command `listen`: " + rule},
           {"listen", {{"event", "a'b"}, {"target", {{"kind", "Any"}}}, {"handler", 1}},
            "invalid args `event` for command `listen`: " + rule},
           {"emit", {{"event", "a\"b"}}, "invalid args `event` for command `emit`: " + rule},
           {"unlisten", {{"event", "x y"}, {"eventId", 1}}, "invalid args `event` for command `unlisten`: " + rule},
           {"listen", {{"event", "e"}, {"target", {{"kind", "Nope"}}}, {"handler", 1}},
            "invalid args `target` for command `listen`: unknown variant `Nope`"},
           {"listen", {{"event", "e"}, {"handler", 1}}, "command listen missing required key target"},
           {"listen", {{"event", "e"}, {"target", {{"kind", "Any"}}}, {"handler", -1}},
            "invalid args `handler` for command `listen`: "},
           {"listen", {{"event", 5}, {"target", {{"kind", "Any"}}}, {"handler", 1}},
            "invalid args `event` for command `listen`: "},
           {"unlisten", {{"event", "e"}}, "command unlisten missing required key eventId"},
           {"emit_to", {{"event", "e"}}, "command emit_to missing required key target"},
       }) {
    host_.clear_scripts();
    auto answer = run(c.command, c.payload);
    ASSERT_FALSE(answer) << c.command << " " << c.payload.dump();
    EXPECT_EQ(answer.error_message().rfind(c.error, 0), 0u) << answer.error_message();
    EXPECT_TRUE(host_.scripts().empty()) << "nothing is evaluated for a bad argument";
  }
}

}  // namespace
}  // namespace corvane
