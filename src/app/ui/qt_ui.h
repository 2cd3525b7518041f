#pragma once
#include <QPointer>
#include <QProgressDialog>
#include <QWidget>
#include <functional>

#include "app/ui/translation.h"
#include "desktop/alsa_output.h"
#include "platform/ui.h"

namespace quib::ui {

// The core's message boxes, questions, sounds and progress shown with real Qt dialogs.
// The parent widget must outlive this object.
class QtUi : public Ui {
public:
    // `soundDevice` is the ALSA device of the sounds; tests name the silent "null".
    explicit QtUi(QWidget* parent, std::string soundDevice = "default")
        : m_parent(parent), m_output(std::move(soundDevice)) {}

    using Ui::message;
    void message(const std::string& text, const std::string& caption) override;
    Answer ask(const std::string& text, const std::string& caption, Buttons buttons,
               Answer defaultAnswer) override;
    void sound(Sound kind) override;
    void setBusy(bool busy) override;
    void progressStart(const std::string& title, int maximum) override;
    void progressSet(int position, const std::string& label) override;
    bool progressCancelled() override;
    void progressEnd() override;
    void processEvents() override;

    // The sound options of the settings file.
    struct SoundChoice {
        bool edit = true;           // edit sounds at all
        bool low = false;           // edit sounds 12 dB down
        bool smoothSystem = false;  // a soft tone for warnings and questions
    };
    void setSoundChoice(SoundChoice choice) { m_sounds = choice; }
    SoundChoice soundChoice() const { return m_sounds; }
    // Sounds handed to the sound device so far (a bell is not counted).
    int soundsPlayed() const { return m_output.played(); }

    // The user asked to stop what runs (closed the window, pressed Esc): progressCancelled()
    // is true from now until clearCancel(), and the handler (if set) hears of it at once.
    void requestCancel();
    void clearCancel() { m_cancelRequested = false; }
    void setCancelHandler(std::function<void()> handler) { m_cancelHandler = std::move(handler); }
    // The progress window now shown, or null; the only window that takes input while the
    // core lets the events run.
    QWidget* progressWindow() const { return m_progress; }

private:
    // The parent of a message box: the progress window while one is up, so that the box
    // shows above it and takes the clicks, else the main window.
    QWidget* boxParent();

    QWidget* m_parent;
    QPointer<QProgressDialog> m_progress;
    bool m_busy = false;
    SoundChoice m_sounds;
    desktop::AlsaOutput m_output;
    bool m_cancelRequested = false;
    std::function<void()> m_cancelHandler;
};

// Windows-1252 bytes of the core as a QString, and back.
QString fromCore(const std::string& text);
std::string toCore(const QString& text);
// A file name from Qt (a dialog, a drop) in the core's form, and back: the bytes the system
// spells it with, never the text rule.
std::string pathToCore(const QString& path);
QString pathFromCore(const std::string& path);

}  // namespace quib::ui
