/*
 * Checks the scripts the shell registers in each webview. build_page_scripts returns four fixed
 * scripts and then each module script wrapped in its own immediately called function, all limited
 * to the main frame. The tests pin which script defines which marker, the order of parts in the
 * bundle, that every placeholder is filled, that labels arrive as JSON strings, and that the
 * invoke key appears once, inside the transport closure, which is rendered once per process.
 */
#include "bridge/page_scripts.h"

#include <gtest/gtest.h>

#include "bridge/invoke_key.h"

namespace corvane {
namespace {

// The four built-in module scripts in registration order, which brings the full set to eight.
std::vector<std::string> module_scripts() {
  return {path_module_script(), event_module_script(), window_module_script(), webview_module_script()};
}

std::vector<PageScript> build(std::string_view window_label = "main", std::string_view webview_label = "main") {
  auto scripts = build_page_scripts(window_label, webview_label, module_scripts());
  EXPECT_TRUE(scripts) << scripts.error_message();
  return scripts ? *scripts : std::vector<PageScript>{};
}

size_t count(std::string_view text, std::string_view part) {
  size_t n = 0;
  // Overlapping matches count too, because the search resumes one past each hit: "aa" occurs twice
  // in "aaa".
  for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
  return text;
}

// Which script defines what, in registration order.
TEST(PageScripts, OrderAndCount) {
  const auto scripts = build();
  ASSERT_EQ(scripts.size(), 8u);
  const std::pair<size_t, std::string_view> defines[] = {
      {0, "'isPellor'"},
      {1, "'postMessage'"},
      {2, "'metadata'"},
      {3, "'invoke'"},
      {4, "'path'"},
      {5, "'__PELLOR_EVENT_PLUGIN_INTERNALS__'"},
      {6, "'data-pellor-drag-region'"},
      {7, "'plugin:webview|print'"},
  };
  for (const auto& [index, marker] : defines) {
    // Each marker must appear only in the script at its index, so moving a definition to another
    // script fails here.
    for (size_t i = 0; i < scripts.size(); ++i)
      EXPECT_EQ(scripts[i].text.find(marker) != std::string::npos, i == index) << marker << " in script " << i;
  }
  for (const auto& script : scripts) EXPECT_TRUE(script.main_frame_only);
}

TEST(PageScripts, ModuleScriptsAreWrappedInOrder) {
  auto scripts = build_page_scripts("main", "main", {"first()", "second()"});
  ASSERT_TRUE(scripts);
  ASSERT_EQ(scripts->size(), 6u);
  EXPECT_EQ((*scripts)[4].text, "(function () { first() })();");
  EXPECT_EQ((*scripts)[5].text, "(function () { second() })();");
  // The shipped path module is wrapped the same way and sits at index 4.
  EXPECT_EQ(build()[4].text, "(function () { " + path_module_script() + " })();");
}

TEST(PageScripts, BundleHoldsItsPartsInOrder) {
  const std::string bundle = build()[3].text;
  EXPECT_TRUE(bundle.starts_with(";(function () {"));
  EXPECT_TRUE(trimmed(bundle).ends_with("})()"));
  const size_t pattern = bundle.find("'__PELLOR_PATTERN__'");
  const size_t ipc = bundle.find("'ipc'");
  const size_t core = bundle.find("'invoke'");
  // The dispatch function's name comes from kListenersFunctionName, in single quotes like the
  // other markers.
  const size_t dispatch = bundle.find(std::string("'") + std::string(kListenersFunctionName) + "'");
  ASSERT_NE(dispatch, std::string::npos);
  // A part that is not found reads as npos, the largest size_t, so it breaks these order checks.
  EXPECT_LT(pattern, ipc);
  EXPECT_LT(ipc, core);
  EXPECT_LT(core, dispatch);
}

TEST(PageScripts, PlaceholdersAreFilledWithTheConfiguredValues) {
  const auto scripts = build();
  // kPageOsName appears as a JSON string inside a JSON.parse literal, the form every JSON
  // placeholder takes.
  const std::string os = std::string("JSON.parse('\"") + std::string(kPageOsName) + "\"')";
  EXPECT_NE(scripts[3].text.find("const osName = " + os), std::string::npos);
  EXPECT_NE(scripts[3].text.find(R"(const protocolScheme = JSON.parse('"http"'))"), std::string::npos);
  EXPECT_NE(scripts[3].text.find(R"(deepFreeze(JSON.parse('{"pattern":"brownfield"}')))"), std::string::npos);
  EXPECT_NE(scripts[4].text.find(R"(sep: JSON.parse('"/"'), delimiter: JSON.parse('":"'))"), std::string::npos);
  EXPECT_NE(scripts[6].text.find("const osName = " + os), std::string::npos);
  EXPECT_NE(scripts[1].text.find("const processIpcMessage = function processIpcMessage(message)"),
            std::string::npos);
  EXPECT_NE(scripts[5].text.find("unregisterListener: function unregisterListener(event, eventId)"),
            std::string::npos);
  // No placeholder of either kind may survive rendering in any script.
  for (const auto& script : scripts) {
    EXPECT_EQ(script.text.find("__TEMPLATE_"), std::string::npos) << script.text;
    EXPECT_EQ(script.text.find("__RAW_"), std::string::npos) << script.text;
  }
  EXPECT_EQ(message_path_script().find("__RAW_"), std::string::npos);
}

TEST(PageScripts, LabelsAreJsonStrings) {
  const auto main = build()[2].text;
  EXPECT_NE(main.find(R"(currentWindow: { label: "main" })"), std::string::npos) << main;
  EXPECT_NE(main.find(R"(currentWebview: { label: "main" })"), std::string::npos) << main;

  // Non-ASCII letters, slash, colon and underscore pass through unchanged; only the double quote
  // is escaped, as JSON requires.
  const auto other = build("fenêtre/1:a_b", "a\"b")[2].text;
  EXPECT_NE(other.find(R"(currentWindow: { label: "fenêtre/1:a_b" })"), std::string::npos) << other;
  EXPECT_NE(other.find(R"(currentWebview: { label: "a\"b" })"), std::string::npos) << other;
}

TEST(PageScripts, InvokeKeyOnlyInsideTheTransportClosure) {
  const auto& key = process_invoke_key();
  ASSERT_TRUE(key);
  const auto scripts = build();
  const std::string& transport = scripts[1].text;

  // Exactly one occurrence, which is the definition itself.
  EXPECT_EQ(count(transport, *key), 1u);
  const std::string definition = "const __PELLOR_INVOKE_KEY__ = JSON.parse('\"" + *key + "\"')";
  const size_t defined_at = transport.find(definition);
  ASSERT_NE(defined_at, std::string::npos) << transport;
  // Inside the closure: the text is one function expression called at once,
  // and the constant is not made a property of anything.
  EXPECT_TRUE(transport.starts_with(";(function () {"));
  EXPECT_TRUE(trimmed(transport).ends_with("})()"));
  // The definition comes after the closure opens, so the constant is local to that function.
  EXPECT_GT(defined_at, transport.find("(function () {"));
  EXPECT_EQ(transport.find("'__PELLOR_INVOKE_KEY__'"), std::string::npos);
  EXPECT_EQ(transport.find(".__PELLOR_INVOKE_KEY__"), std::string::npos);

  // Index 1 is the transport script; no other script, and not the message path script, may hold
  // the key.
  for (size_t i = 0; i < scripts.size(); ++i) {
    if (i == 1) continue;
    EXPECT_EQ(scripts[i].text.find(*key), std::string::npos) << "script " << i;
  }
  EXPECT_EQ(message_path_script().find(*key), std::string::npos);
}

TEST(PageScripts, TransportIsRenderedOncePerProcess) {
  const auto& first = invoke_transport_script();
  ASSERT_TRUE(first);
  // Same address on each call: the rendered transport text is stored once.
  EXPECT_EQ(&invoke_transport_script(), &first);
  // Labels never reach the transport script, so windows with different labels get identical text.
  EXPECT_EQ(build("a", "a")[1].text, build("b", "c")[1].text);
  EXPECT_EQ(build()[1].text, *first);
}

}  // namespace
}  // namespace corvane
