// Prints the page scripts exactly as the shell registers them, as one JSON
// document, so the page-script tests run the real rendered text.
//
//   dump_page_scripts scripts [window-label [webview-label [drag-os-name]]]
//     {"invoke_key", "message_path", "page_scripts": [{"text", "main_frame_only"}]}
//     The built-in module scripts are passed in their registration order
//     (path, event, window, webview); drag-os-name renders the window
//     module's script for another OS.
//   dump_page_scripts literal   (stdin: a JSON array of values)
//     the JSON.parse literal of each value, as a JSON array of texts
#include <iostream>
#include <iterator>
#include <string>

#include "bridge/invoke_key.h"
#include "bridge/page_scripts.h"
#include "bridge/script_template.h"
#include "util/json.h"

namespace {

using namespace corvane;

int dump_scripts(int argc, char** argv) {
  const std::string window_label = argc > 2 ? argv[2] : "main";
  const std::string webview_label = argc > 3 ? argv[3] : window_label;
  const std::string drag_os = argc > 4 ? argv[4] : std::string(kPageOsName);

  auto scripts = build_page_scripts(
      window_label, webview_label,
      {path_module_script(), event_module_script(), window_module_script(drag_os), webview_module_script()});
  if (!scripts) {
    std::cerr << scripts.error_message() << '\n';
    return 1;
  }
  Json out = {{"invoke_key", *process_invoke_key()}, {"message_path", message_path_script()}};
  out["page_scripts"] = Json::array();
  for (const auto& script : *scripts)
    out["page_scripts"].push_back({{"text", script.text}, {"main_frame_only", script.main_frame_only}});
  std::cout << out.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
  return 0;
}

int dump_literals() {
  const std::string input{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  auto values = parse_json(input);
  if (!values || !values->is_array()) {
    std::cerr << "expected a JSON array on stdin\n";
    return 1;
  }
  Json out = Json::array();
  for (const auto& value : *values) {
    auto text = to_json_text(value);
    if (!text) {
      std::cerr << text.error_message() << '\n';
      return 1;
    }
    out.push_back(json_parse_literal(*text));
  }
  std::cout << out.dump() << '\n';
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "scripts") return dump_scripts(argc, argv);
  if (mode == "literal") return dump_literals();
  std::cerr << "usage: dump_page_scripts scripts [window [webview [drag-os]]] | literal < values.json\n";
  return 2;
}
