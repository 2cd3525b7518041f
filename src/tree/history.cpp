/*
 * Keeps two navigation aids over tree nodes: a newest-first visit history capped at kMaxEntries,
 * and a single mark. add moves a known node to the front, replaces the front entry when the visit
 * goes up to the parent of the last added node, and drops the previous entry when the visit steps
 * to a sibling. back and forward move m_position along the entries, and back pushes each passed
 * node onto m_trail. An add made while stepped back first puts the trail nodes back in front, then
 * adds the new node. remove and edited keep pointers and captions in step with the tree.
 */
#include "tree/history.h"

#include <algorithm>

#include "model/type_ids.h"
#include "tree/tree_node.h"
#include "util/text_checks.h"

namespace quib {

namespace {

// A text over `length` keeps its first `length` bytes plus "...": 75 characters become 70 + "..."
// = 73.
std::string cut(const std::string& text, size_t length) {
    return text.size() > length ? text.substr(0, length) + "..." : text;
}

}  // namespace

std::string History::entryText(const TreeNode* node) {
    std::string text = cut(node->text(), 70);
    if (node->isLink()) text = "\xB0  " + text;
    // Ampersands are doubled so the menu shows them as text rather than as accelerator marks.
    return doubleAmpersands(text);
}

int History::indexOf(const TreeNode* node) const {
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].node == node) return static_cast<int>(i);
    return -1;
}

void History::add(TreeNode* node) {
    if (!node || node->type() == txBlankLine) return;
    // Visiting while stepped back first re-adds, in walking order, each entry passed; each one
    // moves to the front, and then the new node goes on top.
    if (m_position > 0) {
        m_position = 0;
        std::vector<TreeNode*> trail;
        trail.swap(m_trail);
        for (TreeNode* passed : trail) addEntry(passed);
    }
    addEntry(node);
}

void History::addEntry(TreeNode* node) {
    int existing = indexOf(node);
    if (existing >= 0) {
        // The rotate brings the existing entry to the front and keeps the others in order.
        // Clearing m_lastAdded stops the next add from counting as going up or as a sibling step.
        std::rotate(m_entries.begin(), m_entries.begin() + existing,
                    m_entries.begin() + existing + 1);
        m_lastAdded = nullptr;
    } else if (m_lastAdded && !m_entries.empty() && m_lastAdded->parent() == node) {
        m_entries[0].node = node;  // going up replaces the child's entry
    } else {
        // When full, the oldest (last) entry goes before the new one is inserted.
        if (static_cast<int>(m_entries.size()) == kMaxEntries) m_entries.pop_back();
        m_entries.insert(m_entries.begin(), HistoryEntry{node, {}});
        TreeNode* previous = m_lastAdded;
        m_lastAdded = node;
        // Walking along siblings leaves one entry.
        if (previous && (node->previousSibling() == previous || node->nextSibling() == previous)) {
            int at = indexOf(previous);
            // The previous entry is dropped only when it is not the new front entry at index 0.
            if (at > 0) m_entries.erase(m_entries.begin() + at);
        }
    }
    // The caption of the front entry is rebuilt in all three cases.
    m_entries[0].text = entryText(node);
    m_position = 0;
}

// m_position -1 means no history. For entries [A,B,C] at position 0 with A selected, A goes on the
// trail, the position becomes 1 and B is returned.
TreeNode* History::back(TreeNode* selected) {
    if (m_entries.empty() || !selected || m_position < 0) return nullptr;
    // Leaving an item that is not in the history: record it, so Forward comes back to it.
    if (m_position == 0 && m_entries[0].node != selected) add(selected);
    if (m_position + 1 >= static_cast<int>(m_entries.size())) return nullptr;
    m_trail.push_back(m_entries[m_position].node);
    ++m_position;
    return m_entries[m_position].node;
}

TreeNode* History::forward(TreeNode* selected) {
    if (m_entries.empty() || m_position < 0) return nullptr;
    // At the front, Forward only returns the front entry when the selection has moved away from
    // it.
    if (m_position == 0) return m_entries[0].node != selected ? m_entries[0].node : nullptr;
    --m_position;
    if (!m_trail.empty()) m_trail.pop_back();
    if (m_position == 0) m_trail.clear();
    return m_entries[m_position].node;
}

void History::remove(TreeNode* node) {
    int at = indexOf(node);
    if (at >= 0) {
        m_entries.erase(m_entries.begin() + at);
        // Entries before or at the position shift it down by one, so it keeps pointing at the same
        // visit.
        if (at <= m_position && m_position > 0) --m_position;
        if (m_entries.empty()) m_position = -1;
    }
    m_trail.erase(std::remove(m_trail.begin(), m_trail.end(), node), m_trail.end());
    if (m_lastAdded == node) m_lastAdded = nullptr;
}

void History::edited(TreeNode* node) {
    int at = indexOf(node);
    if (at >= 0) m_entries[at].text = entryText(node);
}

void History::clear() {
    m_entries.clear();
    m_trail.clear();
    m_lastAdded = nullptr;
    m_position = -1;
}

// set resets the caption length to 45; after edited it is 50.
bool Mark::set(TreeNode* node) {
    if (!node || node->text().empty()) return false;
    m_node = node;
    m_captionLength = 45;
    return true;
}

void Mark::edited(const TreeNode* node) {
    if (m_node == node) m_captionLength = 50;
}

std::string Mark::caption() const {
    return m_node ? "&mark: " + cut(m_node->text(), m_captionLength) : "&mark: no active mark";
}

void Mark::remove(const TreeNode* node) {
    if (m_node == node) m_node = nullptr;
}

}  // namespace quib
