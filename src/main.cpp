// Program entry: the real context, the GTK application, and the shell's
// start-up. Command-line arguments are ignored.
#include <iostream>
#include <string>

#include "config/app_context.h"
#include "config/studio_service.h"
#include "platform/gtk/gtk_platform.h"
#include "shell/run_shell.h"
#include "util/url.h"

namespace {

// The pinned certificate is trusted for the studio host's name only.
std::string studio_host_name() {
  auto url = corvane::Url::parse("https://" + std::string(corvane::studio_host()) + "/");
  if (!url || !url->host()) return std::string(corvane::studio_host());
  return std::string(*url->host());
}

}  // namespace

int main() {
  corvane::StartupParts parts;
  parts.build_context = [] { return corvane::build_context(); };
  parts.create_application = [] {
    corvane::gtk::GtkPlatformOptions options;
    options.pinned_host = studio_host_name();
    options.pinned_certificate_pem = std::string(corvane::studio_pinned_certificate_pem());
    return corvane::gtk::create_gtk_platform(std::move(options));
  };
  return corvane::run_shell(parts, std::cerr);
}
