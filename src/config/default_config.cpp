// The configuration as the product ships. Every value here is part of the
// build; nothing is read from files, the environment or the command line.
#include <string>
#include <utility>

#include "config/shell_config.h"
#include "config/studio_service.h"

namespace corvane {
namespace {

constexpr std::string_view kDesktopUserAgent =
    "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
    "Chrome/120.0.0.0 Safari/537.36";

Result<Url> parse_address(std::string_view what, const std::string& text) {
  auto url = Url::parse(text);
  if (!url) return make_error("invalid " + std::string(what) + " \"" + text + "\": " + url.error_message());
  return url;
}

WindowSettings main_window() {
  WindowSettings w;
  w.label = "main";
  w.create_at_start = true;
  w.start_url = AppPathUrl{"index.html"};
  w.user_agent = std::string(kDesktopUserAgent);
  w.title = "Corvane";
  w.width = 800.0;
  w.height = 600.0;
  // Every other field keeps the value its declaration gives, which is the
  // shipped value: no position, no size limits, resizable, decorated,
  // visible, focused, shadow, link preview, autofill and drag-and-drop on;
  // zoom shortcuts, full screen and transparency off.
  return w;
}

BundleSettings bundle() {
  BundleSettings b;
  b.active = true;
  b.targets = AllBundleKinds{};
  b.icon_files = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png", "icons/icon.icns",
                  "icons/icon.ico"};
  b.macos.minimum_system_version = "10.13";
  b.macos.hardened_runtime = true;
  b.macos.dmg.window_size = {660, 400};
  b.macos.dmg.app_position = {180, 170};
  b.macos.dmg.application_folder_position = {480, 170};
  b.ios.minimum_system_version = "14.0";
  b.android.min_sdk_version = 24;
  b.android.version_code = std::nullopt;
  b.android.auto_increment_version_code = false;
  return b;
}

}  // namespace

Result<ShellConfig> make_shell_config(std::string_view studio_host) {
  // Both addresses share the host; the frontend address keeps its query.
  const std::string dev_text = "https://" + std::string(studio_host) + "/";
  const std::string frontend_text = dev_text + "?v=3";
  auto dev_url = parse_address("development address", dev_text);
  if (!dev_url) return dev_url.error();
  auto frontend_url = parse_address("frontend address", frontend_text);
  if (!frontend_url) return frontend_url.error();

  ShellConfig config;
  config.product_name = "corvane-studio";
  config.version = "1.0.9";
  config.identifier = "com.corvane.studio";

  config.app.windows = {main_window()};
  config.app.security = SecuritySettings{};  // no CSP, brownfield, asset scheme off
  config.app.expose_global_api = false;
  config.app.allow_private_apis = false;
  config.app.tray_icon = std::nullopt;

  config.build.dev_server_url = std::move(dev_url).value();
  config.build.frontend_location = FrontendUrl{std::move(frontend_url).value()};

  config.bundle = bundle();
  return config;
}

Result<ShellConfig> make_shell_config() { return make_shell_config(studio_host()); }

}  // namespace corvane
