#pragma once
// The dialogs of the music items: " MP3TagSync" (the tag values beside the item's, the new
// ones in red, the frames to delete) and "MP3-Tags" (the item text split into its fields).
#include <QDialog>
#include <optional>

#include "music/music_items.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

namespace quib::ui {

class TagSyncDialog : public QDialog {
    Q_OBJECT
public:
    TagSyncDialog(const TagSyncView& view, bool deleteFrames, QWidget* parent);
    TagSyncChoice choice() const;

private:
    QCheckBox* m_deleteFrames = nullptr;
};

class TagEditorDialog : public QDialog {
    Q_OBJECT
public:
    TagEditorDialog(const std::string& itemText, const EditorFields& fields, QWidget* parent);
    EditorFields fields() const;

private:
    QPlainTextEdit* m_text = nullptr;
    QLineEdit* m_fields[EditorFields::Count] = {};
};

}  // namespace quib::ui
