// wi_pasteInProc: lines and file lists into items, in one step with one carrier.
#include "editing/paste/paste_in_proc.h"

#include <algorithm>
#include <cstdlib>

#include "editing/edit_step.h"
#include "editing/paste/address_recognition.h"
#include "editing/paste/embedded_texts.h"
#include "model/type_ids.h"
#include "model/type_table.h"
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "settings/settings.h"
#include "store/store.h"
#include "tree/tree.h"
#include "tree/tree_loader.h"
#include "util/date_stamp.h"
#include "util/file_helpers.h"

namespace quib {

namespace {

// Music keeps a blank line under its file item for the notes that come later.
bool isMusicType(int type) {
    return type == txMusicBlue || type == txNoteMusikMedium;
}

// Everything after the last '/', or the whole path when it has none; used only for the message
// about a name that could not be read.
std::string fileNameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

ClipboardContent clipboardContent(const Clipboard& clipboard, bool pngImages) {
    return ClipboardContent{clipboard.text(), clipboard.fileList(),
                            pngImages ? clipboard.picturePng() : clipboard.pictureBmp()};
}

Paster::Paster(const EditingParts& parts, ItemEditor& editor, EditingHooks& hooks,
               const Settings& settings, Clipboard& clipboard)
    : m_store(parts.store),
      m_tree(parts.tree),
      m_loader(parts.loader),
      m_registry(parts.registry),
      m_types(parts.types),
      m_ui(parts.ui),
      m_shell(parts.shell),
      m_clock(parts.clock),
      m_icons(parts.icons),
      m_editor(editor),
      m_hooks(hooks),
      m_settings(settings),
      m_clipboard(clipboard) {}

// A null recognizer falls back to m_plainFiles, so m_recognizer is never null when fileUnit calls
// it.
void Paster::setFileRecognizer(FileRecognizer* recognizer) {
    m_recognizer = recognizer ? recognizer : &m_plainFiles;
}

// Warnings always sound; every other kind sounds only while the editor's edit sounds are on.
void Paster::sound(Sound kind) {
    if (kind != Sound::Warning && !m_hooks.editSoundsOn()) return;
    m_ui.sound(kind);
}

bool Paster::wi_pasteInProc(const PasteList& list, TreeNode* target, bool inside, bool selectAfter,
                            bool itfMode) {
    if (!target) {
        m_ui.message("Error: DropTarget = nil");
        return false;
    }
    // Nothing can stand before the root or beside it.
    if (target->data() <= 0 || (!inside && !target->parent())) {
        sound(Sound::Warning);
        return false;
    }
    m_hooks.finishPendingClone();
    m_hooks.setEdited();
    // Descriptions only have to be unique within one paste here; uniqueDescription asks the store
    // about older ones.
    m_usedDescriptions.clear();
    if (list.files) return pasteFiles(list.entries, target, inside, selectAfter, itfMode);
    return pasteLines(list.entries, target, inside, selectAfter);
}

bool Paster::pasteFiles(const std::vector<std::string>& paths, TreeNode* target, bool inside,
                        bool selectAfter, bool itfMode) {
    // From the last to the first, as each goes in before the one inserted before it.
    std::vector<Unit> units;
    for (size_t n = paths.size(); n-- > 0;) {
        Unit unit;
        if (fileUnit(paths[n], itfMode, unit)) units.push_back(std::move(unit));
    }
    std::vector<PasteLine> lines;
    // Reversing the units restores the given order of the paths in `lines`; the writing itself
    // goes last unit first, since commitPaste passes lastFirst for plain lines.
    for (auto it = units.rbegin(); it != units.rend(); ++it)
        lines.insert(lines.end(), it->begin(), it->end());
    // When every path is refused, nothing is written and no step is opened.
    if (lines.empty()) return false;
    return commitPaste(lines, target, inside, false, selectAfter);
}

bool Paster::pasteLines(const std::vector<std::string>& raw, TreeNode* target, bool inside,
                        bool selectAfter) {
    EmbeddedTexts embedded = extractEmbeddedTexts(raw, m_settings.down, m_ui);
    CleanedLines cleaned = cleanPasteLines(embedded.lines, m_types, m_clock.now());
    // Tabbed text goes on as a tree; below, each kept line becomes one top item or one file unit.
    if (cleaned.tree) return readCleanTree(cleaned, target, inside, selectAfter);

    std::vector<Unit> units;
    const size_t count = cleaned.lines.size();
    for (size_t n = count; n-- > 0;) {
        std::string text = cleaned.lines[n].text;
        // Only a lone line loses its link brackets, and only the first line goes through
        // recognizeFirstAddress, which gets the settings, the Ui and the skip-link-parameter
        // option.
        if (count == 1) text = stripLinkBrackets(text);
        const std::string typed =
            n == 0 ? recognizeFirstAddress(text, m_settings, m_ui, m_options.skipLinkParameter)
                   : recognizeAddress(text);
        Unit unit;
        // A line recognised as a file item whose path exists is pasted like a dropped file,
        // description item and all; when fileUnit refuses it, nothing of that line is inserted.
        const std::string path = m_types.tx_string2IconID(typed) == txFile
                                     ? m_types.tx_cutTxChars(typed, true)
                                     : std::string();
        if (!path.empty() && fileExists(path)) {
            if (fileUnit(path, false, unit)) units.push_back(std::move(unit));
            continue;
        }
        unit.push_back(PasteLine{0, typed, 0});
        units.push_back(std::move(unit));
    }
    std::vector<PasteLine> lines;
    lines.reserve(count);
    for (auto it = units.rbegin(); it != units.rend(); ++it)
        lines.insert(lines.end(), it->begin(), it->end());
    // The drop report comes even when nothing was inserted.
    const bool inserted = !lines.empty() && commitPaste(lines, target, inside, false, selectAfter);
    reportDropped(cleaned);
    return inserted;
}

bool Paster::fileUnit(const std::string& path, bool itfMode, Unit& unit) {
    // A folder is never treated as a file, so it is never handed to the recognizer.
    const bool isFolder = folderExists(path);
    const bool isFile = !isFolder && fileExists(path);
    if (!isFolder && !isFile && path.find('?') != std::string::npos) {
        // The name held characters the code page cannot show: no item could find the file.
        m_ui.message("couldn't get the origin fileName\r\r\"" + fileNameOf(path) + "\"");
        return false;
    }
    const PasteLine fileLine{1, "# " + path, m_fileFlags};
    FileGuess guess;
    if (isFile) guess = m_recognizer->file2itemText(path, m_colourSample);
    // This is a plain file item when the path is a folder or missing, or when the recognizer found
    // no other known type; the file line then stands alone at depth 0 and keeps its flags.
    if (!isFile || guess.type == txFile || m_types.rowOfId(guess.type) < 0 ||
        guess.type == txBlankLine) {
        unit.push_back(PasteLine{0, fileLine.typed, fileLine.flags});
        return true;
    }
    std::string text = guess.text;
    if (isMusicType(guess.type) && !guess.tagText.empty()) text += " - " + guess.tagText;
    if (guess.type != txMailto && guess.type != txInternet)
        text = fileStampOrMissing(path, m_clock.now()) + " - " + text;
    text = uniqueDescription(text);
    // The unit is the typed description at depth 0, with the file line at depth 1 inside it, plus
    // a blank line at depth 1 in ITF mode or for music.
    unit.push_back(PasteLine{0, m_types.tx_tx2TxChars(guess.type, false, false) + text, 0});
    unit.push_back(fileLine);
    if (itfMode || isMusicType(guess.type)) unit.push_back(PasteLine{1, "", 0});
    return true;
}

std::string Paster::uniqueDescription(const std::string& text) {
    auto taken = [this](const std::string& candidate) {
        return m_usedDescriptions.count(candidate) > 0 || m_store.sx_string2sx(candidate) > 0;
    };
    std::string result = text;
    // This tries " - [quIb=2]" up to " - [quIb=100]" while the text is used in this paste or
    // already in the store; if all of them are taken, the last one is kept anyway.
    for (int n = 2; taken(result) && n <= 100; ++n)
        result = text + " - [quIb=" + std::to_string(n) + "]";
    m_usedDescriptions.insert(result);
    return result;
}

bool Paster::commitPaste(const std::vector<PasteLine>& lines, TreeNode* target, bool inside,
                         bool tree, bool selectAfter) {
    TreeNode* parent = inside ? target : target->parent();
    const int parentIx = parent ? parent->data() : 0;
    // The recorder's top before writing: carrierText reads this paste's records from here on.
    const int first = m_editor.recorder().top();
    m_ui.setBusy(true);
    {
        EditStep step(m_editor);
        if (step.failed()) {  // the transaction could not begin: nothing is written
            step.finish();
            m_ui.setBusy(false);
            return false;
        }
        PasteWriter writer(m_store, m_tree, m_registry, m_loader, m_types, m_icons,
                           m_editor.recorder(), m_ui);
        // Plain lines are written last unit first, and a tree is written in its given order.
        PasteWriteResult written = writer.write(lines, target, inside, !tree);
        if (!written.ok) {
            step.fail();
        } else {
            if (tree && written.records != static_cast<int>(lines.size()))
                m_ui.message("delta edRecorder = " + std::to_string(written.records) + " / " +
                             std::to_string(lines.size()));
            // A single record is undone alone; two or more are grouped under one NEW carrier that
            // counts them.
            if (written.records > 1)
                m_editor.recorder().Add(
                    makeCarrier(edNew, written.records, carrierText(first, tree)));
            // The accounts the lines went into, and a pasted account with its amounts, are
            // rewritten in the paste's own transaction.
            for (TreeNode* top : written.tops)
                if (top && top->type() == txMoneyDir && !top->isLink())
                    m_hooks.moneyTotalsRefresh(top->data());
            m_hooks.moneyTotalsRefresh(parentIx);
        }
        if (!step.finish()) {
            m_ui.setBusy(false);
            return false;
        }
    }
    m_ui.setBusy(false);
    m_hooks.setEdited();
    m_hooks.contentListRefresh();
    if (selectAfter) selectAfterPaste(target, inside);
    return true;
}

// The text a carrier shows: the first line of a tree; otherwise the top record's, unless that
// is the file item (or the blank line) inside a description item: then the description's.
std::string Paster::carrierText(int first, bool tree) const {
    const TEditRecorder& recorder = m_editor.recorder();
    // This is the last record written so far, because the carrier has not been added yet.
    const int top = recorder.top() - 1;
    if (tree) return recorder.at(first)->text;
    const EdRecPtr last = recorder.at(top);
    // A record counts as the description only if it belongs to this paste and is the item the last
    // record hangs under.
    auto parentRecord = [&](int at) -> EdRecPtr {
        if (at < first) return nullptr;
        EdRecPtr rec = recorder.at(at);
        return rec->ix == last->px ? rec : nullptr;
    };
    // For example, files a and b pasted as description units are recorded as b's description, b's
    // file, a's description, a's file; the last record is a's file item, so the carrier shows a's
    // description.
    if (std::abs(m_types.tx_string2IconID(last->text)) == txFile) {
        if (EdRecPtr description = parentRecord(top - 1)) return description->text;
    } else if (last->text.find_first_not_of(' ') == std::string::npos) {
        if (EdRecPtr description = parentRecord(top - 2)) return description->text;
    }
    return last->text;
}

void Paster::selectAfterPaste(TreeNode* target, bool inside) {
    if (inside) {
        m_tree.setExpanded(target, true);
        m_loader.node_setSelectedPos(target, true, false);
        return;
    }
    // The item now just before the target is the last top item inserted.
    TreeNode* first = target->previousSibling();
    if (!first) return;
    // Its children are loaded before expanding it; a unit with lines below its top has a
    // placeholder child here.
    if (first->childCount() > 0) {
        m_loader.node_loadChildren(first);
        m_tree.setExpanded(first, true);
    }
    m_loader.node_setSelectedPos(first, true, false);
}

void Paster::reportDropped(const CleanedLines& cleaned) {
    if (cleaned.dropped == 0) return;
    sound(Sound::Warning);
    // For example, 5 lines with 2 dropped give "insert 3 of 5 Items".
    m_ui.message("insert " + std::to_string(cleaned.total - cleaned.dropped) + " of " +
                 std::to_string(cleaned.total) + " Items");
}

}  // namespace quib
