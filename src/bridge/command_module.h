#pragma once
// A command module: a named set of commands a page may run once access
// control has granted them, plus the hooks the web view consults.
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "access/grant_entry.h"
#include "bridge/command.h"
#include "bridge/webview_host.h"

namespace corvane {

enum class PageLoadEvent { Started, Finished };

// One granted request handed to a module, with the means to answer it.
class Invocation {
 public:
  Invocation(std::string command_name, std::string webview_label, std::string window_label,
             CommandRequest request, std::vector<GrantEntry> grants, CommandResponder responder,
             WebViewHost* host)
      : command_name_(std::move(command_name)),
        webview_label_(std::move(webview_label)),
        window_label_(std::move(window_label)),
        request_(std::move(request)),
        grants_(std::move(grants)),
        responder_(std::move(responder)),
        host_(host) {}

  const std::string& command_name() const { return command_name_; }
  const std::string& webview_label() const { return webview_label_; }
  const std::string& window_label() const { return window_label_; }
  const CommandRequest& request() const { return request_; }
  const std::vector<GrantEntry>& grants() const { return grants_; }
  WebViewHost& host() const { return *host_; }

  // Named arguments from the JSON payload, under their camel-case keys.
  // Errors carry the transport's argument texts.
  Result<Json> required_arg(std::string_view key) const;
  Result<std::optional<Json>> optional_arg(std::string_view key) const;
  template <class T>
  Result<T> arg(std::string_view key) const;
  template <class T>
  Result<std::optional<T>> opt_arg(std::string_view key) const;

  void resolve(const Json& value) const;       // Ok(Json)
  void resolve_bytes(Bytes data) const;        // Ok(Raw)
  void reject(std::string text) const;         // Err(JSON string)
  void respond(CommandResponse response) const { responder_.respond(std::move(response)); }
  const CommandResponder& responder() const { return responder_; }

  // "invalid args `key` for command `name`: reason", for checks a module
  // makes beyond the value's JSON shape (an event name's characters, say).
  Error argument_error(std::string_view key, std::string_view reason) const;

 private:
  Result<Json> wrong_shape(std::string_view key, const std::string& reader_error) const;
  template <class T>
  Result<T> convert_arg(std::string_view key, const Json& value) const;

  std::string command_name_;
  std::string webview_label_;
  std::string window_label_;
  CommandRequest request_;
  std::vector<GrantEntry> grants_;
  CommandResponder responder_;
  WebViewHost* host_;
};

class CommandModule {
 public:
  virtual ~CommandModule() = default;
  virtual std::string_view name() const = 0;
  virtual bool has_command(std::string_view command) const = 0;
  // Runs a command this module has, on the task runtime unless the module
  // runs on the web view's thread; answer through inv (possibly later, from
  // any thread).
  virtual void run(Invocation inv) = 0;
  // Modules whose commands are quick and need nothing off the main thread run
  // them where the request arrived, saving two thread hops per command.
  virtual bool runs_on_webview_thread() const { return false; }
  // Script this module adds to every page (wrapped in its own closure).
  virtual std::optional<std::string> page_script() const { return std::nullopt; }
  // Navigation hook: false denies the navigation.
  virtual bool allow_navigation(std::string_view webview_label, const Url& url) { return true; }
  virtual void on_page_load(std::string_view webview_label, PageLoadEvent event, const Url& url) {}
};

// Modules in registration order; lookup by exact name.
class ModuleRegistry {
 public:
  void add(std::unique_ptr<CommandModule> module) { modules_.push_back(std::move(module)); }
  CommandModule* find(std::string_view name) const {
    for (const auto& m : modules_)
      if (m->name() == name) return m.get();
    return nullptr;
  }
  const std::vector<std::unique_ptr<CommandModule>>& all() const { return modules_; }

 private:
  std::vector<std::unique_ptr<CommandModule>> modules_;
};

// Integers must be whole numbers within T's range: the JSON library alone
// would wrap -1 into a u32 or truncate 1.5.
template <class T>
Result<T> Invocation::convert_arg(std::string_view key, const Json& value) const {
  if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
    if (!value.is_number_integer())
      return wrong_shape(key, std::string("expected an integer, found ") + value.type_name()).error();
    constexpr uint64_t max = uint64_t(std::numeric_limits<T>::max());
    bool in_range;
    if (value.is_number_unsigned()) {
      in_range = value.template get<uint64_t>() <= max;
    } else {
      const int64_t v = value.template get<int64_t>();
      in_range = v >= 0 ? uint64_t(v) <= max : std::is_signed_v<T> && v >= int64_t(std::numeric_limits<T>::min());
    }
    if (!in_range) return wrong_shape(key, "integer " + value.dump() + " out of range").error();
  }
  try {
    return value.template get<T>();
  } catch (const Json::exception& e) {
    return wrong_shape(key, e.what()).error();
  }
}

template <class T>
Result<T> Invocation::arg(std::string_view key) const {
  auto raw = required_arg(key);
  if (!raw) return raw.error();
  return convert_arg<T>(key, *raw);
}

template <class T>
Result<std::optional<T>> Invocation::opt_arg(std::string_view key) const {
  auto raw = optional_arg(key);
  if (!raw) return raw.error();
  if (!raw->has_value() || (*raw)->is_null()) return std::optional<T>{};
  auto value = convert_arg<T>(key, **raw);
  if (!value) return value.error();
  return std::optional<T>(std::move(*value));
}

}  // namespace corvane
