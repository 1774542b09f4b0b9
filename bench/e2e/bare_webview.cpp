// The engine's floor for the benchmark: a bare WebKitGTK window with the same
// web-view set-up as the shell (sandbox, persistent store, user agent,
// secure CORS-enabled "ipc" scheme, "ipc" message handler, pinned
// certificate) and a trivial echo on both transports, nothing else.
//
//   bare_webview URL CERT_PEM_PATH HOST [--two-argument-answer] [PAGE_SCRIPT_FILE...]
//
// The echo answers a posted message with a script calling the page with one
// JSON argument, a form the engine runs without compiling it. The shell's
// answers call runCallback with two arguments, which the engine compiles every
// time; --two-argument-answer adds a second argument to the echo's call so
// the cost of that form can be measured on its own.
//
// With page script files (the shell's own, dumped by dump_shell_page_scripts)
// the page runs the bridge's invoke against the same echo: posted messages
// are then answered the bridge's way, runCallback with the echoed payload.
#include <gtk/gtk.h>
#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include <string>

namespace {

constexpr char kUserAgent[] =
    "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0.0.0 "
    "Safari/537.36";

// The page's way to the message handler, as the shell gives it.
constexpr char kMessagePathScript[] =
    "Object.defineProperty(window, 'ipc', { value: Object.freeze({ postMessage: function (m) {"
    " window.webkit.messageHandlers.ipc.postMessage(m) } }) })";

// Scheme path: the request body comes straight back, answered at once.
void echo_scheme(WebKitURISchemeRequest* request, gpointer) {
  GInputStream* body = webkit_uri_scheme_request_get_http_body(request);
  GByteArray* bytes = g_byte_array_new();
  if (body) {
    guint8 chunk[8192];
    gssize n;
    while ((n = g_input_stream_read(body, chunk, sizeof chunk, nullptr, nullptr)) > 0) g_byte_array_append(bytes, chunk, n);
    g_object_unref(body);
  }
  gsize length = bytes->len;
  GBytes* data = g_byte_array_free_to_bytes(bytes);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(data);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, length);
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", "application/json");
  soup_message_headers_append(headers, "Pellor-Response", "ok");
  soup_message_headers_append(headers, "access-control-allow-origin", "*");
  soup_message_headers_append(headers, "access-control-expose-headers", "Pellor-Response");
  webkit_uri_scheme_response_set_status(response, 200, nullptr);
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(data);
}

bool bridge_scripts = false;
bool two_argument_answer = false;

// The bridge's answer: its success callback called with the echoed payload.
std::string bridge_reply(JSCValue* value, const gchar* text) {
  JSCValue* message = jsc_value_new_from_json(jsc_value_get_context(value), text);
  JSCValue* callback = jsc_value_object_get_property(message, "callback");
  JSCValue* payload = jsc_value_object_get_property(message, "payload");
  gchar* payload_json = jsc_value_to_json(payload, 0);
  std::string script = "window.__PELLOR_INTERNALS__.runCallback(" +
                       std::to_string(static_cast<guint32>(jsc_value_to_double(callback))) + ", " +
                       (payload_json ? payload_json : "null") + ")";
  g_free(payload_json);
  g_object_unref(payload);
  g_object_unref(callback);
  g_object_unref(message);
  return script;
}

// Message path: {"id": n, "payload": v} comes back as a script calling the
// page's reply function.
void echo_message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer view) {
  JSCValue* value = webkit_javascript_result_get_js_value(result);
  if (!jsc_value_is_string(value)) return;
  gchar* text = jsc_value_to_string(value);
  std::string script = bridge_scripts        ? bridge_reply(value, text)
                       : two_argument_answer ? std::string("window.__bareReply(") + text + ", 0)"
                                             : std::string("window.__bareReply(") + text + ")";
  g_free(text);
  webkit_web_view_evaluate_javascript(WEBKIT_WEB_VIEW(view), script.data(), static_cast<gssize>(script.size()),
                                      nullptr, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    g_printerr("usage: %s URL CERT_PEM_PATH HOST [--two-argument-answer] [PAGE_SCRIPT_FILE...]\n", argv[0]);
    return 2;
  }
  gtk_init(nullptr, nullptr);

  gchar* data_dir = g_build_filename(g_get_user_data_dir(), "corvane-bare-bench", nullptr);
  gchar* cache_dir = g_build_filename(g_get_user_cache_dir(), "corvane-bare-bench", nullptr);
  WebKitWebsiteDataManager* data =
      webkit_website_data_manager_new("base-data-directory", data_dir, "base-cache-directory", cache_dir, nullptr);
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(data);
  gchar* cookies = g_build_filename(data_dir, "cookies.sqlite", nullptr);
  webkit_cookie_manager_set_persistent_storage(webkit_web_context_get_cookie_manager(context), cookies,
                                               WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
  webkit_web_context_set_sandbox_enabled(context, TRUE);
  GError* error = nullptr;
  if (GTlsCertificate* certificate = g_tls_certificate_new_from_file(argv[2], &error)) {
    webkit_web_context_allow_tls_certificate_for_host(context, certificate, argv[3]);
    g_object_unref(certificate);
  } else {
    g_printerr("certificate: %s\n", error->message);
    return 2;
  }
  webkit_web_context_register_uri_scheme(context, "ipc", echo_scheme, nullptr, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, "ipc");
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, "ipc");

  WebKitUserContentManager* content = webkit_user_content_manager_new();
  WebKitUserScript* script = webkit_user_script_new(kMessagePathScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
  for (int i = 4; i < argc; ++i) {
    if (g_str_equal(argv[i], "--two-argument-answer")) {
      two_argument_answer = true;
      continue;
    }
    gchar* text = nullptr;
    if (!g_file_get_contents(argv[i], &text, nullptr, &error)) {
      g_printerr("page script: %s\n", error->message);
      return 2;
    }
    WebKitUserScript* page_script = webkit_user_script_new(text, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                           WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, page_script);
    webkit_user_script_unref(page_script);
    g_free(text);
    bridge_scripts = true;
  }

  WebKitSettings* settings = webkit_settings_new();
  webkit_settings_set_user_agent(settings, kUserAgent);
  webkit_settings_set_media_playback_requires_user_gesture(settings, FALSE);

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "Corvane");
  gtk_window_set_default_size(GTK_WINDOW(window), 800, 600);
  gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
  GtkWidget* view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager",
                                            content, "settings", settings, nullptr));
  g_signal_connect(content, "script-message-received::ipc", G_CALLBACK(echo_message), view);
  webkit_user_content_manager_register_script_message_handler(content, "ipc");
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_box_pack_start(GTK_BOX(box), view, TRUE, TRUE, 0);
  gtk_container_add(GTK_CONTAINER(window), box);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gtk_widget_show_all(window);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), argv[1]);
  gtk_main();
  return 0;
}
