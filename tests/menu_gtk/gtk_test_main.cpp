// GTK needs its display before any test runs.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!gtk_init_check(&argc, &argv)) {
    fprintf(stderr, "menu_gtk_tests: no X display (run under xvfb-run)\n");
    return 1;
  }
  return RUN_ALL_TESTS();
}
