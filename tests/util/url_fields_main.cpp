// Prints, for each case of a URL case table, the URL's fields the way the
// browser URL API names them, one JSON object per line; the differential test
// compares them against Node's URL.
#include <fstream>
#include <iostream>
#include <sstream>

#include "util/json.h"
#include "util/url.h"

namespace {

// Builds the field object the way the URL API reports it. An absent port, host, query or fragment
// becomes an empty string, and search and hash gain their ? or # only when non-empty.
corvane::Json fields_of(const corvane::Url& url) {
  // Example: port 8080 on hostname a.test gives host "a.test:8080", hostname "a.test" and port
  // "8080".
  const std::string port = url.port() ? std::to_string(*url.port()) : "";
  const std::string hostname(url.host().value_or(""));
  const auto query = url.query().value_or("");
  const auto fragment = url.fragment().value_or("");
  return corvane::Json{
      {"href", url.href()},
      {"protocol", std::string(url.scheme()) + ":"},
      {"username", std::string(url.username())},
      {"password", std::string(url.password())},
      {"host", port.empty() ? hostname : hostname + ":" + port},
      {"hostname", hostname},
      {"port", port},
      {"pathname", std::string(url.path())},
      {"search", query.empty() ? "" : "?" + std::string(query)},
      {"hash", fragment.empty() ? "" : "#" + std::string(fragment)},
      {"origin", url.origin()},
  };
}

}  // namespace

int main(int argc, char** argv) {
  // Exit status 2 means bad usage or an unreadable case file. Exit status 1 means a result could
  // not be serialised.
  if (argc != 2) {
    std::cerr << "usage: url_fields <cases.json>\n";
    return 2;
  }
  std::ifstream file(argv[1], std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  auto cases = corvane::parse_json(text.str());
  if (!cases || !cases->is_array()) {
    std::cerr << "cannot read " << argv[1] << "\n";
    return 2;
  }
  // Each output line echoes the input, and the base when one is given, so every line can be
  // matched to its case.
  for (const auto& entry : *cases) {
    const std::string input = entry.at("input").get<std::string>();
    corvane::Json line{{"input", input}};
    std::optional<corvane::Url> base;
    bool base_failed = false;
    if (entry.contains("base")) {
      line["base"] = entry["base"];
      auto parsed_base = corvane::Url::parse(entry["base"].get<std::string>());
      if (parsed_base) {
        base = *parsed_base;
      } else {
        base_failed = true;
      }
    }
    // A base that does not parse marks the case as failed without trying the input and without any
    // error text.
    if (base_failed) {
      line["failure"] = true;
    } else {
      // Passes a pointer to the parsed base, or null when the case has none.
      auto url = corvane::Url::parse(input, base ? &*base : nullptr);
      if (url) {
        line["fields"] = fields_of(*url);
      } else {
        line["failure"] = true;
        line["error"] = url.error_message();
      }
    }
    auto serialized = corvane::to_json_text(line);
    if (!serialized) {
      std::cerr << "cannot serialise the result for " << input << ": " << serialized.error_message() << "\n";
      return 1;
    }
    std::cout << *serialized << "\n";
  }
  return 0;
}
