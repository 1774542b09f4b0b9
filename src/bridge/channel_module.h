#pragma once
// The command module "__PELLOR_CHANNEL__": the page fetches large channel
// messages with its one command, "fetch".
#include "bridge/channel_data_queue.h"
#include "bridge/command_module.h"

namespace corvane {

class ChannelModule final : public CommandModule {
 public:
  explicit ChannelModule(ChannelDataQueue& queue) : queue_(queue) {}

  std::string_view name() const override;
  bool has_command(std::string_view command) const override { return command == "fetch"; }
  void run(Invocation inv) override;

 private:
  ChannelDataQueue& queue_;
};

}  // namespace corvane
