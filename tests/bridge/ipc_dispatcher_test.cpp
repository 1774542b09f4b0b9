/*
 * Exercises IpcDispatcher over its two transports: ipc scheme requests answered with an
 * HttpResponse, and posted messages answered by scripts run in the page. The fixture builds a
 * dispatcher from a context for the app's domain, a FakeWebViewHost, a ManualRuntime, a
 * diagnostics stream and a scripted app module. Tests drain the runtime and then the host's posted
 * queue, so work scheduled on either side has finished before the answers are checked. Cases cover
 * method and header failures, access refusals, bytes and JSON answers, invoke key mismatches,
 * thread handling, and the built-in event and channel modules.
 */
#include "bridge/ipc_dispatcher.h"

#include <gtest/gtest.h>

#include <sstream>

#include "bridge/channel_module.h"
#include "bridge/event_module.h"
#include "config/app_context.h"
#include "fake_webview_host.h"
#include "scripted_module.h"

namespace corvane {
namespace {

using testing::FakeWebViewHost;
using testing::ManualRuntime;
using testing::ScriptedModule;

// Invoke key the dispatcher is built with; requests and messages must carry this exact text to be
// answered.
constexpr std::string_view kKey = "0123456789abcdefghij";

// Reads a response body as text, for comparing JSON and plain-text answers.
std::string body_text(const HttpResponse& response) { return std::string(response.body.begin(), response.body.end()); }

class DispatcherTest : public ::testing::Test {
 protected:
  // In the scripted app module, version answers a JSON string and name answers raw bytes that
  // include 255. Identifier fails with an error that contains an invalid UTF-8 byte.
  DispatcherTest() {
    ModuleRegistry modules;
    modules.add(std::make_unique<ScriptedModule>(
        "app", std::map<std::string, ScriptedModule::Command, std::less<>>{
                   {"version", [](const Invocation& inv) { inv.resolve("1.0.9"); }},
                   {"name", [](const Invocation& inv) { inv.resolve_bytes({1, 2, 255}); }},
                   {"identifier",
                    [](const Invocation& inv) { inv.respond(CommandResponse::failure(Json("bad \xFF utf-8"))); }},
               }));
    // The registry is moved into the dispatcher, so every dispatcher in these tests gets a freshly
    // built one.
    dispatcher_ = std::make_unique<IpcDispatcher>(*context_.access_authority, context_.config, std::string(kKey),
                                                  std::move(modules), host_, runtime_, diagnostics_);
  }

  // Builds a scheme request carrying the invoke key, the origin and callback ids 10 and 11 as
  // headers. command_path is the URL-encoded command, with %3A for the colon and %7C for the bar.
  HttpRequest post(std::string command_path, std::string key = std::string(kKey),
                   std::string origin = "https://studio.test") {
    HttpRequest request;
    request.method = "POST";
    request.url = "ipc://localhost/" + command_path;
    request.headers.add("Content-Type", "application/json");
    request.headers.add("Pellor-Invoke-Key", std::move(key));
    request.headers.add("Origin", std::move(origin));
    request.headers.add("Pellor-Callback", "10");
    request.headers.add("Pellor-Error", "11");
    return request;
  }

  // Serves a scheme request and runs everything it set off.
  std::vector<HttpResponse> serve(const HttpRequest& request, std::string_view webview = "main") {
    std::vector<HttpResponse> answers;
    // The responder only appends, so an empty vector means no answer was given.
    dispatcher_->serve_ipc_scheme(webview, request, [&answers](HttpResponse r) { answers.push_back(std::move(r)); });
    // The runtime is drained before the host queue because commands run on the runtime and post
    // their answers to the web view's thread.
    runtime_.run_all();
    host_.run_posted();
    return answers;
  }

  // Posted-message text uses callback 20 and error 21, distinct from the scheme headers' 10 and
  // 11, so each script shows which callback it called.
  static std::string message(std::string_view cmd, std::string_view key = kKey) {
    return Json{{"cmd", cmd}, {"callback", 20}, {"error", 21}, {"payload", Json::object()},
                {"__PELLOR_INVOKE_KEY__", key}}
        .dump();
  }

  // Posts a message and answers the scripts the page received.
  std::vector<std::string> post_message(const std::string& text, std::string_view frame = "https://studio.test/") {
    // Scripts from earlier messages are cleared so only this message's scripts are returned.
    host_.clear_scripts();
    dispatcher_->handle_posted_message("main", frame, text);
    runtime_.run_all();
    host_.run_posted();
    return host_.scripts_of("main");
  }

  // The scheme tests check these cross-origin headers on successes and failures alike.
  static void expect_access_headers(const HttpResponse& response) {
    EXPECT_EQ(response.headers.get("access-control-allow-origin"), "*");
    EXPECT_EQ(response.headers.get("access-control-expose-headers"), "Pellor-Response");
  }

  // build_context must succeed for the fixture to exist; its domain is the origin the refusal
  // cases compare against.
  AppContext context_ = build_context("studio.test").value();
  FakeWebViewHost host_;
  ManualRuntime runtime_;
  std::ostringstream diagnostics_;
  // Held by pointer because some tests replace it, and it is built in the constructor body after
  // the other members exist.
  std::unique_ptr<IpcDispatcher> dispatcher_;
};

TEST_F(DispatcherTest, OptionsAnswersWithTheAllowedHeaders) {
  HttpRequest request;
  request.method = "OPTIONS";
  // OPTIONS needs no other headers and gets an empty 200 that allows any request header.
  request.url = "ipc://localhost/plugin%3Aapp%7Cversion";
  auto answers = serve(request);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].status, 200);
  EXPECT_EQ(answers[0].headers.get("access-control-allow-headers"), "*");
  EXPECT_TRUE(answers[0].body.empty());
  expect_access_headers(answers[0]);
}

TEST_F(DispatcherTest, SchemeFailuresAnswerPlainText) {
  struct Case {
    const char* what;
    HttpRequest request;
    std::string webview;
    int status;
    std::string body;
  };
  // GET differs from a valid POST only in its method, and no_key has no headers at all. The invoke
  // key is the first header reported missing.
  HttpRequest get = post("plugin%3Aapp%7Cversion");
  get.method = "GET";
  HttpRequest no_key = post("plugin%3Aapp%7Cversion");
  no_key.headers = HttpHeaders{};
  for (const Case& c : std::vector<Case>{
           {"GET", get, "main", 405, "only POST and OPTIONS are allowed"},
           {"unknown web view", post("plugin%3Aapp%7Cversion"), "other", 500, "failed to acquire webview reference"},
           {"no headers", no_key, "main", 500, "missing Pellor-Invoke-Key header"},
       }) {
    // These failures are answered as plain text with the status shown, before any command runs.
    auto answers = serve(c.request, c.webview);
    ASSERT_EQ(answers.size(), 1u) << c.what;
    EXPECT_EQ(answers[0].status, c.status) << c.what;
    EXPECT_EQ(answers[0].headers.get("content-type"), "text/plain") << c.what;
    EXPECT_EQ(body_text(answers[0]), c.body) << c.what;
    expect_access_headers(answers[0]);
  }
}

TEST_F(DispatcherTest, GrantedCommandRunsOnTheRuntimeAndAnswersOnTheMainThread) {
  std::vector<HttpResponse> answers;
  dispatcher_->serve_ipc_scheme("main", post("plugin%3Aapp%7Cversion"),
                                [&answers](HttpResponse r) { answers.push_back(std::move(r)); });
  // Serving only queues the command on the runtime; nothing is answered until the runtime runs it.
  EXPECT_EQ(runtime_.pending(), 1u);
  EXPECT_TRUE(answers.empty());
  runtime_.run_all();
  EXPECT_TRUE(answers.empty()) << "answers wait for the web view's thread";
  // The answer is posted to the host as a single task and delivered when that task runs.
  EXPECT_EQ(host_.run_posted(), 1u);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].status, 200);
  // Pellor-Response ok marks success, and the JSON body is the serialised resolved string.
  EXPECT_EQ(answers[0].headers.get("Pellor-Response"), "ok");
  EXPECT_EQ(answers[0].headers.get("content-type"), "application/json");
  EXPECT_EQ(body_text(answers[0]), "\"1.0.9\"");
  expect_access_headers(answers[0]);
}

// A module that runs where the request arrived answers on the spot when that
// is the web view's thread, and through the main-thread queue otherwise.
TEST_F(DispatcherTest, WebViewThreadModuleAnswersWithoutThreadHops) {
  // This module is flagged to run on the web view's thread, so it never goes through the runtime.
  ModuleRegistry modules;
  modules.add(std::make_unique<ScriptedModule>(
      "app",
      std::map<std::string, ScriptedModule::Command, std::less<>>{
          {"version", [](const Invocation& inv) { inv.resolve("1.0.9"); }}},
      /*on_webview_thread=*/true));
  IpcDispatcher dispatcher(*context_.access_authority, context_.config, std::string(kKey), std::move(modules), host_,
                           runtime_, diagnostics_);
  // When the host reports the main thread, the answer arrives during serve_ipc_scheme. Otherwise
  // it is posted and arrives only after run_posted.
  for (bool on_main : {true, false}) {
    host_.set_on_main_thread(on_main);
    std::vector<HttpResponse> answers;
    dispatcher.serve_ipc_scheme("main", post("plugin%3Aapp%7Cversion"),
                                [&answers](HttpResponse r) { answers.push_back(std::move(r)); });
    EXPECT_EQ(runtime_.pending(), 0u) << "never queued on the runtime";
    if (!on_main) {
      EXPECT_TRUE(answers.empty()) << "off the web view's thread the answer waits for it";
      EXPECT_EQ(host_.run_posted(), 1u);
    }
    ASSERT_EQ(answers.size(), 1u) << "on main thread: " << on_main;
    EXPECT_EQ(body_text(answers[0]), "\"1.0.9\"");
    EXPECT_EQ(answers[0].headers.get("Pellor-Response"), "ok");
    expect_access_headers(answers[0]);
  }
}

TEST_F(DispatcherTest, BytesAnswersTravelOverBothPaths) {
  // Bytes resolve as an octet-stream body over the scheme, and as a JSON array of numbers over the
  // posted-message path.
  auto answers = serve(post("plugin%3Aapp%7Cname"));
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].headers.get("Pellor-Response"), "ok");
  EXPECT_EQ(answers[0].headers.get("content-type"), "application/octet-stream");
  EXPECT_EQ(answers[0].body, Bytes({1, 2, 255}));

  EXPECT_EQ(post_message(message("plugin:app|name")),
            std::vector<std::string>{"window.__PELLOR_INTERNALS__.runCallback(20, [1,2,255])"});
}

TEST_F(DispatcherTest, MessagePathAnswersJsonByScript) {
  // A posted message is answered by calling the page's runCallback with success id 20 and the
  // result as JSON.
  EXPECT_EQ(post_message(message("plugin:app|version")),
            std::vector<std::string>{"window.__PELLOR_INTERNALS__.runCallback(20, \"1.0.9\")"});
}

TEST_F(DispatcherTest, RefusalsReachTheFailureCallback) {
  struct Case {
    std::string command;
    std::string frame;
    std::string text;
  };
  // Each refusal calls error id 21 with its text as a JSON string. The cases are: an ungranted
  // command, an unknown plugin, a known plugin without that command, a bare name without a plugin
  // prefix, the app command from another origin or over http, and an extra bar segment. From
  // another origin even an unknown command reports ACL rather than not found.
  for (const Case& c : std::vector<Case>{
           {"plugin:window|close", "https://studio.test/", "Command plugin:window|close not allowed by ACL"},
           {"plugin:tray|new", "https://studio.test/", "plugin tray not found"},
           {"plugin:app|register_listener", "https://studio.test/", "Command register_listener not found"},
           {"hello", "https://studio.test/", "Command hello not found"},
           {"plugin:app|version", "https://elsewhere.test/", "Command plugin:app|version not allowed by ACL"},
           {"plugin:app|version", "http://studio.test/", "Command plugin:app|version not allowed by ACL"},
           {"hello", "https://elsewhere.test/", "Command hello not allowed by ACL"},
           {"plugin:app|version|x", "https://studio.test/", "Command plugin:app|version|x not allowed by ACL"},
       }) {
    EXPECT_EQ(post_message(message(c.command), c.frame),
              std::vector<std::string>{"window.__PELLOR_INTERNALS__.runCallback(21, " + Json(c.text).dump() + ")"})
        << c.command << " from " << c.frame;
  }
  // No refusal reaches the runtime.
  EXPECT_EQ(runtime_.pending(), 0u);
}

TEST_F(DispatcherTest, RefusalOverTheSchemeIsAnErrorResponse) {
  // A refusal over the scheme still has status 200; the failure is carried by Pellor-Response
  // error and a JSON string body.
  auto answers = serve(post("plugin%3Awindow%7Cclose"));
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].status, 200);
  EXPECT_EQ(answers[0].headers.get("Pellor-Response"), "error");
  EXPECT_EQ(answers[0].headers.get("content-type"), "application/json");
  EXPECT_EQ(body_text(answers[0]), "\"Command plugin:window|close not allowed by ACL\"");
}

TEST_F(DispatcherTest, WrongInvokeKeyIsNeverAnswered) {
  std::string wrong(kKey);
  // Changing only the last character keeps the length equal, so only the content differs.
  wrong.back() = 'X';
  // A wrong key gets no answer on either path and runs nothing. The diagnostics record the key
  // that was sent and never the expected one.
  EXPECT_TRUE(serve(post("plugin%3Aapp%7Cversion", wrong)).empty());
  EXPECT_TRUE(post_message(message("plugin:app|version", wrong)).empty());
  EXPECT_EQ(runtime_.pending(), 0u);
  EXPECT_NE(diagnostics_.str().find(wrong), std::string::npos);
  EXPECT_EQ(diagnostics_.str().find(std::string(kKey)), std::string::npos);
}

TEST_F(DispatcherTest, UnserialisableErrorIsReplacedByTheSerialisationError) {
  // Serialising the identifier error fails on its invalid UTF-8, so the error callback receives
  // the serialisation error text, which mentions UTF-8.
  auto scripts = post_message(message("plugin:app|identifier"));
  ASSERT_EQ(scripts.size(), 1u);
  EXPECT_EQ(scripts[0].rfind("window.__PELLOR_INTERNALS__.runCallback(21, \"", 0), 0u) << scripts[0];
  EXPECT_NE(scripts[0].find("UTF-8"), std::string::npos) << scripts[0];
}

TEST_F(DispatcherTest, MalformedPostedMessagesOnlyReachTheConsole) {
  // A message that is not valid JSON cannot name its callbacks, so the reader's error is logged to
  // the page console instead.
  auto scripts = post_message("{\"cmd\":");
  ASSERT_EQ(scripts.size(), 1u);
  EXPECT_EQ(scripts[0].rfind("console.error(\"", 0), 0u) << scripts[0];

  Json with_header = Json::parse(message("plugin:app|version"));
  // A header name containing a space fails the read the same way, and the header error text is
  // logged to the console.
  with_header["options"] = {{"headers", {{"Bad Name", "v"}}}};
  EXPECT_EQ(post_message(with_header.dump()),
            std::vector<std::string>{"console.error(\"invalid header `Bad Name` `v`\")"});
  EXPECT_EQ(runtime_.pending(), 0u);
}

TEST_F(DispatcherTest, PostedMessageForAMissingWebViewIsDropped) {
  // For a web view the host does not know, neither a malformed nor a valid message produces any
  // script.
  dispatcher_->handle_posted_message("other", "https://studio.test/", "not json");
  dispatcher_->handle_posted_message("other", "https://studio.test/", message("plugin:app|version"));
  runtime_.run_all();
  host_.run_posted();
  EXPECT_TRUE(host_.scripts().empty());
}

TEST_F(DispatcherTest, ModuleSeesTheRequestItsGrantsAndItsLabels) {
  // The Invocation is copied out of the command so its fields can be read after the runtime has
  // run it. The command never answers, so the responder does nothing.
  std::optional<Invocation> seen;
  ModuleRegistry modules;
  modules.add(std::make_unique<ScriptedModule>(
      "app", std::map<std::string, ScriptedModule::Command, std::less<>>{
                 {"version", [&seen](const Invocation& inv) { seen = inv; }}}));
  IpcDispatcher dispatcher(*context_.access_authority, context_.config, std::string(kKey), std::move(modules), host_,
                           runtime_, diagnostics_);
  dispatcher.serve_ipc_scheme("main", post("plugin%3Aapp%7Cversion"), [](HttpResponse) {});
  runtime_.run_all();
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->command_name(), "version");
  EXPECT_EQ(seen->webview_label(), "main");
  EXPECT_EQ(seen->window_label(), "main");
  EXPECT_EQ(seen->request().callback, 10u);
  // The POST has a JSON content type but no body, and an empty JSON body reads as an empty object.
  EXPECT_EQ(seen->request().payload.json(), Json::object()) << "an empty JSON body is an empty object";
  // The main web view on the app's origin is granted the app command, so the grants are non-empty.
  EXPECT_FALSE(seen->grants().empty());
}

// The built-in event and channel modules behind the real access tables.
TEST_F(DispatcherTest, EventAndChannelModulesAnswerThroughTheTransport) {
  // Real event and channel modules replace the scripted one, behind the same access tables.
  PageListenerRegistry listeners(host_);
  ChannelDataQueue queue;
  ModuleRegistry modules;
  modules.add(std::make_unique<EventModule>(listeners));
  modules.add(std::make_unique<ChannelModule>(queue));
  dispatcher_ = std::make_unique<IpcDispatcher>(*context_.access_authority, context_.config, std::string(kKey),
                                                std::move(modules), host_, runtime_, diagnostics_);

  Json listen = Json::parse(message("plugin:event|listen"));
  // Listening produces two scripts: one that registers handler 77 in the page, then the success
  // callback with event id 0.
  listen["payload"] = {{"event", "pellor://resize"}, {"target", {{"kind", "WebviewWindow"}, {"label", "main"}}},
                       {"handler", 77}};
  auto scripts = post_message(listen.dump());
  ASSERT_EQ(scripts.size(), 2u);
  EXPECT_NE(scripts[0].find("handlerId: 77"), std::string::npos) << scripts[0];
  EXPECT_EQ(scripts[1], "window.__PELLOR_INTERNALS__.runCallback(20, 0)");

  Json unlisten = Json::parse(message("plugin:event|unlisten"));
  // Unlistening an id that was never issued still succeeds with null.
  unlisten["payload"] = {{"event", "pellor://resize"}, {"eventId", 12345}};
  EXPECT_EQ(post_message(unlisten.dump()), std::vector<std::string>{"window.__PELLOR_INTERNALS__.runCallback(20, null)"});

  // The fetch passes the gate even for remote content, which has no grants.
  uint32_t data_id = queue.put(ResponseBody::bytes({9, 8}));
  // The channel id header selects the queued data, so the first fetch returns its bytes.
  HttpRequest fetch = post("plugin%3A__PELLOR_CHANNEL__%7Cfetch", std::string(kKey), "https://elsewhere.test");
  fetch.headers.add("Pellor-Channel-Id", std::to_string(data_id));
  auto first = serve(fetch);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].headers.get("Pellor-Response"), "ok");
  EXPECT_EQ(first[0].body, Bytes({9, 8}));
  // Fetching the same id again answers data not found, so each queued item can be fetched only
  // once.
  auto second = serve(fetch);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(body_text(second[0]), "\"data not found\"");
}

}  // namespace
}  // namespace corvane
