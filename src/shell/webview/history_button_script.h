#pragma once
// The mouse's back and forward buttons over a web view: the native press or
// release never reaches the page; a synthetic "mousedown" or "mouseup" is
// dispatched at the element under the pointer instead, and a "mouseup" the
// page does not cancel goes back or forward in the page's history.
#include <cstdint>
#include <optional>
#include <string>

namespace corvane {

// Buttons counted from the primary button as 0: 3 is back, 4 is forward.
inline constexpr int kBackButton = 3;
inline constexpr int kForwardButton = 4;

struct HistoryButtonEvent {
  bool pressed = true;  // "mousedown"; false: "mouseup"
  int button = kBackButton;
  uint32_t buttons = 0;  // buttons held, bit n for button n
  int64_t x = 0;         // pointer in the web view, whole points
  int64_t y = 0;
  int64_t click_count = 1;
  bool ctrl = false;
  bool meta = false;
  bool shift = false;
  bool alt = false;
};

// The script that dispatches the event (and moves through history); nullopt
// for a button that is neither back nor forward.
std::optional<std::string> history_button_script(const HistoryButtonEvent& event);

}  // namespace corvane
