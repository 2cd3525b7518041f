#pragma once
#include <QPointer>
#include <QProgressDialog>
#include <QWidget>

#include "platform/ui.h"

namespace quib::ui {

// The core's message boxes, questions, sounds and progress shown with real Qt dialogs.
// The parent widget must outlive this object.
class QtUi : public Ui {
public:
    explicit QtUi(QWidget* parent) : m_parent(parent) {}

    void message(const std::string& text) override;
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

private:
    QWidget* m_parent;
    QPointer<QProgressDialog> m_progress;
    bool m_busy = false;
    bool m_editSounds = true;
};

// Windows-1252 bytes of the core as a QString, and back.
QString fromCore(const std::string& text);
std::string toCore(const QString& text);

}  // namespace quib::ui
