// The dialog "Suche: Elemente": a search text built from the parts of an item's text.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/ui/qt_ui.h"
#include "app/ui/search_dialogs.h"
#include "search/search_elements.h"

namespace quib::ui {

namespace {

constexpr int kDoubleClickDelayMs = 300;

// Holds the item's type, type chars and text, lists the elements that searchElements finds in
// them, and collects the chosen ones in m_line, which the line edit shows. finish sets the result
// once and accepts.
class SearchElementsDialog : public QDialog {
public:
    SearchElementsDialog(QWidget* parent, int type, const std::string& typeChars,
                         const std::string& text)
        : QDialog(parent), m_type(type), m_typeChars(typeChars), m_text(text), m_line(typeChars) {
        setWindowTitle(uiText("Suche: Elemente"));
        build();
        rebuild();
    }

    const std::string& result() const { return m_result; }

protected:
    // In the list, typing "+" or "!" finishes with the key or human prefix. In the edit, Ctrl+C,
    // Ctrl+U or Ctrl+Minus copies the selection, or the whole line when nothing is selected.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == m_list && (key->text() == "+" || key->text() == "!")) {
            finish(key->text() == "+" ? "+ " : "! ");
            return true;
        }
        const bool copyKey =
            key->modifiers() == Qt::ControlModifier &&
            (key->key() == Qt::Key_C || key->key() == Qt::Key_U || key->key() == Qt::Key_Minus);
        if (watched == m_edit && copyKey) {
            QString part = m_edit->hasSelectedText() ? m_edit->selectedText() : m_edit->text();
            QApplication::clipboard()->setText(part);
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }

private:
    void build() {
        m_edit = new QLineEdit;
        m_list = new QListWidget;
        m_punctuation = new QCheckBox("include \" . : - / _ \\ + #\"");
        m_punctuation->setChecked(true);
        auto* search = new QPushButton("Search");
        auto* key = new QPushButton("Key (&+)");
        auto* human = new QPushButton("Human (&!)");
        auto* cancel = new QPushButton("Cancel");
        search->setDefault(true);
        auto* buttons = new QHBoxLayout;
        for (QPushButton* b : {search, key, human, cancel}) buttons->addWidget(b);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_edit);
        layout->addWidget(m_list);
        layout->addWidget(m_punctuation);
        layout->addLayout(buttons);
        connect(search, &QPushButton::clicked, this, [this] { finish(""); });
        connect(key, &QPushButton::clicked, this, [this] { finish("+ "); });
        connect(human, &QPushButton::clicked, this, [this] { finish("! "); });
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        connect(m_punctuation, &QCheckBox::toggled, this, [this] { rebuild(); });
        // textEdited fires only for the user's own edits and not for setText, so the updates in
        // rebuild and on a click do not come back into m_line.
        connect(m_edit, &QLineEdit::textEdited, this,
                [this](const QString& text) { m_line.setText(toCore(text)); });
        // The clicked row indexes m_elements because rebuild fills the list in the same order.
        // Ctrl+click calls add and a plain click calls put; the edit then shows the line's new
        // text.
        connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
            const SearchElement& e = m_elements[static_cast<size_t>(m_list->row(item))];
            if (QApplication::keyboardModifiers() & Qt::ControlModifier)
                m_line.add(e);
            else
                m_line.put(e);
            m_edit->setText(fromCore(m_line.text()));
        });
        // The finish is delayed rather than run in the handler; since finish ignores any call once
        // a result is set, this delayed call adds nothing after an earlier finish.
        connect(m_list, &QListWidget::itemDoubleClicked, this,
                [this] { QTimer::singleShot(kDoubleClickDelayMs, this, [this] { finish(""); }); });
        m_list->installEventFilter(this);
        m_edit->installEventFilter(this);
    }

    // Runs at construction and on every toggle of the punctuation box: the elements are found
    // again, and start resets the line to them, dropping earlier choices. Adjacent elements are
    // indented by four spaces in the list.
    void rebuild() {
        m_elements = searchElements(m_type, m_typeChars, m_text, m_punctuation->isChecked());
        m_list->clear();
        for (const SearchElement& e : m_elements)
            m_list->addItem((e.adjacent ? "    " : "") + fromCore(e.text));
        m_line.start(m_elements);
        m_edit->setText(fromCore(m_line.text()));
    }

    void finish(const std::string& prefix) {
        // Does nothing when the line is empty or a result is already set, so a second trigger
        // cannot overwrite the first; e.g. prefix "+ " with line "abc" gives "+ abc".
        if (m_line.text().empty() || !m_result.empty()) return;
        m_result = prefix + m_line.text();
        accept();
    }

    int m_type;
    std::string m_typeChars;
    std::string m_text;
    std::vector<SearchElement> m_elements;
    ElementLine m_line;
    std::string m_result;
    QLineEdit* m_edit = nullptr;
    QListWidget* m_list = nullptr;
    QCheckBox* m_punctuation = nullptr;
};

}  // namespace

std::string askElementSearch(QWidget* parent, int type, const std::string& typeChars,
                             const std::string& text) {
    SearchElementsDialog dialog(parent, type, typeChars, text);
    // A cancelled dialog gives an empty string, whatever was built.
    return dialog.exec() == QDialog::Accepted ? dialog.result() : std::string();
}

}  // namespace quib::ui
