#pragma once
// "Keyboard: Fast": the display's key repeat at its shortest delay and highest speed while
// the option is on, the user's own rate back when it goes off. The rate found before is
// kept in the settings file, so a later session can still give it back.
#include <QObject>

#include "desktop/keyboard_repeat.h"

class QAction;

namespace quib {

struct Settings;

namespace ui {

class KeyboardFastOption : public QObject {
    Q_OBJECT
public:
    // `keyboard` is null where the program cannot reach the key repeat (no X11 display):
    // the entry is then shown switched off.
    KeyboardFastOption(QAction* action, const desktop::KeyboardRepeat* keyboard,
                       Settings& settings, QObject* parent);

    // The entry as the display stands: on when it repeats fast already; off and disabled
    // when the rate cannot be read, or when it is fast with no rate remembered to go back to.
    void apply();

private:
    void toggle(bool on);

    QAction* m_action;
    const desktop::KeyboardRepeat* m_keyboard;
    Settings& m_settings;
    // The exact timing found when this session switched the option on: the settings keep
    // only the coarse scale, which would give the user's rate back a step off.
    desktop::RepeatTiming m_timingBefore;
};

}  // namespace ui
}  // namespace quib
