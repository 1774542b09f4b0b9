/*
 * Takes commands from two paths, the "ipc" scheme and posted script messages. Each becomes a
 * CommandRequest with a responder that answers over the same path, and both feed
 * dispatch_in_window. There decide_access picks an outcome, and only a module hand-over whose
 * module and command both exist reaches CommandModule::run, either inline or on the task runtime.
 * Scheme answers become HTTP responses with access-control headers, delivered on the web view's
 * main thread. Message answers become callback scripts evaluated in the page.
 */
#include "bridge/ipc_dispatcher.h"


#include "access/access_decision.h"
#include "bridge/callback_script.h"
#include "bridge/posted_message.h"
#include "bridge/scheme_request.h"

namespace corvane {

namespace {

Bytes to_bytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Both headers are set rather than added, so a second call still leaves one copy of each. Exposing
// the result header lets a page's cross-origin fetch read ok/error.
void add_access_control(HttpResponse& response) {
  response.headers.set("access-control-allow-origin", "*");
  response.headers.set("access-control-expose-headers", "Pellor-Response");
}

HttpResponse text_response(int status, std::string_view text) {
  HttpResponse response;
  response.status = status;
  response.headers.set("content-type", "text/plain");
  response.body = to_bytes(text);
  return response;
}

// The JSON text of an Err value; a value that cannot be serialised is
// replaced by its serialisation error, as a JSON string.
std::string error_json(const Json& error) {
  auto text = to_json_text(error);
  return text ? std::move(*text) : json_string_literal(text.error_message());
}

}  // namespace

IpcDispatcher::IpcDispatcher(const AccessAuthority& authority, const ShellConfig& config, std::string invoke_key,
                             ModuleRegistry modules, WebViewHost& host, TaskRuntime& runtime,
                             std::ostream& diagnostics)
    : authority_(authority),
      config_(config),
      invoke_key_(std::move(invoke_key)),
      modules_(std::move(modules)),
      host_(&host),
      runtime_(runtime),
      diagnostics_(diagnostics) {}

// The status stays 200 even for command errors, because the outcome travels in the result header.
// Raw bodies are passed through as bytes, and JSON bodies as their text.
HttpResponse scheme_answer(const CommandResponse& response) {
  HttpResponse http;
  http.status = 200;
  if (!response.ok) {
    http.headers.set("Pellor-Response", "error");
    http.headers.set("content-type", "application/json");
    http.body = to_bytes(error_json(response.error));
  } else if (response.body.kind == ResponseBody::Kind::Raw) {
    http.headers.set("Pellor-Response", "ok");
    http.headers.set("content-type", "application/octet-stream");
    http.body = response.body.raw;
  } else {
    http.headers.set("Pellor-Response", "ok");
    http.headers.set("content-type", "application/json");
    http.body = to_bytes(response.body.json);
  }
  return http;
}

// The message path carries two callback ids. Errors go to `error` with the error JSON. Successes
// go to `callback`, and raw bodies are sent as a JSON byte array because a script cannot carry
// bytes directly.
std::string script_answer(const CommandResponse& response, uint32_t callback, uint32_t error) {
  if (!response.ok) return callback_script(error, error_json(response.error));
  if (response.body.kind == ResponseBody::Kind::Raw) return callback_script(callback, json_byte_array(response.body.raw));
  return callback_script(callback, response.body.json);
}

void IpcDispatcher::serve_ipc_scheme(std::string_view webview_label, const HttpRequest& request,
                                     SchemeResponder respond) {
  // Used for answers made synchronously within this call, so it skips the main-thread check the
  // deferred responder does.
  auto answer_now = [&](HttpResponse response) {
    add_access_control(response);
    respond(std::move(response));
  };
  // A preflight gets a 200 with permissive allow-headers and no body, before any method or web
  // view check.
  if (request.method == "OPTIONS") {
    HttpResponse response;
    response.headers.set("access-control-allow-headers", "*");
    answer_now(std::move(response));
    return;
  }
  if (request.method != "POST") {
    answer_now(text_response(405, "only POST and OPTIONS are allowed"));
    return;
  }
  // A web view the host cannot map to a window gets a 500 instead of a dispatch, because the
  // access decision needs the window label.
  auto window_label = host_->window_label_of(webview_label);
  if (!window_label) {
    answer_now(text_response(500, "failed to acquire webview reference"));
    return;
  }
  auto parsed = parse_scheme_request(request);
  if (!parsed) {
    answer_now(text_response(500, parsed.error_message()));
    return;
  }
  // Answers may come from a runtime thread; the web view takes them on its own.
  WebViewHost* host = host_;
  CommandResponder responder([host, respond = std::move(respond)](CommandResponse response) {
    HttpResponse http = scheme_answer(response);
    add_access_control(http);
    // On the main thread the answer goes out directly. Otherwise a copy of respond is posted to
    // the main thread with the response moved into the task.
    if (host->on_main_thread()) {
      respond(std::move(http));
      return;
    }
    host->post_to_main([respond, http = std::move(http)]() mutable { respond(std::move(http)); });
  });
  dispatch_in_window(webview_label, std::move(*window_label), std::move(*parsed), std::move(responder));
}

// An unknown web view or an unparsable frame URL is dropped without any answer. Only a malformed
// message body is reported, as a console.error in the page.
void IpcDispatcher::handle_posted_message(std::string_view webview_label, std::string_view frame_url,
                                          std::string_view text) {
  auto window_label = host_->window_label_of(webview_label);
  if (!window_label) return;
  auto message = parse_posted_message(text);
  if (!message) {
    // No callback id can be trusted here; the page only sees the console line.
    (void)host_->evaluate_script(webview_label, "console.error(" + json_string_literal(message.error_message()) + ")");
    return;
  }
  auto origin = Url::parse(frame_url);
  if (!origin) return;

  // The headers and invoke key come from the posted message. The origin comes from the frame URL
  // the web view reports, not from the message.
  CommandRequest request;
  request.command = std::move(message->cmd);
  request.callback = message->callback;
  request.error = message->error;
  request.origin_url = std::move(*origin);
  request.payload.value = std::move(message->payload);
  request.headers = std::move(message->headers);
  request.invoke_key = std::move(message->invoke_key);

  WebViewHost* host = host_;
  // The label is copied into an owned string because the string_view argument need not outlive
  // this call, while the answer may come later.
  CommandResponder responder([host, label = std::string(webview_label), callback = request.callback,
                              error = request.error](CommandResponse response) {
    (void)host->evaluate_script(label, script_answer(response, callback, error));
  });
  dispatch_in_window(webview_label, std::move(*window_label), std::move(request), std::move(responder));
}

void IpcDispatcher::dispatch_command(std::string_view webview_label, CommandRequest request,
                                     CommandResponder responder) {
  auto window_label = host_->window_label_of(webview_label);
  if (!window_label) return;  // the web view closed: nobody left to answer
  dispatch_in_window(webview_label, std::move(*window_label), std::move(request), std::move(responder));
}

void IpcDispatcher::dispatch_in_window(std::string_view webview_label, std::string window_label,
                                       CommandRequest request, CommandResponder responder) {
  // The AccessRequest points at request.origin_url, so decide_access has to finish before request
  // is moved into the Invocation below.
  AccessRequest access{request.command, &request.origin_url, request.invoke_key, webview_label, window_label};
  AccessOutcome outcome = decide_access(authority_, config_, access, invoke_key_, diagnostics_);

  // A dropped outcome sends nothing through the responder at all.
  if (std::holds_alternative<AccessDropped>(outcome)) return;
  if (auto* refused = std::get_if<AccessRefused>(&outcome)) {
    responder.respond(CommandResponse::failure_text(refused->text));
    return;
  }
  if (auto* app = std::get_if<AppCommandHandOver>(&outcome)) {
    // The application registers no command handler of its own.
    responder.respond(CommandResponse::failure_text("Command " + app->command + " not found"));
    return;
  }
  auto& handover = std::get<ModuleHandOver>(outcome);
  // The module is looked up first, then the command within it. Each failure answers with its own
  // text, e.g. "plugin event not found".
  CommandModule* module = modules_.find(handover.module);
  if (!module) {
    responder.respond(CommandResponse::failure_text("plugin " + handover.module + " not found"));
    return;
  }
  if (!module->has_command(handover.command)) {
    responder.respond(CommandResponse::failure_text("Command " + handover.command + " not found"));
    return;
  }
  Invocation invocation(std::move(handover.command), std::string(webview_label), std::move(window_label),
                        std::move(request), std::move(handover.grants), std::move(responder), host_);
  // The responder is copied out before run consumes the invocation, so an exception from the
  // module can still be answered. Exceptions not derived from std::exception get the fixed text
  // "command failed".
  auto run = [module, invocation = std::move(invocation)]() mutable {
    CommandResponder responder = invocation.responder();
    try {
      module->run(std::move(invocation));
    } catch (const std::exception& e) {
      responder.respond(CommandResponse::failure_text(e.what()));
    } catch (...) {
      responder.respond(CommandResponse::failure_text("command failed"));
    }
  };
  // Modules that run on the web view thread are run synchronously on the calling thread. All other
  // modules are queued on the task runtime.
  if (module->runs_on_webview_thread()) {
    run();
    return;
  }
  runtime_.post(std::move(run));
}

}  // namespace corvane
