#pragma once
// The vocabulary trainer's window " quIb  -  vocabTrain": it shows the trainer's view and
// passes every click, key and mouse move to it. Made once with the main window and kept, so
// its check boxes keep their state between lessons.
#include <QDialog>

#include "tools/vok_train_command.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace quib::ui {

class VokTrainDialog : public QDialog, public VokTrainWindow {
    Q_OBJECT
public:
    explicit VokTrainDialog(QWidget* parent);

    bool showModal(VokTrainer& trainer) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void build();
    void render();
    void run(const std::function<void(VokTrainer&)>& event);

    VokTrainer* m_trainer = nullptr;
    bool m_rendering = false;
    QComboBox* m_link;
    QLabel *m_counter, *m_lesson, *m_question, *m_view;
    QCheckBox *m_reverse, *m_write;
    QListWidget* m_choices;
    QLineEdit* m_entry;
    QPushButton *m_forward, *m_enter, *m_reset, *m_f1, *m_ok, *m_cancel;
    QWidget* m_panel;
};

}  // namespace quib::ui
