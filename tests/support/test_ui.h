#pragma once
#include <gtest/gtest.h>

#include "platform/headless_ui.h"

namespace quib::test {

// A HeadlessUi that fails the running test on any question nobody queued an answer for,
// and on answers that were queued but never asked for.
class TestUi : public HeadlessUi {
public:
    TestUi();
    ~TestUi() override;
};

}  // namespace quib::test
