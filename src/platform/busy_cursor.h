#pragma once
// The busy cursor for as long as a scope runs.
#include "platform/ui.h"

namespace quib {

class BusyCursor {
public:
    explicit BusyCursor(Ui& ui) : m_ui(ui) { m_ui.setBusy(true); }
    ~BusyCursor() { m_ui.setBusy(false); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    Ui& m_ui;
};

}  // namespace quib
