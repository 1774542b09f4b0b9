/*
 * Turns one command request into an outcome. It classifies the caller, checks the invoke key,
 * reads grants under the authority's lock, then gates on them and builds a module or application
 * hand-over.
 */
#include "access/access_decision.h"

#include <utility>

#include "access/access_authority.h"
#include "access/command_key.h"
#include "access/invoke_key_check.h"

namespace corvane {
namespace {

// "Command {} not allowed by ACL", built in one allocation.
std::string not_allowed_text(std::string_view command) {
  constexpr std::string_view head = "Command ", tail = " not allowed by ACL";
  std::string text;
  text.reserve(head.size() + command.size() + tail.size());
  text.append(head).append(command).append(tail);
  return text;
}

}  // namespace

AccessOutcome decide_access(const AccessAuthority& authority, const ShellConfig& config,
                            const AccessRequest& request, std::string_view expected_invoke_key,
                            std::ostream& diagnostics, const std::vector<std::string>& registered_schemes) {
  // A request without a caller address cannot be the application's own.
  const RequestOrigin origin = request.origin_url
                                   ? classify_origin(*request.origin_url, config, registered_schemes)
                                   : RequestOrigin::make_remote(Url{});

  // The key check comes before the lookup, so a wrong key never takes the lock and gets no answer
  // at all.
  if (!check_invoke_key(request.invoke_key, expected_invoke_key, diagnostics)) return AccessDropped{};

  std::vector<GrantEntry> grants;
  bool app_manifest_present = false;
  {
    auto held = authority.lock();
    grants = authority.lookup_grants(request.command, request.window_label, request.webview_label, origin);
    app_manifest_present = authority.app_manifest_present();
  }

  const CommandKeyParts key = split_command_key(request.command);
  // Grants are optional only for a local caller sending a non-module command while no app manifest
  // exists; such a request is handed over even when the lookup found nothing.
  const bool grants_required = key.is_module_command || !origin.local || app_manifest_present;
  // The channel fetch command passes the gate even with no grants.
  if (grants_required && grants.empty() && request.command != kChannelFetchCommand)
    return AccessRefused{not_allowed_text(request.command)};

  if (key.is_module_command)
    return ModuleHandOver{std::string(key.module), std::string(key.command), std::move(grants)};
  return AppCommandHandOver{std::string(request.command), std::move(grants)};
}

}  // namespace corvane
