/*
 * Builds the JavaScript text the shell evaluates in a page. listen_script records a listener entry
 * in a window-level table. delivery_script hands an event and the chosen ids to the page's
 * dispatch function. Both put the event name between apostrophes without escaping and rely on
 * check_event_name's character rule.
 */
#include "bridge/event_scripts.h"

#include "bridge/page_scripts.h"

namespace corvane {

std::string listen_script(std::string_view event, uint32_t event_id, const ListenerTarget& target,
                          uint32_t handler_id) {
  const std::string table = "window['" + std::string(kListenersObjectName) + "']";
  const std::string name = "'" + std::string(event) + "'";
  std::string script;
  script += "(function () {\n";
  script += "  if (!('" + std::string(kListenersObjectName) + "' in window)) {\n";
  script += "    Object.defineProperty(window, '" + std::string(kListenersObjectName) +
            "', { value: Object.create(null) });\n";
  script += "  }\n";
  script += "  if (!(" + name + " in " + table + ")) {\n";
  script += "    Object.defineProperty(" + table + ", " + name + ", { value: Object.create(null) });\n";
  script += "  }\n";
  // Only the listener entry is made configurable. The table and the per-event objects use
  // defineProperty defaults, so they are neither writable nor configurable. For example, event id
  // 7 with handler 3 gives key '7' holding {target, handlerId: 3}.
  script += "  Object.defineProperty(" + table + "[" + name + "], '" + std::to_string(event_id) +
            "', { value: { target: " + listener_target_json(target) + ", handlerId: " + std::to_string(handler_id) +
            " }, configurable: true });\n";
  script += "})()";
  return script;
}

std::string delivery_script(std::string_view event, std::string_view payload_json,
                            const std::vector<uint32_t>& event_ids) {
  // The ids form a JSON array literal: {4, 9} gives "[4,9]", and no ids gives "[]".
  std::string ids = "[";
  for (size_t i = 0; i < event_ids.size(); ++i) {
    if (i) ids += ',';
    ids += std::to_string(event_ids[i]);
  }
  ids += ']';
  std::string script = "(function () { const fn = window['";
  script += kListenersFunctionName;
  // The fn && test makes the script do nothing when the page has no dispatch function defined.
  script += "']; fn && fn({event: '";
  script += event;
  script += "', payload: ";
  script += payload_json;
  script += "}, ";
  script += ids;
  script += ") })()";
  return script;
}

}  // namespace corvane
