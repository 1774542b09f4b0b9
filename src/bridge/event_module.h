/*
 * Holds a reference to a PageListenerRegistry that it does not own, shared by all three handlers.
 * The registry must therefore outlive the module.
 */
#pragma once
// The command module "event": listen, unlisten, emit and emit_to.
#include "bridge/command_module.h"
#include "bridge/page_listener_registry.h"

namespace corvane {

class EventModule final : public CommandModule {
 public:
  explicit EventModule(PageListenerRegistry& listeners) : listeners_(listeners) {}

  std::string_view name() const override { return "event"; }
  bool has_command(std::string_view command) const override;
  void run(Invocation inv) override;
  std::optional<std::string> page_script() const override;

 private:
  void listen(const Invocation& inv);
  void unlisten(const Invocation& inv);
  void emit(const Invocation& inv, bool to_target);

  PageListenerRegistry& listeners_;
};

}  // namespace corvane
