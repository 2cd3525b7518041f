// The colour pecker's window: layout, channel fields, info fields and buttons.
#include "app/ui/colour_pecker.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>

#include "app/ui/qt_ui.h"
#include "app/ui/translation.h"
#include "colours/pecker_rules.h"
#include "platform/desktop.h"
#include "platform/ui.h"
#include "util/scoped_flag.h"

namespace quib::ui {

namespace {

QColor qColour(const Rgb& c) {
    return QColor(c.red, c.green, c.blue);
}

// Colours a widget through a style sheet with #rrggbb names, e.g. red text on white gives
// "background-color: #ffffff; color: #ff0000;". Each call replaces the widget's whole sheet.
void paintLabel(QWidget* widget, const Rgb& background, const Rgb& text) {
    widget->setStyleSheet(QString("background-color: %1; color: %2;")
                              .arg(qColour(background).name(), qColour(text).name()));
}

}  // namespace

// Builds the grid in a fixed order: channel fields in row 0, info fields in rows 1 to 3, panels
// and magnifier in rows 4 and 5, buttons in row 6. installHints must run after the panels and info
// fields exist, since it maps those widgets into hint groups.
ColourPecker::ColourPecker(Ui& ui, Desktop* desktop, bool okMode, QWidget* parent)
    : QDialog(parent), m_ui(ui), m_desktop(desktop) {
    setWindowTitle(uiText("quIb  colorPecker"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setAutoFillBackground(true);
    // The background record starts from the palette's window colour, so background() and
    // nextBackground begin at the face the window first shows.
    m_background = {palette().color(QPalette::Window).red(),
                    palette().color(QPalette::Window).green(),
                    palette().color(QPalette::Window).blue()};
    auto* grid = new QGridLayout(this);
    buildFields(grid);
    buildPanels(grid);
    buildButtons(grid, okMode);
    installHints();
    // The default reader grabs the real screen; as a public std::function it can be replaced
    // before sampling.
    grabScreen = [](const QPoint& global) { return grabScreenPixels(global); };
    // Writes the starting white into the fields and info fields and paints the panels, which would
    // otherwise stay empty until the first edit.
    setColour(m_colour);
    // Taken before any resize, so resizeEvent appends its size text to the plain title, not to an
    // earlier size text.
    m_baseCaption = windowTitle();
    // The laid-out size becomes the floor the window cannot shrink below; resizeEvent measures its
    // "+w, +h" from it.
    setMinimumSize(sizeHint());
}

void ColourPecker::buildFields(QGridLayout* grid) {
    const char* const hints[] = {"RED", "GREEN", "BLUE"};
    const char* const colours[] = {"red", "green", "blue"};
    auto* row = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        auto* field = new QLineEdit(this);
        // Three characters hold 0 to 255; the width leaves room for four digits plus 12 pixels.
        field->setMaxLength(3);
        field->setFixedWidth(fontMetrics().horizontalAdvance("0000") + 12);
        field->setAccessibleName(hints[i]);
        field->setStyleSheet(QString("color: %1;").arg(colours[i]));
        field->installEventFilter(this);
        // Every text change, typed or set in code, reaches fieldsChanged, which ignores it while
        // m_updating is set.
        connect(field, &QLineEdit::textChanged, this, [this] { fieldsChanged(); });
        m_fields[static_cast<size_t>(i)] = field;
        row->addWidget(field);
    }
    row->addStretch();
    grid->addLayout(row, 0, 0, 1, 2);
    for (int i = 0; i < 3; ++i) {
        auto* info = new QLineEdit(this);
        // Read-only and frameless, the info fields read as labels yet still allow selecting and
        // copying through eventFilter.
        info->setReadOnly(true);
        info->setFrame(false);
        info->setToolTip(uiText("DClick = Copy"));
        info->installEventFilter(this);
        m_info[static_cast<size_t>(i)] = info;
        grid->addWidget(info, 1 + i, 0, 1, 2);
    }
}

void ColourPecker::buildButtons(QGridLayout* grid, bool okMode) {
    auto* row = new QHBoxLayout;
    auto* copy = new QPushButton(uiText("&copy"), this);
    copy->setDefault(true);
    copy->setToolTip(uiText("Strg+C"));
    connect(copy, &QPushButton::clicked, this, [this] { copyColour(m_colour); });
    m_copyMemory = new QPushButton(uiText("copy &mem"), this);
    connect(m_copyMemory, &QPushButton::clicked, this, [this] { copyColour(m_memory); });
    auto* background = new QPushButton(uiText("&bkgrd"), this);
    // Offered only outside OK mode and only with a desktop, so the click handler can dereference
    // m_desktop.
    background->setEnabled(!okMode && m_desktop);
    connect(background, &QPushButton::clicked, this, [this] {
        std::string error;
        if (!m_desktop->setBackgroundColour(m_colour.red, m_colour.green, m_colour.blue, error))
            m_ui.message(error, "Desktop Color");
    });
    auto* exit = new QPushButton(uiText(okMode ? "&OK" : "e&xit"), this);
    connect(exit, &QPushButton::clicked, this, [this] {
        // Set before accept(), so an opener checking exitFlag() after exec sees it; closing any
        // other way leaves it false.
        m_exitFlag = true;
        accept();
    });
    for (QPushButton* button : {copy, m_copyMemory, background, exit}) {
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    // Set again after the loop, so the copy button ends as the default button that Return presses.
    copy->setDefault(true);
    grid->addLayout(row, 6, 0, 1, 2);
    // Ctrl+C copies an info field that has the focus (eventFilter), else the colour.
    auto* copyKey = new QAction(this);
    // Both keys click the copy button; a focused info field accepts the ShortcutOverride first
    // (infoEvent), so there the field's text is copied instead.
    copyKey->setShortcuts({QKeySequence(QKeySequence::Copy), QKeySequence("Ctrl+Insert")});
    connect(copyKey, &QAction::triggered, copy, &QPushButton::click);
    addAction(copyKey);
}

QString ColourPecker::fieldText(int channel) const {
    return m_fields[static_cast<size_t>(channel)]->text();
}

QString ColourPecker::infoText(int index) const {
    return m_info[static_cast<size_t>(index)]->text();
}

void ColourPecker::setColour(const Rgb& colour) {
    m_colour = colour;
    {
        // Held while the fields are written, so fieldsChanged returns at once instead of reading
        // half-written fields back into m_colour.
        ScopedFlag updating(m_updating);
        const int values[] = {colour.red, colour.green, colour.blue};
        for (size_t i = 0; i < 3; ++i) m_fields[i]->setText(fromCore(channelText(values[i])));
    }
    // Runs after the guarded block, so info fields and panels are painted once from the full
    // colour.
    showColour();
}

bool ColourPecker::takeSampleText(const std::string& text) {
    const std::optional<Rgb> colour = colourSampleIn(text);
    // Both checks must pass, the text must hold a colour and be a colour sample; otherwise nothing
    // changes.
    if (!colour || !isColourSample(text)) return false;
    setColour(*colour);
    // A taken sample also becomes the window's background, unlike a colour typed or sampled
    // without Ctrl.
    setBackground(*colour);
    return true;
}

void ColourPecker::showColour() {
    m_info[0]->setText(fromCore(shortColourName(m_colour)));
    m_info[1]->setText(fromCore(htmlColourText(m_colour)));
    m_info[2]->setText(fromCore(colourValueText(m_colour)));
    const bool white = captionIsWhite(m_colour);
    paintLabel(m_panel, m_colour, white ? Rgb{255, 255, 255} : Rgb{});
    showMemory();
}

void ColourPecker::showMemory() {
    // Equal colours hide the memory panel and disable "copy mem", since both would repeat the
    // colour already shown.
    const bool same = m_memory == m_colour;
    // The colour panel's row gives the hidden memory panel's place to the colour panel.
    m_memoryPanel->setVisible(!same);
    m_copyMemory->setEnabled(!same);
    paintLabel(m_memoryPanel, m_memory, captionIsWhite(m_memory) ? Rgb{255, 255, 255} : Rgb{});
}

bool ColourPecker::memoryShown() const {
    return !m_memoryPanel->isHidden();
}

void ColourPecker::fieldsChanged() {
    if (m_updating) return;
    int values[3];
    for (size_t i = 0; i < 3; ++i) {
        QLineEdit* field = m_fields[i];
        // Empty text reads as 0, since toInt returns 0 when the text is no number.
        const int value = field->text().toInt();
        // Example: a field reading "300" is rewritten as "255" with a beep, and 255 goes into the
        // colour.
        if (value > 255) {
            ScopedFlag updating(m_updating);
            field->setText("255");
            m_ui.beep();
        }
        values[i] = std::min(value, 255);
    }
    m_colour = {values[0], values[1], values[2]};
    showColour();
}

// Digits overwrite, arrows step and move between the fields; the three digits stay.
bool ColourPecker::channelKey(int channel, QKeyEvent* key) {
    QLineEdit* field = m_fields[static_cast<size_t>(channel)];
    const int caret = field->cursorPosition();
    const QString text = key->text();
    // (next + 3) % 3 wraps, so Left from field 0 lands in field 2 and Right from field 2 in field
    // 0. m_arrowMove is held while focusing, so eventFilter's FocusIn does not reset the caret to
    // 0 after `at` is set.
    auto moveTo = [this](int next, int at) {
        QLineEdit* target = m_fields[static_cast<size_t>((next + 3) % 3)];
        ScopedFlag arrow(m_arrowMove);
        target->setFocus(Qt::OtherFocusReason);
        target->setCursorPosition(at);
    };
    if (text.size() == 1 && text[0].isDigit()) {
        const ChannelField typed =
            typeDigit({toCore(field->text()).substr(0, 3), caret, false}, text[0].toLatin1());
        field->setText(fromCore(typed.text));
        field->setCursorPosition(typed.caret);
        if (typed.beep) m_ui.beep();
        // Once the caret passes the third digit the next field takes over at its start; the last
        // field keeps the focus.
        if (typed.caret >= 3 && channel < 2) moveTo(channel + 1, 0);
        return true;
    }
    switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down: {
            const ChannelField stepped = stepChannel({toCore(field->text()), caret, false},
                                                     key->key() == Qt::Key_Up ? 1 : -1);
            // A beeping step leaves the text as it was; the caret is put back either way, since
            // setText moves it to the end.
            if (stepped.beep)
                m_ui.beep();
            else
                field->setText(fromCore(stepped.text));
            field->setCursorPosition(caret);
            return true;
        }
        case Qt::Key_Left:
            // Inside the field the arrows move the caret as usual; only at its edge do they cross
            // to the neighbouring field, landing at caret 2 when going left.
            if (caret > 0) return false;
            moveTo(channel - 1, 2);
            return true;
        case Qt::Key_Right:
            if (caret < 2) return false;
            moveTo(channel + 1, 0);
            return true;
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            return true;  // three digits always
        default:
            // Other printable characters are swallowed; non-printing keys such as Tab pass on to
            // the field.
            return !text.isEmpty() && text[0].isPrint();
    }
}

bool ColourPecker::infoEvent(QLineEdit* field, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        copyInfo(field);
        return true;
    }
    // A copy key arrives first as a ShortcutOverride; accepting it keeps the window's copy action
    // from firing, so the KeyPress that follows copies this field.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool copyKey =
            key->matches(QKeySequence::Copy) ||
            (key->key() == Qt::Key_Insert && key->modifiers() == Qt::ControlModifier);
        if (!copyKey) return false;
        if (event->type() == QEvent::ShortcutOverride)
            event->accept();
        else
            copyInfo(field);
        return true;
    }
    return false;
}

void ColourPecker::copyInfo(QLineEdit* field) {
    // Selecting all shows the user what went to the clipboard.
    field->selectAll();
    QApplication::clipboard()->setText(field->text());
    m_ui.sound(Sound::CopyOrSave);
}

void ColourPecker::copyColour(const Rgb& colour) {
    QImage sample(50, 30, QImage::Format_RGB32);
    sample.fill(qColour(colour));
    // Picture and text in one clipboard content: a paste makes a colour sample item of it.
    auto* data = new QMimeData;
    data->setImageData(sample);
    data->setText(fromCore(colourSampleText(colour)));
    // The clipboard takes ownership of the QMimeData, so it is not deleted here.
    QApplication::clipboard()->setMimeData(data);
    m_ui.sound(Sound::CopyOrSave);
}

void ColourPecker::showEvent(QShowEvent* event) {
    // Cleared on every showing, so the flag reflects only the exit or OK button of this showing.
    m_exitFlag = false;
    if (!m_initialText.empty()) takeSampleText(m_initialText);
    QDialog::showEvent(event);
}

void ColourPecker::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const QSize outer = frameGeometry().size();
    // The least frame size is the minimum client size plus the frame's decoration. Example: a 300
    // x 200 minimum and a frame adding 20 x 40 give 320 x 240, so an outer 400 x 300 reads "400 x
    // 300   [+80, +60]".
    const QSize least = minimumSize() + (frameGeometry().size() - size());
    setWindowTitle(m_baseCaption + QString("   %1 x %2   [+%3, +%4]")
                                       .arg(outer.width())
                                       .arg(outer.height())
                                       .arg(outer.width() - least.width())
                                       .arg(outer.height() - least.height()));
}

}  // namespace quib::ui
