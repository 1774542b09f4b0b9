#pragma once
// Channel messages too large for a script, parked until the page fetches them.
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>

#include "bridge/command.h"

namespace corvane {

class ChannelDataQueue {
 public:
  // Stores `body` under a fresh data id and answers that id.
  uint32_t put(ResponseBody body);
  // Removes and answers the body stored under `data_id`.
  std::optional<ResponseBody> take(uint32_t data_id);

 private:
  std::atomic<uint32_t> next_id_{0};
  std::mutex mutex_;
  std::map<uint32_t, ResponseBody> entries_;
};

}  // namespace corvane
