#pragma once
// What a page listener or an emission is aimed at.
#include <string>
#include <string_view>

#include "util/json.h"
#include "util/result.h"

namespace corvane {

struct ListenerTarget {
  enum class Kind { Any, AnyLabel, App, Window, Webview, WebviewWindow };
  Kind kind = Kind::Any;
  std::string label;  // empty for Any and App

  static ListenerTarget any() { return {Kind::Any, {}}; }
  static ListenerTarget app() { return {Kind::App, {}}; }
  static ListenerTarget labelled(Kind kind, std::string label) { return {kind, std::move(label)}; }

  bool has_label() const { return kind != Kind::Any && kind != Kind::App; }

  friend auto operator<=>(const ListenerTarget&, const ListenerTarget&) = default;
};

std::string_view kind_name(ListenerTarget::Kind kind);

// The wire form {"kind": ..., "label": ...}: kind first, label where present.
std::string listener_target_json(const ListenerTarget& target);

// Reads the wire form; the error text says what is missing or of the wrong
// type. Members other than kind and label are ignored.
Result<ListenerTarget> parse_listener_target(const Json& value);

}  // namespace corvane
