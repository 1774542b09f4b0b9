/*
 * Serves the four commands of the event module. run picks a handler by command name. Each handler
 * reads and validates its arguments from the invocation in a fixed order and rejects with the
 * first error it meets. Otherwise it hands the work to the shared PageListenerRegistry and
 * resolves the invocation. Event names always pass check_event_name before they reach the
 * registry, and targets are read from their wire form by parse_listener_target.
 */
#include "bridge/event_module.h"

#include "bridge/event_name.h"
#include "bridge/page_scripts.h"

namespace corvane {

namespace {

// Reads the "event" argument as a string. A missing or mistyped argument keeps the invocation's
// own error. A name that breaks the label rule becomes an argument error on "event".
Result<std::string> event_name_arg(const Invocation& inv) {
  auto name = inv.arg<std::string>("event");
  if (!name) return name.error();
  if (auto valid = check_event_name(*name); !valid) return inv.argument_error("event", valid.error_message());
  return name;
}

// Reads "target" as raw JSON and parses it. A parse failure becomes an argument error on "target"
// that carries the parser's text.
Result<ListenerTarget> target_arg(const Invocation& inv) {
  auto value = inv.required_arg("target");
  if (!value) return value.error();
  auto target = parse_listener_target(*value);
  if (!target) return inv.argument_error("target", target.error_message());
  return target;
}

}  // namespace

bool EventModule::has_command(std::string_view command) const {
  return command == "listen" || command == "unlisten" || command == "emit" || command == "emit_to";
}

std::optional<std::string> EventModule::page_script() const { return event_module_script(); }

// An unmatched name falls through without resolving or rejecting. The dispatcher checks
// has_command before it calls run.
void EventModule::run(Invocation inv) {
  const std::string& command = inv.command_name();
  if (command == "listen")
    listen(inv);
  else if (command == "unlisten")
    unlisten(inv);
  else if (command == "emit")
    emit(inv, false);
  else if (command == "emit_to")
    emit(inv, true);
}

void EventModule::listen(const Invocation& inv) {
  auto event = event_name_arg(inv);
  if (!event) return inv.reject(event.error_message());
  auto target = target_arg(inv);
  if (!target) return inv.reject(target.error_message());
  auto handler = inv.arg<uint32_t>("handler");
  if (!handler) return inv.reject(handler.error_message());

  // The listener is recorded under the calling web view's label. The id resolved here is what the
  // page later passes back as "eventId" to unlisten.
  auto id = listeners_.listen(inv.webview_label(), *event, *target, *handler);
  if (!id) return inv.reject(id.error_message());
  inv.resolve(*id);
}

void EventModule::unlisten(const Invocation& inv) {
  auto event = event_name_arg(inv);
  if (!event) return inv.reject(event.error_message());
  auto event_id = inv.arg<uint32_t>("eventId");
  if (!event_id) return inv.reject(event_id.error_message());
  // No target or web view label is involved: the event name and id alone select the entry. The
  // command resolves with null whatever the registry finds.
  listeners_.unlisten(*event, *event_id);
  inv.resolve(nullptr);
}

// With to_target, "target" is read before "event", so a bad target is the error reported even when
// the name is also bad. A missing payload becomes JSON null, and the registry's delivery status
// chooses between reject and a null resolve.
void EventModule::emit(const Invocation& inv, bool to_target) {
  std::optional<ListenerTarget> target;
  if (to_target) {
    auto parsed = target_arg(inv);
    if (!parsed) return inv.reject(parsed.error_message());
    target = std::move(*parsed);
  }
  auto event = event_name_arg(inv);
  if (!event) return inv.reject(event.error_message());
  auto payload = inv.optional_arg("payload");
  if (!payload) return inv.reject(payload.error_message());

  auto emitted = make_emitted_event(std::move(*event), payload->value_or(nullptr));
  if (!emitted) return inv.reject(emitted.error_message());
  Status delivered = target ? listeners_.emit_to_target(*target, *emitted) : listeners_.emit_all(*emitted);
  if (!delivered) return inv.reject(delivered.error_message());
  inv.resolve(nullptr);
}

}  // namespace corvane
