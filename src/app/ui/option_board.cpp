/*
 * Builds the tree page's options board and runs it modally over a working copy of the options. One
 * checkable list per tab holds a row per option, with the option number in Qt::UserRole, which
 * every handler reads back. showBoard loads the request, runs the dialog and returns the copy with
 * the checked use / save / copy choice. A checkbox click goes itemChanged to m_options, then
 * refresh re-checks all rows and the status line and showOption redraws the descriptions, note and
 * previews. Left and Right in any list are caught by the event filter and switch tabs.
 */
#include "app/ui/option_board.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/ui/option_previews.h"
#include "app/ui/option_view.h"
#include "app/ui/qt_ui.h"
#include "page/option_board.h"

namespace quib::ui {

namespace {

const QString kCurrentStyle = QStringLiteral("color: rgb(0, 128, 0); font-weight: bold;");
const QString kMarkedChoice = QStringLiteral("color: rgb(0, 128, 0); font-weight: bold;");

// The options whose toggling changes the layout code, which the two previews compare.
bool hasPreview(int n) {
    return n == kOptFlat || n == kOptIcons || n == kOptDotLines;
}

}  // namespace

ToptionBoard::ToptionBoard(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("treePage  -  Options"));
    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    // All six tabs stay in sight: the arrow keys walk them and beep at the ends.
    m_tabs->setUsesScrollButtons(false);
    for (int t = 0; t < kOptionTabCount; ++t) {
        const OptionTab& tab = optionTab(t);
        auto* list = new QListWidget(m_tabs);
        // Rows run from tab.first to tab.last inclusive.
        for (int n = tab.first; n <= tab.last; ++n) {
            auto* item = new QListWidgetItem(QString::fromLatin1(t2hOptionInfo(n)->caption), list);
            item->setData(Qt::UserRole, n);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        // The filter sees Left and Right before the list does.
        list->installEventFilter(this);
        connect(list, &QListWidget::itemChanged, this, &ToptionBoard::itemChanged);
        // The current item can be null, as when a list loses its current row.
        connect(list, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
            if (item) showOption(item->data(Qt::UserRole).toInt());
        });
        m_tabs->addTab(list, QString::fromLatin1(tab.caption));
        m_lists.push_back(list);
    }
    layout->addWidget(m_tabs);

    m_on = new QLabel(this);
    m_off = new QLabel(this);
    m_note = new QLabel(this);
    for (QLabel* label : {m_on, m_off, m_note}) {
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    auto* previews = new QHBoxLayout;
    for (QLabel*& preview : m_previews) {
        preview = new QLabel(this);
        preview->setFixedSize(kPreviewSize, kPreviewSize);
        preview->hide();
        previews->addWidget(preview);
    }
    previews->addStretch();
    layout->addLayout(previews);

    auto* buttons = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    const char* captions[3] = {"&use", "&save", "&copy"};
    for (int c = 0; c < 3; ++c) {
        m_choices[c] = new QRadioButton(QString::fromLatin1(captions[c]), this);
        group->addButton(m_choices[c]);
        buttons->addWidget(m_choices[c]);
    }
    buttons->addStretch();
    m_view = new QPushButton(QStringLiteral("&View"), this);
    m_view->setAutoDefault(false);
    connect(m_view, &QPushButton::clicked, this, &ToptionBoard::chooseLayout);
    buttons->addWidget(m_view);
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(m_ok);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    m_status = new QLabel(this);
    layout->addWidget(m_status);

    // On a tab change the View button follows the tab, and a list with no current row gets row 0.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        m_view->setEnabled(optionTab(index).view);
        QListWidget* list = m_lists[index];
        if (!list->currentItem() && list->count() > 0) list->setCurrentRow(0);
        if (list->currentItem()) showOption(list->currentItem()->data(Qt::UserRole).toInt());
    });
}

OptionBoardAnswer ToptionBoard::showBoard(const OptionBoardRequest& request) {
    load(request);
    OptionBoardAnswer answer;
    // The options come back even when the board is cancelled; the caller goes by accepted.
    answer.accepted = exec() == QDialog::Accepted;
    answer.options = m_options;
    // The radio index is cast to BoardChoice in caption order: use, save, copy.
    for (int c = 0; c < 3; ++c)
        if (m_choices[c]->isChecked()) answer.choice = static_cast<BoardChoice>(c);
    return answer;
}

void ToptionBoard::load(const OptionBoardRequest& request) {
    m_options = request.options;
    m_descriptions = request.descriptions;
    const std::string& path = request.optionsFile;
    // With no '/', npos + 1 wraps to 0 and the whole path is kept; "a/b/opts.ini" gives
    // "opts.ini".
    m_fileName = path.substr(path.find_last_of('/') + 1);
    // A known options file preselects save, marks it green and bold, and relabels OK as Save.
    const bool found = !path.empty();
    m_choices[static_cast<int>(found ? BoardChoice::Save : BoardChoice::Use)]->setChecked(true);
    m_choices[static_cast<int>(BoardChoice::Save)]->setStyleSheet(found ? kMarkedChoice
                                                                        : QString());
    m_ok->setText(found ? QStringLiteral("Sav&e") : QStringLiteral("&OK"));
    refresh();
    m_tabs->setCurrentIndex(0);
    m_view->setEnabled(optionTab(0).view);
    // setCurrentRow signals nothing when row 0 is already current, so showOption is called
    // directly.
    m_lists[0]->setCurrentRow(0);
    showOption(optionTab(0).first);
    m_lists[0]->setFocus();
}

void ToptionBoard::itemChanged(QListWidgetItem* item) {
    // refresh's own setCheckState calls would come back here and recurse.
    if (m_refreshing) return;
    const int n = item->data(Qt::UserRole).toInt();
    m_options.set(n, item->checkState() == Qt::Checked);
    // refresh re-reads every row from m_options, so any other option that set() changes shows its
    // new check too.
    refresh();
    showOption(n);
}

void ToptionBoard::focusOption(int n) {
    QListWidget* list = m_lists[m_tabs->currentIndex()];
    // Only the current tab is searched; an option on another tab leaves the focus as it is.
    // setCurrentRow then runs showOption through currentItemChanged.
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->data(Qt::UserRole).toInt() == n) list->setCurrentRow(row);
}

void ToptionBoard::showOption(int n) {
    m_focused = n;
    auto line = [this](int index) {
        return m_descriptions && index < static_cast<int>(m_descriptions->size())
                   ? fromCore((*m_descriptions)[index])
                   : QString();
    };
    m_on->setText(line(2 * n - 2));
    m_off->setText(line(2 * n - 1));
    const bool on = m_options.on(n);
    m_on->setStyleSheet(on ? kCurrentStyle : QString());
    m_off->setStyleSheet(on ? QString() : kCurrentStyle);
    const std::string note = optionNote(n);
    m_note->setText(fromCore(note));
    m_note->setVisible(!note.empty());
    const bool previews = hasPreview(n);
    if (previews) {
        // The left preview is the layout as it is, the right one the layout with option n toggled.
        t2hOptions toggled = m_options;
        toggled.toggle(n);
        m_previews[0]->setPixmap(layoutPreview(m_options.layoutCode()));
        m_previews[1]->setPixmap(layoutPreview(toggled.layoutCode()));
    }
    for (QLabel* preview : m_previews) preview->setVisible(previews);
}

void ToptionBoard::refresh() {
    m_refreshing = true;
    for (QListWidget* list : m_lists) {
        for (int row = 0; row < list->count(); ++row) {
            QListWidgetItem* item = list->item(row);
            const bool on = m_options.on(item->data(Qt::UserRole).toInt());
            item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        }
    }
    m_refreshing = false;
    m_status->setText(fromCore(boardStatusLine(m_options, m_fileName)));
    // m_focused is 0 before any option has been shown.
    if (m_focused > 0) showOption(m_focused);
}

void ToptionBoard::chooseLayout() {
    ToptionView view(this);
    const int code = view.choose(m_options.layoutCode());
    // -1 means the picker was cancelled.
    if (code < 0) return;
    m_options.setLayoutCode(code);
    refresh();
}

void ToptionBoard::switchTab(int delta) {
    const int index = m_tabs->currentIndex() + delta;
    // The tabs do not wrap: past either end the key beeps.
    if (index < 0 || index >= m_tabs->count()) {
        QApplication::beep();
        return;
    }
    m_tabs->setCurrentIndex(index);
    m_lists[index]->setFocus();
}

bool ToptionBoard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Left and Right are consumed here; every other key goes on as usual.
        if (key == Qt::Key_Left || key == Qt::Key_Right) {
            switchTab(key == Qt::Key_Left ? -1 : 1);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace quib::ui
