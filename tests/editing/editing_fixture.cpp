/*
 * Runs each editing test on a real main window core: open writes the store, starts the core with a
 * fixed clock, loads every level and selects Root.
 */
#include "editing/editing_fixture.h"

namespace quib::test {

void EditingTest::TearDown() {
    m_core.reset();
}

void EditingTest::open(const std::vector<std::string>& lines, Ui* answers) {
    writeStore(storePath, lines);
    m_core = std::make_unique<HeadlessCore>(instances, home.path(), answers ? answers : &ui);
    m_core->clock.set({2026, 12, 11, 9, 30, 0});
    m_core->txp1.setView(&m_view);
    ASSERT_EQ(core().start(storePath), StartResult::Run);
    loadAll(root());
    select(root());
}

}  // namespace quib::test
