/*
 * Renders the page scripts from the compiled-in script texts by filling their placeholders through
 * TemplateValues and fill_template. The invoke transport carries the process invoke key and is
 * rendered once per process. The labels and the bundle are rendered again for every web view.
 * build_page_scripts puts the fixed scripts and then the module scripts into registration order.
 * It fails early when the key or the bundle could not be produced.
 */
#include "bridge/page_scripts.h"

#include "bridge/invoke_key.h"
#include "bridge/script_template.h"
#include "util/json.h"

// The script texts, compiled in from src/bridge/scripts/*.js.
namespace corvane::embedded {
extern const std::string_view message_path_js;
extern const std::string_view bridge_object_js;
extern const std::string_view invoke_transport_js;
extern const std::string_view process_ipc_message_js;
extern const std::string_view labels_js;
extern const std::string_view bundle_js;
extern const std::string_view pattern_js;
extern const std::string_view ipc_js;
extern const std::string_view core_js;
extern const std::string_view event_dispatch_js;
extern const std::string_view path_module_js;
extern const std::string_view event_module_js;
extern const std::string_view unregister_listener_js;
extern const std::string_view drag_regions_js;
extern const std::string_view print_js;
}  // namespace corvane::embedded

namespace corvane {
namespace {

namespace js = embedded;

// Values of this build's configuration: plain-http app scheme, brownfield
// pattern (so no isolation origin), no prototype freezing.
constexpr std::string_view kProtocolScheme = "http";
constexpr std::string_view kPattern = "brownfield";

Result<std::string> render_invoke_transport() {
  // The key comes from process_invoke_key; its failure is the only way this render fails.
  const auto& key = process_invoke_key();
  if (!key) return key.error();
  TemplateValues values;
  // Every command tries the scheme first on every OS this builds for, the
  // channel fetch included, so the transport needs neither the OS name nor
  // the channel-fetch command.
  values.set_string("invoke_key", *key)
      .set_raw("process_ipc_message_fn", std::string(js::process_ipc_message_js));
  // The message function text is inserted raw, so it becomes code in the transport script rather
  // than a string value.
  return fill_template(js::invoke_transport_js, values);
}

std::string render_labels(std::string_view window_label, std::string_view webview_label) {
  TemplateValues values;
  // Each label is written in JSON string form and inserted raw, so it appears as a plain string
  // literal rather than a JSON.parse call.
  values.set_raw("window_label", json_string_literal(window_label))
      .set_raw("webview_label", json_string_literal(webview_label));
  return fill_template(js::labels_js, values);
}

Result<std::string> render_bundle() {
  // One set of values serves all four inner templates; a template that lacks some of the names
  // simply leaves those values unused.
  TemplateValues values;
  values.set_string("os_name", kPageOsName).set_string("protocol_scheme", kProtocolScheme);
  // set_json fails only when the value cannot be serialised, and that error ends the render.
  if (auto set = values.set_json("pattern", Json{{"pattern", kPattern}}); !set) return set.error();

  TemplateValues parts;
  // freeze_prototype is given empty text, so its placeholder is removed from the bundle rather
  // than left in it.
  parts.set_raw("freeze_prototype", "")
      .set_raw("pattern_script", fill_template(js::pattern_js, values))
      .set_raw("ipc_script", fill_template(js::ipc_js, values))
      .set_raw("core_script", fill_template(js::core_js, values))
      .set_raw("event_initialization_script", fill_template(js::event_dispatch_js, values));
  // The inner scripts are filled first and then inserted raw; since fill_template scans once, any
  // unfilled placeholder inside them stays as it is.
  return fill_template(js::bundle_js, parts);
}

}  // namespace

std::string message_path_script() { return std::string(js::message_path_js); }

std::string path_module_script() {
  TemplateValues values;
  // The path module always gets "/" as separator and ":" as delimiter, whatever kPageOsName is.
  values.set_string("sep", "/").set_string("delimiter", ":");
  return fill_template(js::path_module_js, values);
}

std::string event_module_script() {
  TemplateValues values;
  values.set_raw("unregister_listener_function", std::string(js::unregister_listener_js));
  return fill_template(js::event_module_js, values);
}

std::string window_module_script(std::string_view os_name) {
  TemplateValues values;
  values.set_string("os_name", os_name);
  return fill_template(js::drag_regions_js, values);
}

std::string webview_module_script() { return std::string(js::print_js); }

const Result<std::string>& invoke_transport_script() {
  // As a function-local static it is rendered on the first call, and a failure is kept too, so
  // every later call returns the same error.
  static const Result<std::string> script = render_invoke_transport();
  return script;
}

Result<std::vector<PageScript>> build_page_scripts(std::string_view window_label,
                                                   std::string_view webview_label,
                                                   const std::vector<std::string>& module_scripts) {
  const auto& transport = invoke_transport_script();
  // Fails before any script is built when the transport or the bundle failed.
  if (!transport) return transport.error();
  auto bundle = render_bundle();
  if (!bundle) return bundle.error();

  std::vector<PageScript> scripts;
  // Four fixed scripts plus one per module script.
  scripts.reserve(4 + module_scripts.size());
  scripts.push_back({std::string(js::bridge_object_js), true});
  scripts.push_back({*transport, true});
  scripts.push_back({render_labels(window_label, webview_label), true});
  scripts.push_back({std::move(*bundle), true});
  // Each module script runs inside its own function, so its top-level declarations stay local to
  // that closure.
  for (const auto& text : module_scripts) scripts.push_back({"(function () { " + text + " })();", true});
  return scripts;
}

}  // namespace corvane
