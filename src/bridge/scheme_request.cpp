/*
 * Turns an HTTP request from the ipc scheme into a CommandRequest. The command key comes from the
 * URL path. Then the content type, invoke key, origin and the two callback id headers are checked
 * in a fixed order, each failure with its own error text. Finally the body is read as raw bytes or
 * as JSON according to the content type, and all request headers are copied into the result.
 */
#include "bridge/scheme_request.h"

#include "bridge/decimal_u32.h"
#include "bridge/header_text.h"
#include "bridge/media_type.h"

namespace corvane {

namespace {

// The path of the request URL without its first character; the scheme,
// host, query and fragment are not part of the key.
std::string command_key_of(std::string_view url) {
  size_t start = 0;
  if (size_t scheme_end = url.find("://"); scheme_end != std::string_view::npos) {
    size_t authority = scheme_end + 3;
    start = url.find_first_of("/?#", authority);
    // A URL with no path, query or fragment after the host gives an empty key.
    if (start == std::string_view::npos) start = url.size();
  }
  size_t end = url.find_first_of("?#", start);
  if (end == std::string_view::npos) end = url.size();
  std::string_view path = url.substr(start, end - start);
  // Drops the leading "/"; a URL without "://" loses whatever its first character is.
  if (!path.empty()) path.remove_prefix(1);
  return percent_decode_lossy(path);
}

struct HeaderTexts {
  const char* missing;
  const char* not_text;
};

Result<std::string_view> required_header(const HttpHeaders& headers, std::string_view name,
                                         const HeaderTexts& texts) {
  HeaderText value = header_text(headers, name);
  switch (value.state) {
    // Missing and non-text values get separate error texts, chosen by the caller.
    case HeaderTextState::Missing: return make_error(texts.missing);
    case HeaderTextState::NotText: return make_error(texts.not_text);
    case HeaderTextState::Text: break;
  }
  return value.text;
}

Result<uint32_t> callback_id_header(const HttpHeaders& headers, std::string_view name, const HeaderTexts& texts,
                                    const char* not_numeric) {
  auto text = required_header(headers, name, texts);
  if (!text) return text.error();
  auto id = parse_decimal_u32(*text);
  // Any failure of parse_decimal_u32 is reported with the caller's not_numeric text.
  if (!id) return make_error(not_numeric);
  return *id;
}

}  // namespace

Result<CommandRequest> parse_scheme_request(const HttpRequest& http) {
  CommandRequest request;
  request.command = command_key_of(http.url);

  std::optional<MediaType> content_type;
  HeaderText content_type_text = header_text(http.headers, "Content-Type");
  // A Content-Type that is present but not text is treated like a missing one and defaults to
  // octet-stream.
  if (content_type_text.state == HeaderTextState::Text) {
    content_type = parse_media_type(content_type_text.text);
    // An unparsable content type fails before any other header is checked.
    if (!content_type) return make_error("unknown content type");
  } else {
    content_type = MediaType{"application", "octet-stream", false, "application/octet-stream"};
  }

  auto key = required_header(http.headers, "Pellor-Invoke-Key",
                             {"missing Pellor-Invoke-Key header", "Pellor invoke key header value must be a string"});
  if (!key) return key.error();
  request.invoke_key = std::string(*key);

  auto origin = required_header(http.headers, "Origin",
                                {"missing Origin header", "Origin header value must be a string"});
  if (!origin) return origin.error();
  auto origin_url = Url::parse(*origin);
  // The origin only has to parse as a URL; it is not compared with anything here.
  if (!origin_url) return make_error("Origin header is not a valid URL");
  request.origin_url = std::move(*origin_url);

  auto callback = callback_id_header(
      http.headers, "Pellor-Callback",
      {"missing Pellor-Callback header", "Pellor callback header value must be a string"},
      "Pellor callback header value must be a numeric string");
  if (!callback) return callback.error();
  request.callback = *callback;

  auto error = callback_id_header(http.headers, "Pellor-Error",
                                  {"missing Pellor-Error header", "Pellor error header value must be a string"},
                                  "Pellor error header value must be a numeric string");
  if (!error) return error.error();
  request.error = *error;

  if (content_type->is("application", "octet-stream")) {
    // Octet-stream bodies are kept as raw bytes.
    request.payload.value = http.body;
  } else if (content_type->is("application", "json")) {
    if (http.body.empty()) {
      // An empty JSON body becomes an empty object rather than a parse error.
      request.payload.value = Json::object();
    } else {
      auto parsed = parse_json(std::string_view(reinterpret_cast<const char*>(http.body.data()), http.body.size()));
      if (!parsed) return parsed.error();
      request.payload.value = std::move(*parsed);
    }
  } else {
    // Any other type, such as text/plain, is rejected only after all headers passed, and the
    // message includes the content type's text.
    return make_error("content type " + content_type->text + " is not implemented");
  }

  // All headers are copied, including those already read above.
  request.headers = http.headers;
  return request;
}

}  // namespace corvane
