/*
 * Parks response bodies under increasing ids until one take removes them; ids come from an atomic
 * counter and the map is guarded by the mutex.
 */
#include "bridge/channel_data_queue.h"

namespace corvane {

uint32_t ChannelDataQueue::put(ResponseBody body) {
  uint32_t id = next_id_.fetch_add(1);
  std::lock_guard lock(mutex_);
  // Replaces any body still parked under the same id.
  entries_.insert_or_assign(id, std::move(body));
  return id;
}

std::optional<ResponseBody> ChannelDataQueue::take(uint32_t data_id) {
  std::lock_guard lock(mutex_);
  auto it = entries_.find(data_id);
  if (it == entries_.end()) return std::nullopt;
  ResponseBody body = std::move(it->second);
  entries_.erase(it);
  return body;
}

}  // namespace corvane
