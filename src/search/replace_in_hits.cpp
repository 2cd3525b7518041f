// "All replace ...": one text replaced in the strings of every current hit.
#include "platform/ui.h"
#include "search/hit_expansion.h"
#include "search/search.h"
#include "store/batch.h"
#include "tree/tree.h"
#include "tree/tree_loader.h"

namespace quib {

int Search::replaceInHits() {
    // Does nothing while a search runs or when there are no hits. On success it returns the count
    // that replaceRow built up in `changed`.
    if (m_running || m_results.hitCount() == 0) return 0;
    // The warning is asked once for each Search object; after OK it is not asked again.
    if (!m_replaceWarned) {
        if (m_ui.ask("By now, with this version changes can't\rrestore by undo !", "WARNING",
                     Buttons::OkCancel, Answer::Ok) != Answer::Ok)
            return 0;
        m_replaceWarned = true;
        m_ui.message("By complex replacings maybe You make a backup copy first");
    }
    std::string original = m_results.request.typedFirstTerm;
    std::string replacement = original;
    if (!m_view->askReplaceTexts(original, replacement)) return 0;
    // The first typed term is offered as the text to replace. An empty text, an empty replacement
    // or no change ends the call before anything is written.
    if (original.empty() || replacement.empty() || original == replacement) return 0;

    std::set<int> renamed;
    int changed = 0;
    int updated = 0;
    store::Batch batch(m_store);
    bool failed = !batch.ok();
    // replaceRow also returns false for rows it only skips. Only m_replaceFailed, set on a failed
    // write, stops the loop and takes the whole batch back.
    for (int row = 0; row < m_results.hitCount() && !failed; ++row)
        failed = !replaceRow(row, original, replacement, renamed, changed, updated) &&
                 m_replaceFailed;
    // A failed write takes the whole replace back; the store has said why.
    if (failed || !batch.commit()) {
        m_replaceFailed = false;
        m_ui.message("Nothing was replaced: a string could not be written.");
        return 0;
    }
    m_ui.message("changed strings == " + std::to_string(changed) + "\r" + "updated nodes  == " +
                 std::to_string(updated) + "\r" + "See list count; remember case-sensitivity");
    if (changed > 0 && m_stringsChanged) m_stringsChanged();
    // The listed hits and strings still hold the old texts, so the last search is forgotten and
    // the list is closed; the same text will then query again.
    clearLastSearch();
    remember(m_results.request.boxText);
    closeResults();
    return changed;
}

bool Search::replaceRow(int row, const std::string& original, const std::string& replacement,
                        std::set<int>& renamed, int& changed, int& updated) {
    const int index = m_results.hits.readItem(row, kHitString);
    if (index < 0 || index >= static_cast<int>(m_results.strings.size())) return false;
    const std::string& text = m_results.strings[static_cast<size_t>(index)].text;
    if (text.find(original) == std::string::npos) return false;
    const std::string renamedText = replaceAllText(text, original, replacement);
    // The hit table has one row per item, so several rows can share a string. The first row
    // renames it, and each later row finds the new text under an sx in `renamed` and is counted
    // again without a write.
    if (int existing = m_store.sx_string2sx(renamedText)) {
        // Another row of a string renamed in this run, or one renamed into the same text.
        if (renamed.count(existing)) {
            ++changed;
            return true;
        }
        m_ui.message("ATTENTION: skip changing because string already exist ==>\r" + renamedText);
        return false;
    }
    ++changed;
    const int sx = m_store.sx_string2sx(text);
    if (sx == 0) return false;
    renamed.insert(sx);
    if (m_store.sx_replaceString(sx, renamedText, false) <= 0) {
        m_replaceFailed = true;
        return false;
    }
    // updated counts every item of the string. Only nodes already loaded get the new text; without
    // a tree or loader, only the store changes.
    updated += m_store.sx_sx2ixe(sx);
    if (!m_loader || !m_tree) return true;
    for (int32_t ix : m_store.ixeList().values())
        if (TreeNode* node = m_loader->nodeOf(ix)) m_tree->setText(node, renamedText);
    return true;
}

}  // namespace quib
