#pragma once
// Pasting into the tree. Every insertion from outside (clipboard paste, drop, pasted files,
// downloaded content) goes through wi_pasteInProc: it turns a list of lines or file paths
// into items at a target item (directly before it, or as its first children), reads tabbed
// text as a tree, records the new items as NEW records under one carrier, and reports lines
// that were too short to keep. A whole paste runs in one store transaction and one undo
// removes it; when a store write fails nothing of it stays.
//
// The Paste, Paste as File and Copy Item commands are built on it here too. Questions and
// messages go through the Ui; texts are Windows-1252. Every reference given to the
// constructor must outlive the Paster.
#include <set>
#include <string>
#include <vector>

#include "editing/item_editor.h"
#include "editing/paste/file_recognizer.h"
#include "editing/paste/paste_lines.h"
#include "editing/paste/paste_types.h"
#include "editing/paste/paste_writer.h"

namespace quib {

class Clipboard;
struct Settings;

class Paster {
public:
    // `editor` runs the store transaction of each paste and owns the recorder the NEW records
    // go to; `hooks` are the editor's (edited flag, content list, money totals, sounds).
    Paster(const EditingParts& parts, ItemEditor& editor, EditingHooks& hooks,
           const Settings& settings, Clipboard& clipboard);
    Paster(const Paster&) = delete;
    Paster& operator=(const Paster&) = delete;

    PasteOptions& options() { return m_options; }
    const PasteOptions& options() const { return m_options; }
    // The file readers; null (the default) makes every file a plain file item. Must outlive
    // the Paster or be unset.
    void setFileRecognizer(FileRecognizer* recognizer);

    // --- the paste routine (paste_in_proc.cpp)
    // Inserts the lines or files of `list` before `target` (first children when `inside`).
    // With `selectAfter` the target (inside) or the item now before it is selected afterwards.
    // `itfMode`: files get a blank line inside their description item. False when nothing was
    // inserted (no target, everything dropped or refused, a store failure).
    bool wi_pasteInProc(const PasteList& list, TreeNode* target, bool inside, bool selectAfter,
                        bool itfMode);

    // --- tabbed text (read_tree_lines.cpp)
    // Reads tree text lines (one tab per level) into a sub-tree before / inside `target`.
    bool readTreeLines(const std::vector<std::string>& lines, TreeNode* target, bool inside);

    // --- the Paste command (paste_command.cpp)
    // "&Paste" (before the selection) and "Paste In" (`inside`) with the clipboard `content`:
    // the item tree file question, the question for 10 and more entries, then the paste.
    bool pasteCommand(const ClipboardContent& content, bool inside);
    // Whether the command may run on the selection with this content.
    bool pasteAvailable(const ClipboardContent& content, bool inside) const;

    // --- Paste as File (paste_as_file.cpp)
    // "Paste as File" / "Paste as ITF-File" (`itf`): the clipboard's picture or text saved in
    // the download directory and inserted before the selection as a file item. When it returns
    // true and options().pasteFileMinimize is on, the caller minimises the window.
    bool pasteAsFile(const ClipboardContent& content, bool itf);

    // --- Copy Item (copy_item.cpp)
    // "Copy Item": the item as text (typed unless untyped); a file item as a one-file list,
    // since the clipboard holds one content and our own paste makes the same item of it.
    bool copyItem(TreeNode* node);
    // "Copy Item-Text": the item's text alone; false (and the warning beep in move mode) when
    // there is nothing to copy.
    bool copyItemText(TreeNode* node);

private:
    using Unit = std::vector<PasteLine>;

    // paste_in_proc.cpp
    bool pasteFiles(const std::vector<std::string>& paths, TreeNode* target, bool inside,
                    bool selectAfter, bool itfMode);
    bool pasteLines(const std::vector<std::string>& raw, TreeNode* target, bool inside,
                    bool selectAfter);
    // The items of one file: a plain file item, or a description item holding it. None after
    // the message for a name the code page could not show.
    bool fileUnit(const std::string& path, bool itfMode, Unit& unit);
    std::string uniqueDescription(const std::string& text);
    // Writes the lines in one step with their carrier, then refreshes and selects.
    bool commitPaste(const std::vector<PasteLine>& lines, TreeNode* target, bool inside, bool tree,
                     bool selectAfter);
    std::string carrierText(int first, bool tree) const;
    void selectAfterPaste(TreeNode* target, bool inside);
    void reportDropped(const CleanedLines& cleaned);
    // read_tree_lines.cpp
    bool readCleanTree(const CleanedLines& cleaned, TreeNode* target, bool inside,
                       bool selectAfter);
    // paste_command.cpp
    bool pasteItemTreeFile(const std::string& path, TreeNode* target, bool inside);
    // paste_as_file.cpp
    bool pastePictureFile(const ClipboardContent& content, TreeNode* target);
    bool pasteTextFile(const std::string& text, bool itf, TreeNode* target);
    bool copyOriginalFile(const std::string& source, TreeNode* target);
    bool insertFile(const std::string& path, TreeNode* target, bool itf, int flags,
                    bool colourSample);
    bool fileIsNew(const std::string& path);
    void sound(Sound kind);

    Store& m_store;
    Tree& m_tree;
    TreeLoader& m_loader;
    NodeRegistry& m_registry;
    const TxCharList& m_types;
    Ui& m_ui;
    Shell& m_shell;
    Clock& m_clock;
    FileIconIndex* m_icons;
    ItemEditor& m_editor;
    EditingHooks& m_hooks;
    const Settings& m_settings;
    Clipboard& m_clipboard;

    PasteOptions m_options;
    FileRecognizer m_plainFiles;
    FileRecognizer* m_recognizer = &m_plainFiles;
    // For the file items of the running paste: their record flags, the colour sample mode
    // of the recognition, and the descriptions used so far.
    int m_fileFlags = 0;
    bool m_colourSample = false;
    std::set<std::string> m_usedDescriptions;
};

}  // namespace quib
