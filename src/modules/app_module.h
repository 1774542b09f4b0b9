#pragma once
// The "app" command module: what a page may ask about the application.
#include <string>

#include "bridge/command_module.h"
#include "config/product_info.h"

namespace corvane {

// The version of the shell itself, as pages see it.
inline constexpr std::string_view kShellVersion = "2.11.2";

class AppModule final : public CommandModule {
 public:
  AppModule(const ProductInfo& product, std::string identifier);

  std::string_view name() const override { return "app"; }
  bool has_command(std::string_view command) const override;
  void run(Invocation inv) override;
  // Constant answers: no reason to leave the thread the request came on.
  bool runs_on_webview_thread() const override { return true; }

 private:
  std::string version_;
  std::string name_;
  std::string identifier_;
};

}  // namespace corvane
