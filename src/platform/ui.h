#pragma once
#include <string>

#include "util/message_sink.h"

namespace quib {

enum class Buttons { YesNo, OkCancel, YesNoCancel };
enum class Answer { Yes, No, Ok, Cancel };

// Kinds of sound an operation may ask for. The edit sounds (Edit .. MarkOrFlag) sound only
// when the user switched them on; Warning is the system's warning sound.
enum class Sound { Warning = 0, Edit = 1, NewItem = 2, Delete = 3, CopyOrSave = 4, MarkOrFlag = 5 };

// What the core asks of the user's screen. Texts are Windows-1252. All calls come from the
// thread that owns the window; none may be made from a worker thread.
class Ui : public MessageSink {
public:
    // A modal message box with a fixed text and an OK button, titled `caption` (the
    // program's name when empty).
    virtual void message(const std::string& text, const std::string& caption) = 0;
    void message(const std::string& text) override { message(text, {}); }
    // A modal question. `defaultAnswer` is the button that Enter presses.
    virtual Answer ask(const std::string& text, const std::string& caption, Buttons buttons,
                       Answer defaultAnswer) = 0;
    virtual void sound(Sound kind) = 0;
    virtual void setBusy(bool busy) = 0;

    // A progress window. Only one is shown at a time; progressEnd closes it.
    virtual void progressStart(const std::string& title, int maximum) = 0;
    virtual void progressSet(int position, const std::string& label) = 0;
    // True once the user closed the progress window or pressed its cancel button.
    virtual bool progressCancelled() = 0;
    virtual void progressEnd() = 0;

    // Lets the window repaint and take input during long loops.
    virtual void processEvents() = 0;

    void beep() { sound(Sound::Warning); }
};

}  // namespace quib
