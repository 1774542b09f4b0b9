#pragma once
// A command module: a named set of commands a page may run once access
// control has granted them, plus the hooks the web view consults.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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

 private:
  Result<Json> wrong_shape(std::string_view key, const std::string& reader_error) const;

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
  // Runs a command this module has. Called off the main thread, on the task
  // runtime; answer through inv (possibly later, from any thread).
  virtual void run(Invocation inv) = 0;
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

template <class T>
Result<T> Invocation::arg(std::string_view key) const {
  auto raw = required_arg(key);
  if (!raw) return raw.error();
  try {
    return raw->template get<T>();
  } catch (const Json::exception& e) {
    return wrong_shape(key, e.what()).error();
  }
}

template <class T>
Result<std::optional<T>> Invocation::opt_arg(std::string_view key) const {
  auto raw = optional_arg(key);
  if (!raw) return raw.error();
  if (!raw->has_value() || (*raw)->is_null()) return std::optional<T>{};
  try {
    return std::optional<T>((*raw)->template get<T>());
  } catch (const Json::exception& e) {
    return wrong_shape(key, e.what()).error();
  }
}

}  // namespace corvane
