#pragma once
// The signal handlers one object connected, so it can let go of all of them
// at once. An instance that is finalized first simply drops out.
#include <glib-object.h>

#include <list>

namespace corvane::gtk {

class SignalConnections {
 public:
  SignalConnections() = default;
  SignalConnections(const SignalConnections&) = delete;
  SignalConnections& operator=(const SignalConnections&) = delete;
  ~SignalConnections() { disconnect_all(); }

  void connect(gpointer instance, const char* signal, GCallback callback, gpointer data) {
    auto& entry = entries_.emplace_back(Entry{G_OBJECT(instance), 0});
    entry.id = g_signal_connect(instance, signal, callback, data);
    g_object_add_weak_pointer(entry.object, reinterpret_cast<gpointer*>(&entry.object));
  }

  void disconnect_all() {
    for (auto& entry : entries_) {
      if (!entry.object) continue;
      g_signal_handler_disconnect(entry.object, entry.id);
      g_object_remove_weak_pointer(entry.object, reinterpret_cast<gpointer*>(&entry.object));
    }
    entries_.clear();
  }

 private:
  struct Entry {
    GObject* object;
    gulong id;
  };
  std::list<Entry> entries_;  // stable addresses for the weak pointers
};

}  // namespace corvane::gtk
