// Feeds arbitrary requests to the two readers of page input: the "ipc"
// scheme request parser and the posted-message parser.
//
// Input layout: first line the request URL, then "Name: value" header lines,
// then an empty line and the body. The whole input is also a posted message.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "bridge/posted_message.h"
#include "bridge/scheme_request.h"
#include "util/json.h"

namespace {

corvane::HttpRequest split_request(std::string_view input) {
  corvane::HttpRequest request;
  request.method = "POST";
  size_t head_end = input.find("\n\n");
  std::string_view head = input.substr(0, head_end);
  if (head_end != std::string_view::npos) {
    std::string_view body = input.substr(head_end + 2);
    request.body.assign(body.begin(), body.end());
  }
  bool first = true;
  while (!head.empty()) {
    size_t eol = head.find('\n');
    std::string_view line = head.substr(0, eol);
    head = eol == std::string_view::npos ? std::string_view() : head.substr(eol + 1);
    if (first) {
      request.url = std::string(line);
      first = false;
      continue;
    }
    size_t colon = line.find(": ");
    if (colon == std::string_view::npos) continue;
    request.headers.add(std::string(line.substr(0, colon)), std::string(line.substr(colon + 2)));
  }
  return request;
}

// The command key and invoke key reach pages and scripts as JSON text, so a
// parsed request must always serialise.
void check_serialisable(const std::string& text) {
  if (!corvane::to_json_text(corvane::Json(text))) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);

  auto request = corvane::parse_scheme_request(split_request(input));
  if (request) check_serialisable(request->command);

  auto message = corvane::parse_posted_message(input);
  if (message) {
    for (const auto& [name, value] : message->headers.entries())
      if (name.empty()) std::abort();
  }
  return 0;
}
