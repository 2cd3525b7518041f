// The window's sounds follow the sound options: edit sounds only when switched on, the
// smooth tone in place of the bell only when chosen.
#include <gtest/gtest.h>

#include <QWidget>

#include "app/ui/qt_ui.h"

namespace quib {
namespace {

struct SoundCase {
    ui::QtUi::SoundChoice choice;
    Sound kind;
    bool toDevice;  // played on the sound device; otherwise silent or the bell
};

TEST(WindowSounds, each_option_decides_what_reaches_the_sound_device) {
    const SoundCase cases[] = {
        {{true, false, false}, Sound::Edit, true},
        {{true, true, false}, Sound::Delete, true},
        {{false, false, false}, Sound::NewItem, false},
        {{false, false, true}, Sound::MarkOrFlag, false},
        {{true, false, false}, Sound::Warning, false},  // the desktop's bell
        {{false, false, true}, Sound::Warning, true},   // the smooth tone
    };
    QWidget parent;
    for (const SoundCase& c : cases) {
        ui::QtUi window(&parent, "null");
        window.setSoundChoice(c.choice);
        window.sound(c.kind);
        EXPECT_EQ(window.soundsPlayed(), c.toDevice ? 1 : 0)
            << "kind " << int(c.kind) << " edit " << c.choice.edit << " smooth "
            << c.choice.smoothSystem;
    }
}

TEST(WindowSounds, without_a_sound_device_an_edit_sound_falls_back_to_the_bell) {
    QWidget parent;
    ui::QtUi window(&parent, "no_such_quib_device");
    window.sound(Sound::Edit);  // must neither block nor throw
    EXPECT_EQ(window.soundsPlayed(), 0);
}

}  // namespace
}  // namespace quib
