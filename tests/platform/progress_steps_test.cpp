#include "platform/progress_steps.h"

#include <gtest/gtest.h>

#include "platform/headless_ui.h"

namespace quib {
namespace {

TEST(ProgressSteps, a_step_takes_input_first_then_reports_a_cancel) {
    const struct {
        const char* name;
        int cancelAfter;         // progress steps until the cancel; -1: never
        int stepsBefore;         // progress shown before this step
        bool cancelDuringInput;  // the user cancels while the window takes input
        bool cancelled;
    } cases[] = {
        {"never cancelled", -1, 3, true, false},
        {"not cancelled yet", 2, 1, false, false},
        {"cancelled before the step", 2, 2, false, true},
        {"cancelled while the window took input", 2, 1, true, true},
    };
    for (const auto& c : cases) {
        HeadlessUi ui;
        ui.cancelProgressAfter(c.cancelAfter);
        ui.progressStart("steps", 10);
        for (int i = 0; i < c.stepsBefore; ++i) ui.progressSet(i, {});
        if (c.cancelDuringInput) ui.onProcessEvents = [&ui] { ui.progressSet(9, "cancel"); };
        EXPECT_EQ(stepCancelled(ui), c.cancelled) << c.name;
        EXPECT_EQ(ui.processEventsCalls(), 1) << c.name;
    }
}

}  // namespace
}  // namespace quib
