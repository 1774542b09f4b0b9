/*
 * Reads a WebKit custom-scheme request into an HttpRequest (method, URL, headers and whole body),
 * and answers it from an HttpResponse by wrapping the body in a memory stream with the status and
 * headers.
 */
#include "platform/gtk/scheme_messages.h"

#include <libsoup/soup.h>

namespace corvane::gtk {
namespace {

Bytes read_all(GInputStream* stream) {
  Bytes body;
  if (!stream) return body;
  uint8_t chunk[16384];
  for (;;) {
    // Blocking reads of up to 16 KiB each. A result of 0 (end) or -1 (error) stops the loop, so a
    // failed read leaves the body with whatever arrived before it.
    gssize n = g_input_stream_read(stream, chunk, sizeof chunk, nullptr, nullptr);
    if (n <= 0) break;
    body.insert(body.end(), chunk, chunk + n);
  }
  return body;
}

}  // namespace

HttpRequest read_scheme_request(WebKitURISchemeRequest* request) {
  HttpRequest out;
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  // A request without a method is treated as GET.
  out.method = method ? method : "GET";
  out.url = webkit_uri_scheme_request_get_uri(request);
  if (SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request)) {
    soup_message_headers_foreach(
        headers,
        [](const char* name, const char* value, gpointer data) {
          // The lambda captures nothing, so it fits the plain foreach callback. Each header entry
          // is added in the order libsoup gives it.
          static_cast<HttpHeaders*>(data)->add(name, value);
        },
        &out.headers);
  }
  GInputStream* body = webkit_uri_scheme_request_get_http_body(request);
  out.body = read_all(body);
  if (body) g_object_unref(body);
  return out;
}

void finish_scheme_request(WebKitURISchemeRequest* request, const HttpResponse& response) {
  GBytes* bytes = g_bytes_new(response.body.data(), response.body.size());
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* reply =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(response.body.size()));
  webkit_uri_scheme_response_set_status(reply, static_cast<guint>(response.status), nullptr);
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  // Content-Type travels in the header map: once headers are set, the engine
  // ignores a separately set content type.
  for (const auto& [name, value] : response.headers.entries())
    soup_message_headers_append(headers, name.c_str(), value.c_str());
  webkit_uri_scheme_response_set_http_headers(reply, headers);  // takes ownership
  webkit_uri_scheme_request_finish_with_response(request, reply);
  // These drop only this function's references: the response keeps the stream, and the stream
  // keeps the bytes.
  g_object_unref(reply);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

}  // namespace corvane::gtk
