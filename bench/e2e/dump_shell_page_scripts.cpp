// Prints the page scripts the shell registers in its main window's web view,
// built from the same module registry, as JSON:
//   {"message_path": text, "page_scripts": [text, ...]}
// The benchmark runs them in the bare program, so the engine's floor can be
// measured with and without the bridge's page-side work.
#include <iostream>

#include "bridge/channel_data_queue.h"
#include "bridge/channel_module.h"
#include "bridge/page_scripts.h"
#include "config/app_context.h"
#include "shell/command_modules.h"
#include "util/json.h"

namespace {

using namespace corvane;

// Nothing is ever evaluated: the registry only needs a host to exist.
class NoWebViews final : public WebViewHost {
 public:
  Status evaluate_script(std::string_view, std::string) override { return make_error("no web views"); }
  std::optional<std::string> window_label_of(std::string_view) const override { return std::nullopt; }
  void with_webview_labels(const std::function<void(const std::vector<std::string>&)>& fn) const override {
    fn({});
  }
  void post_to_main(std::function<void()>) override {}
};

}  // namespace

int main() {
  auto context = build_context();
  if (!context) {
    std::cerr << context.error_message() << '\n';
    return 1;
  }
  NoWebViews host;
  PageListenerRegistry listeners(host);
  ModuleRegistry modules;
  if (auto status = register_command_modules(modules, ModuleDependencies{*context, listeners}); !status) {
    std::cerr << status.error_message() << '\n';
    return 1;
  }
  ChannelDataQueue channel_data;
  modules.add(std::make_unique<ChannelModule>(channel_data));

  std::vector<std::string> module_scripts;
  for (const auto& module : modules.all())
    if (auto script = module->page_script()) module_scripts.push_back(std::move(*script));
  auto scripts = build_page_scripts("main", "main", module_scripts);
  if (!scripts) {
    std::cerr << scripts.error_message() << '\n';
    return 1;
  }
  Json out = {{"message_path", message_path_script()}, {"page_scripts", Json::array()}};
  for (const auto& script : *scripts) out["page_scripts"].push_back(script.text);
  std::cout << out.dump() << '\n';
  return 0;
}
