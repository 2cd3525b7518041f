/*
 * Reports unqueued questions and never-used queued answers of the headless UI as failures of the
 * running test.
 */
#include "support/test_ui.h"

namespace quib::test {

TestUi::TestUi() {
    onUnexpected = [](const std::string& question) {
        ADD_FAILURE() << "unexpected question: " << question;
    };
}

TestUi::~TestUi() {
    EXPECT_EQ(pendingAnswers(), 0u) << "queued answers were never asked for";
}

}  // namespace quib::test
