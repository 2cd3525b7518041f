/*
 * Two modal dialogs for MP3 tags, built from data the caller passes in and read back only after
 * exec. TagSyncDialog sets each tag value beside its wanted value, showing the wanted one only
 * where they differ. It can also offer to delete droppable frames, and its frames button lists all
 * frames. choice() reports whether it was accepted and whether deletion was chosen.
 * TagEditorDialog shows the item's text read-only above nine editable fields. Each field's button
 * copies the text's current selection into that field through takeSelection, and fields() returns
 * the edited values.
 */
#include "app/ui/music_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/qt_ui.h"

namespace quib::ui {

namespace {

// The colour name goes straight into a style sheet; the text stays selectable by mouse so values
// can be copied.
QLabel* valueLabel(const std::string& text, const char* colour, QWidget* parent) {
    auto* label = new QLabel(fromCore(text), parent);
    label->setStyleSheet(QString("color: %1;").arg(colour));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// A separator goes only between parts: {"a","b","c"} with " + " gives "a + b + c", and an empty
// list gives "". The check looks at the text built so far, so a leading empty part gets no
// separator after it: {"", "b"} gives "b".
std::string joined(const std::vector<std::string>& parts, const char* separator) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : separator) + part;
    return text;
}

}  // namespace

TagSyncDialog::TagSyncDialog(const TagSyncView& view, bool deleteFrames, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(" MP3TagSync");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(fromCore(view.fileName), this));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("tag"), this), 0, 1);
    grid->addWidget(new QLabel(tr("new"), this), 0, 2);
    // The rows hold references into view, which is enough because they are used only within this
    // constructor.
    const std::tuple<const char*, const std::string&, const std::string&> rows[] = {
        {"artist", view.tag.artist, view.wanted.artist},
        {"year", view.tag.year, view.wanted.year},
        {"set", view.tag.album, view.wanted.album},
        {"track", view.tag.track, view.wanted.track},
        {"title", view.tag.title, view.wanted.title},
    };
    int row = 1;
    for (const auto& [name, tag, wanted] : rows) {
        grid->addWidget(new QLabel(name, this), row, 0);
        grid->addWidget(valueLabel(tag, "green", this), row, 1);
        // The "new" column stays empty for a row whose tag already matches; only differences show,
        // in red.
        if (tag != wanted) grid->addWidget(valueLabel(wanted, "red", this), row, 2);
        ++row;
    }
    layout->addLayout(grid);
    // Without droppable frames no check box is made and m_deleteFrames stays null; choice() tests
    // the pointer for this case.
    if (!view.droppable.empty()) {
        m_deleteFrames =
            new QCheckBox(tr("&delete frame:  ") + fromCore(joined(view.droppable, " + ")), this);
        m_deleteFrames->setChecked(deleteFrames);
        layout->addWidget(m_deleteFrames);
    }
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* frames = buttons->addButton(tr("&frames"), QDialogButtonBox::ActionRole);
    QPushButton* save = buttons->addButton(tr("&save"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("&cancel"), QDialogButtonBox::RejectRole);
    save->setDefault(true);
    // The frame listing is joined once here and captured by value, so the button shows it without
    // keeping view alive.
    const QString listing = fromCore(joined(view.frames, "\n"));
    connect(frames, &QPushButton::clicked, this,
            [this, listing] { QMessageBox::information(this, tr("frames"), listing); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

TagSyncChoice TagSyncDialog::choice() const {
    // Delete-frames counts only when the box exists and is checked; cancelling still reports its
    // state, with accepted false.
    return {result() == QDialog::Accepted, m_deleteFrames && m_deleteFrames->isChecked()};
}

TagEditorDialog::TagEditorDialog(const std::string& itemText, const EditorFields& fields,
                                 QWidget* parent)
    : QDialog(parent) {
    setWindowTitle("MP3-Tags");
    resize(720, 420);
    auto* layout = new QVBoxLayout(this);
    m_text = new QPlainTextEdit(this);
    m_text->setReadOnly(true);
    m_text->setPlainText(fromCore(itemText) + "\n\n" +
                         "==>  Select string part and replace item by button click");
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    layout->addWidget(m_text);
    auto* grid = new QGridLayout;
    // The names must match EditorFields' order, one per field, since index i labels button i and
    // edits value[i].
    const char* names[EditorFields::Count] = {"Name",  "First", "Year", "Set", "Track",
                                              "Title", "Time",  "Rank", "Adds"};
    for (int i = 0; i < EditorFields::Count; ++i) {
        auto* button = new QPushButton(names[i], this);
        button->setAutoDefault(false);
        m_fields[i] = new QLineEdit(fromCore(fields.value[i]), this);
        // Fields reported missing get a pink background to draw the eye; their text is still
        // editable.
        if (fields.missing[i]) m_fields[i]->setStyleSheet("background-color: rgb(255, 155, 155);");
        grid->addWidget(button, i, 0);
        grid->addWidget(m_fields[i], i, 1);
        const auto field = static_cast<EditorFields::Field>(i);
        connect(button, &QPushButton::clicked, this, [this, field] {
            // The selection of the read-only text is what gets taken; with nothing selected an
            // empty string goes to takeSelection.
            const std::string selected = toCore(m_text->textCursor().selectedText());
            const std::string taken = takeSelection(field, selected);
            // An empty result means takeSelection refused the selection: the dialog beeps and
            // leaves the field unchanged.
            if (taken.empty()) {
                QApplication::beep();
                return;
            }
            m_fields[field]->setText(fromCore(taken));
        });
    }
    layout->addLayout(grid);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

EditorFields TagEditorDialog::fields() const {
    EditorFields fields;
    // Only the values are read back; the missing flags of the returned fields are left as a fresh
    // EditorFields has them.
    for (int i = 0; i < EditorFields::Count; ++i) fields.value[i] = toCore(m_fields[i]->text());
    return fields;
}

}  // namespace quib::ui
