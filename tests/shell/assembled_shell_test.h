#pragma once
// A shell assembled on the fake platform, for tests of what it does with its
// windows. The studio host is a test name; nothing is contacted.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "fake_platform.h"
#include "shell/shell.h"

namespace corvane::testing {

class AssembledShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto context = build_context("studio.test");
    ASSERT_TRUE(context) << context.error_message();
    shell_ = std::make_unique<Shell>(std::move(context).value(), app_, diagnostics_);
    ASSERT_TRUE(shell_->assemble());
  }

  FakeApplication app_;
  std::ostringstream diagnostics_;
  std::unique_ptr<Shell> shell_;
};

}  // namespace corvane::testing
