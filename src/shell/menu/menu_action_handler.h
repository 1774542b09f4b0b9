#pragma once
// Receives the items the user chooses in a rendered menu.
#include "shell/menu/menu_model.h"

namespace corvane {

class MenuActionHandler {
 public:
  virtual ~MenuActionHandler() = default;
  virtual void on_menu_action(const MenuItem& item) = 0;
};

}  // namespace corvane
