/*
 * A modal Qt dialog that serves as a thin front for a VokTrainer. Every button, check box, list
 * click, key and mouse move becomes a call on the trainer through run. run then redraws the whole
 * dialog from the trainer's view with render. The trainer is attached only while showModal is
 * running, and it can also ask for a redraw through the changed handler. While render is setting
 * widgets, the m_rendering flag makes run drop incoming events, so widget updates cannot feed back
 * into the trainer.
 */
#include "app/ui/voktrain_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "app/ui/qt_ui.h"
#include "app/ui/translation.h"

namespace quib::ui {

namespace {

// Starting size in pixels. The width is only a minimum, while the height is fixed by the
// constructor.
constexpr int kWidth = 492;
constexpr int kHeight = 343;

// Builds one style-sheet declaration. For example, ("color", {255, 0, 0}) gives "color: rgb(255,
// 0, 0);".
QString colourSheet(const char* property, TrainerColour c) {
    return QString("%1: rgb(%2, %3, %4);").arg(property).arg(c.r).arg(c.g).arg(c.b);
}

QFont boldFont(int points) {
    QFont font;
    font.setBold(true);
    font.setPointSize(points);
    return font;
}

}  // namespace

// build must run before the size calls, because the size is set on the finished layout.
VokTrainDialog::VokTrainDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(" quIb  -  vocabTrain");
    setModal(true);
    build();
    setMinimumWidth(kWidth);
    setFixedHeight(kHeight);
    resize(kWidth, kHeight);
}

// Lays out four grid rows: the link combo with the counter, the two check boxes with the lesson
// label, the white panel with question, answer, choices and entry, and the button row.
void VokTrainDialog::build() {
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel("Set error link to:"), 0, 0);
    m_link = new QComboBox;
    m_link->setObjectName("cb_link");
    grid->addWidget(m_link, 0, 1, 1, 2);
    m_counter = new QLabel;
    m_counter->setObjectName("lbl_res");
    m_counter->setToolTip("Error  -  ready/count");
    m_counter->setFont(boldFont(10));
    m_counter->setAlignment(Qt::AlignCenter);
    grid->addWidget(m_counter, 0, 3);
    m_reverse = new QCheckBox(uiText("RE&VERSE"));
    m_write = new QCheckBox(uiText("&write test"));
    grid->addWidget(m_reverse, 1, 0);
    grid->addWidget(m_write, 1, 1);
    m_lesson = new QLabel;
    m_lesson->setObjectName("lbl_lektion");
    grid->addWidget(m_lesson, 1, 2, 1, 2);

    m_panel = new QWidget;
    m_panel->setObjectName("whitePanel");
    m_panel->setAutoFillBackground(true);
    // With mouse tracking on, moves without a pressed button also reach mouseMoveEvent and the
    // event filter.
    m_panel->setMouseTracking(true);
    auto* panel = new QGridLayout(m_panel);
    m_question = new QLabel;
    m_question->setObjectName("lbl_ask");
    m_question->setFont(boldFont(12));
    m_view = new QLabel;
    m_view->setObjectName("lbl_view");
    m_choices = new QListWidget;
    m_choices->setObjectName("lb_ask");
    m_choices->setMouseTracking(true);
    // Room for eight rows of 14 pixels plus 4 pixels of frame, which is 116 pixels.
    m_choices->setFixedHeight(8 * 14 + 4);
    m_choices->setStyleSheet("QListWidget::item { height: 14px; }");
    m_entry = new QLineEdit;
    m_entry->setObjectName("ed_ask");
    m_entry->setFont(boldFont(16));
    panel->addWidget(m_question, 0, 0);
    panel->addWidget(m_view, 1, 0);
    panel->addWidget(m_choices, 2, 0);
    panel->addWidget(m_entry, 3, 0);
    grid->addWidget(m_panel, 2, 0, 1, 4);

    m_forward = new QPushButton(">");
    m_enter = new QPushButton("ENTER");
    m_reset = new QPushButton(uiText("&Reset"));
    m_f1 = new QPushButton("F1");
    m_ok = new QPushButton("save links");
    m_cancel = new QPushButton("Cancel");
    // No button becomes the default just by getting focus. render alone chooses which button takes
    // Enter.
    for (QPushButton* b : {m_forward, m_enter, m_reset, m_f1, m_ok, m_cancel})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_forward, m_enter, m_reset, m_f1, m_ok, m_cancel})
        buttons->addWidget(b);
    grid->addLayout(buttons, 3, 0, 1, 4);
    setMouseTracking(true);
    // Mouse moves over the choice list's viewport and over the panel are caught in eventFilter.
    // Their children would otherwise receive these moves without the dialog seeing them.
    m_choices->viewport()->installEventFilter(this);
    m_panel->installEventFilter(this);

    // Each click is wrapped in run, so it is ignored when no trainer is attached and is followed
    // by a render.
    connect(m_forward, &QPushButton::clicked, this,
            [this] { run([](VokTrainer& t) { t.forwardClick(); }); });
    connect(m_enter, &QPushButton::clicked, this,
            [this] { run([](VokTrainer& t) { t.enterClick(); }); });
    connect(m_reset, &QPushButton::clicked, this,
            [this] { run([](VokTrainer& t) { t.resetClick(); }); });
    connect(m_f1, &QPushButton::clicked, this, [this] { run([](VokTrainer& t) { t.f1Click(); }); });
    connect(m_reverse, &QCheckBox::clicked, this,
            [this](bool on) { run([on](VokTrainer& t) { t.reverseClick(on); }); });
    connect(m_write, &QCheckBox::clicked, this,
            [this](bool on) { run([on](VokTrainer& t) { t.writeClick(on); }); });
    connect(m_choices, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = m_choices->row(item);
        run([row](VokTrainer& t) { t.choiceClick(row); });
    });
    connect(m_link, &QComboBox::activated, this,
            [this](int i) { run([i](VokTrainer& t) { t.linkChange(i); }); });
    // textEdited fires only for the user's own typing, never for setText, so render writing the
    // entry does not loop back. The entry is passed on without a render, so the caret stays where
    // it is.
    connect(m_entry, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_trainer) m_trainer->setEntry(toCore(text));
    });
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    // Cancel closes the dialog only if the trainer agrees. It calls QDialog::reject directly, so
    // the Esc question in reject is not asked as well.
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (m_trainer && m_trainer->cancelClick()) QDialog::reject();
    });
}

// The handlers are set before the first render and exec, and cleared after exec returns. After
// that, the trainer holds no callback into this dialog and m_trainer no longer points at a trainer
// the caller may destroy. The result is true only when save links accepted the dialog.
bool VokTrainDialog::showModal(VokTrainer& trainer) {
    m_trainer = &trainer;
    trainer.setChangedHandler([this] { render(); });
    trainer.setCursorSource([] {
        const QPoint p = QCursor::pos();
        return std::pair<int, int>(p.x(), p.y());
    });
    render();
    const bool saved = exec() == QDialog::Accepted;
    trainer.setChangedHandler(nullptr);
    trainer.setCursorSource(nullptr);
    m_trainer = nullptr;
    return saved;
}

// Does nothing without a trainer or during a render. Otherwise it passes the event on and then
// redraws, whether or not the trainer also calls its changed handler.
void VokTrainDialog::run(const std::function<void(VokTrainer&)>& event) {
    if (!m_trainer || m_rendering) return;
    event(*m_trainer);
    render();
}

// Copies every field of the trainer's view into the widgets, under the m_rendering guard.
void VokTrainDialog::render() {
    if (!m_trainer) return;
    m_rendering = true;
    const TrainerView& v = m_trainer->view();
    // The combo is rebuilt only when its size or its last entry differs from the targets. For
    // example, targets "a","b" over a combo that already holds "a","b" leave the combo untouched.
    if (m_link->count() != static_cast<int>(v.linkTargets.size()) ||
        (m_link->count() > 0 &&
         m_link->itemText(m_link->count() - 1) != fromCore(v.linkTargets.back()))) {
        m_link->clear();
        for (const std::string& target : v.linkTargets) m_link->addItem(fromCore(target));
    }
    m_link->setCurrentIndex(v.linkIndex);
    m_counter->setText(fromCore(v.counter));
    m_counter->setStyleSheet(colourSheet("color", v.counterColour));
    m_reverse->setChecked(v.reverse);
    m_reverse->setEnabled(v.reverseEnabled);
    m_write->setChecked(v.write);
    m_write->setEnabled(v.writeEnabled);
    m_lesson->setText(fromCore(v.lesson));
    m_question->setText(fromCore(v.question));
    m_question->setStyleSheet(colourSheet("color", v.stateColour));
    m_view->setText(fromCore(v.answerShown));
    m_panel->setStyleSheet("#whitePanel { background: white; }");
    m_choices->clear();
    for (const TrainerChoice& choice : v.choices) m_choices->addItem(fromCore(choice.text));
    m_choices->setCurrentRow(v.selectedChoice);
    // setStyleSheet replaces the whole sheet, so the item height from build is stated again next
    // to the colour.
    m_choices->setStyleSheet("QListWidget::item { height: 14px; } QListWidget { " +
                             colourSheet("color", v.choiceColour) + " }");
    m_choices->setVisible(v.choicesVisible);
    m_entry->setVisible(v.entryVisible);
    m_entry->setReadOnly(v.entryReadOnly);
    m_entry->setStyleSheet(colourSheet("color", v.stateColour));
    // Writes the text only when it differs, so typing is not disturbed by a reset caret.
    if (toCore(m_entry->text()) != v.entry) m_entry->setText(fromCore(v.entry));
    m_forward->setVisible(v.forwardVisible);
    m_forward->setText(fromCore(v.forwardCaption));
    // The default button follows visibility, so Enter presses whichever of > and ENTER is shown.
    m_forward->setDefault(v.forwardVisible);
    m_enter->setVisible(v.enterVisible);
    m_enter->setDefault(v.enterVisible);
    m_f1->setEnabled(v.f1Enabled);
    m_ok->setEnabled(v.saveEnabled);
    // The link combo keeps the focus while the user chooses.
    if (!m_link->hasFocus()) {
        QWidget* focus = v.focus == TrainerFocus::Entry   ? static_cast<QWidget*>(m_entry)
                         : v.focus == TrainerFocus::Reset ? m_reset
                                                          : m_forward;
        // Focus is moved only onto a visible widget, because a hidden one cannot take it.
        if (focus->isVisible()) focus->setFocus();
    }
    m_rendering = false;
}

// The F1 key goes to f1Key, which is a separate entry point from the F1 button's f1Click.
void VokTrainDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        run([](VokTrainer& t) { t.f1Key(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

// Esc asks first; the key is used up either way.
void VokTrainDialog::reject() {
    // Without an attached trainer the dialog closes at once.
    if (m_trainer && !m_trainer->escapeKey()) return;
    QDialog::reject();
}

// Moves over the dialog itself are reported before the normal handling.
void VokTrainDialog::mouseMoveEvent(QMouseEvent* event) {
    run([](VokTrainer& t) { t.windowMouseMove(); });
    QDialog::mouseMoveEvent(event);
}

// Over the choices, the global cursor position is passed on. Over the panel, only the fact of a
// move is. The event is always handed on afterwards, so the widgets still receive it.
bool VokTrainDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        if (watched == m_choices->viewport()) {
            const QPoint p = QCursor::pos();
            run([p](VokTrainer& t) { t.choicesMouseMove(p.x(), p.y()); });
        } else if (watched == m_panel) {
            run([](VokTrainer& t) { t.windowMouseMove(); });
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace quib::ui
