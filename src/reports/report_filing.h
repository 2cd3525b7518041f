#pragma once
// Filing the selected item into the works or the founds report: a report entry sharing the
// item's string goes under the report's date item for the item's month (or year), newest
// first. One filing is one store transaction and one undo step. Every reference given to the
// constructor must outlive the object.
#include <string>

namespace quib {

class EditingHooks;
class ItemEditor;
class TreeNode;
struct EditingParts;
struct Settings;

// What a filing did; `filed` false after a refusal the user was told about.
struct FilingResult {
    bool filed = false;
    int entryIx = 0;
    std::string dateItemText;  // the date item's stored text, e.g. "~~.2024.05"
};

class ReportFiling {
public:
    ReportFiling(const EditingParts& parts, ItemEditor& editor, EditingHooks& hooks,
                 const Settings& settings)
        : m_parts(parts), m_editor(editor), m_hooks(hooks), m_settings(settings) {}
    ReportFiling(const ReportFiling&) = delete;
    ReportFiling& operator=(const ReportFiling&) = delete;

    // Files the tree's selection into the works report (`works`) or the founds report.
    FilingResult report_add(bool works);

private:
    // The item to file: the selection, or a link's origin; null after the user was told.
    TreeNode* itemToFile();
    // The node of the date item named `text`; null after the user was told.
    TreeNode* dateItemNode(const std::string& text, int sx);
    // Creates the entry under `dateNode` in date order; its ix, or 0.
    int fileEntry(TreeNode* item, TreeNode* dateNode, long dateValue);

    const EditingParts& m_parts;
    ItemEditor& m_editor;
    EditingHooks& m_hooks;
    const Settings& m_settings;
};

}  // namespace quib
