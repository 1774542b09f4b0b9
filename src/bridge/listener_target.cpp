/*
 * Converts listener targets to and from their JSON wire form through one table of kind names, so
 * the names written and the names accepted are the same. Parsing checks the object shape, then the
 * kind, then the label, and the label only for kinds that carry one.
 */
#include "bridge/listener_target.h"

#include <array>
#include <utility>

namespace corvane {

namespace {

using Kind = ListenerTarget::Kind;

// The entries follow the enum order, and the six of them cover every Kind.
constexpr std::array<std::pair<Kind, std::string_view>, 6> kKinds{{
    {Kind::Any, "Any"},
    {Kind::AnyLabel, "AnyLabel"},
    {Kind::App, "App"},
    {Kind::Window, "Window"},
    {Kind::Webview, "Webview"},
    {Kind::WebviewWindow, "WebviewWindow"},
}};

}  // namespace

std::string_view kind_name(Kind kind) {
  for (const auto& [k, name] : kKinds)
    if (k == kind) return name;
  // Not reached for the six listed kinds. Any other value is written as "Any".
  return "Any";
}

std::string listener_target_json(const ListenerTarget& target) {
  std::string text = "{\"kind\":\"";
  text += kind_name(target.kind);
  text += '"';
  // Any and App never write a label, even when the field is non-empty: an App target gives
  // {"kind":"App"}.
  if (target.has_label()) {
    text += ",\"label\":";
    text += json_string_literal(target.label);
  }
  text += '}';
  return text;
}

Result<ListenerTarget> parse_listener_target(const Json& value) {
  if (!value.is_object())
    return make_error(std::string("invalid type: ") + value.type_name() + ", expected a target object");
  auto kind_it = value.find("kind");
  if (kind_it == value.end()) return make_error("missing field `kind`");
  if (!kind_it->is_string())
    return make_error(std::string("invalid type for `kind`: ") + kind_it->type_name() + ", expected a string");
  const auto& kind_text = kind_it->get_ref<const std::string&>();

  ListenerTarget target;
  bool known = false;
  // Matching is exact and case-sensitive, so "window" is an unknown variant.
  for (const auto& [k, name] : kKinds)
    if (name == kind_text) {
      target.kind = k;
      known = true;
    }
  if (!known)
    return make_error("unknown variant `" + kind_text +
                      "`, expected one of `Any`, `AnyLabel`, `App`, `Window`, `Webview`, `WebviewWindow`");
  // Any and App return here. A "label" member on them is ignored, and the target keeps an empty
  // label.
  if (!target.has_label()) return target;

  auto label_it = value.find("label");
  if (label_it == value.end()) return make_error("missing field `label`");
  if (!label_it->is_string())
    return make_error(std::string("invalid type for `label`: ") + label_it->type_name() + ", expected a string");
  target.label = label_it->get<std::string>();
  return target;
}

}  // namespace corvane
