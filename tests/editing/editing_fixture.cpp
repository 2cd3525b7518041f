#include "editing/editing_fixture.h"

namespace quib::test {

EditingTest::Window::Window(Ui& ui, LocalInstances& instances, const std::string& home)
    : txp1(Platform{ui, shell, clock, instances}) {
    shell.useHome(home);
    clock.set({2026, 12, 11, 9, 30, 0});
    txp1.setView(&view);
}

void EditingTest::TearDown() {
    m_window.reset();
}

void EditingTest::open(const std::vector<std::string>& lines, Ui* answers) {
    writeStore(storePath, lines);
    m_window = std::make_unique<Window>(answers ? *answers : ui, instances, home.path());
    ASSERT_EQ(core().start(storePath), StartResult::Run);
    loadAll(root());
    select(root());
}

}  // namespace quib::test
