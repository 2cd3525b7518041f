#pragma once
#include <QPointer>
#include <functional>
#include <QProgressDialog>
#include <QWidget>

#include "platform/ui.h"

namespace quib::ui {

// The core's message boxes, questions, sounds and progress shown with real Qt dialogs.
// The parent widget must outlive this object.
class QtUi : public Ui {
public:
    explicit QtUi(QWidget* parent) : m_parent(parent) {}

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

    // Edit sounds sound only when the user switched them on.
    void setEditSounds(bool on) { m_editSounds = on; }

    // The user asked to stop what runs (closed the window, pressed Esc): progressCancelled()
    // is true from now until clearCancel(), and the handler (if set) hears of it at once.
    void requestCancel();
    void clearCancel() { m_cancelRequested = false; }
    void setCancelHandler(std::function<void()> handler) { m_cancelHandler = std::move(handler); }
    // The progress window now shown, or null; the only window that takes input while the
    // core lets the events run.
    QWidget* progressWindow() const { return m_progress; }

private:
    QWidget* m_parent;
    QPointer<QProgressDialog> m_progress;
    bool m_busy = false;
    bool m_editSounds = true;
    bool m_cancelRequested = false;
    std::function<void()> m_cancelHandler;
};

// Windows-1252 bytes of the core as a QString, and back.
QString fromCore(const std::string& text);
std::string toCore(const QString& text);

}  // namespace quib::ui
