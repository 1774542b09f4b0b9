/*
 * Asks each registered module's navigation hook in turn; the loop stops at the first denial, so
 * later modules are not consulted.
 */
#include "shell/webview/navigation_decision.h"

#include "util/url.h"

namespace corvane {

bool navigation_allowed(const ModuleRegistry& modules, std::string_view webview_label, std::string_view address) {
  auto url = Url::parse(address);
  if (!url) return true;
  for (const auto& module : modules.all())
    if (!module->allow_navigation(webview_label, *url)) return false;
  return true;
}

}  // namespace corvane
