/*
 * Checks drag_drop_emitted_event, which turns a platform drag event into the event name and JSON
 * payload sent to pages. Enter and drop carry paths and position, over carries only the position
 * and leave carries a null payload. Paths must be valid UTF-8.
 */
#include "shell/webview/drag_drop_events.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using Kind = platform::DragDropEvent::Kind;

platform::DragDropEvent drag(Kind kind, std::vector<std::string> paths, double x, double y) {
  return platform::DragDropEvent{kind, std::move(paths), x, y};
}

TEST(DragDropEvents, NamesAndPayloads) {
  struct Case {
    platform::DragDropEvent event;
    std::string name;
    std::string payload;
  };
  // Coordinates always print with a fractional part, so 3 becomes 3.0, and non-ASCII paths appear
  // as their UTF-8 text.
  const std::vector<Case> cases = {
      {drag(Kind::Enter, {"/home/a/b c.txt", "/tmp/\xc3\xa9t\xc3\xa9"}, 3, 73.5), "pellor://drag-enter",
       R"({"paths":["/home/a/b c.txt","/tmp/été"],"position":{"x":3.0,"y":73.5}})"},
      {drag(Kind::Enter, {}, 0, 0), "pellor://drag-enter", R"({"paths":[],"position":{"x":0.0,"y":0.0}})"},
      // Over never carries paths, even when the platform hands some.
      {drag(Kind::Over, {"/ignored"}, 404, 358), "pellor://drag-over", R"({"position":{"x":404.0,"y":358.0}})"},
      {drag(Kind::Drop, {"/x"}, 1.25, 2), "pellor://drag-drop", R"({"paths":["/x"],"position":{"x":1.25,"y":2.0}})"},
      {drag(Kind::Leave, {"/ignored"}, 9, 9), "pellor://drag-leave", "null"},
  };
  for (const auto& c : cases) {
    auto emitted = drag_drop_emitted_event(c.event);
    // The error text is streamed only so that a failure shows why the event was refused.
    ASSERT_TRUE(emitted) << c.name << ": " << emitted.error_message();
    EXPECT_EQ(emitted->name, c.name);
    EXPECT_EQ(emitted->payload_json, c.payload) << c.name;
  }
}

TEST(DragDropEvents, APathThatIsNotUtf8FailsTheEventsThatCarryPaths) {
  const std::string latin1 = "/tmp/caf\xe9.txt";
  for (Kind kind : {Kind::Enter, Kind::Drop}) {
    // One bad path among good ones is enough to fail the whole event.
    auto emitted = drag_drop_emitted_event(drag(kind, {"/fine", latin1}, 1, 1));
    ASSERT_FALSE(emitted);
    EXPECT_EQ(emitted.error_message(), "path contains invalid UTF-8 characters");
  }
  // Over and leave carry no paths, so they go through.
  EXPECT_TRUE(drag_drop_emitted_event(drag(Kind::Over, {latin1}, 1, 1)));
  EXPECT_TRUE(drag_drop_emitted_event(drag(Kind::Leave, {latin1}, 1, 1)));
}

}  // namespace
}  // namespace corvane
