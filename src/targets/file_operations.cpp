/*
 * Moves, copies and links the files named by file items into the host's target folder, and keeps
 * the items' paths in step. menuOperation, dialogOperation and dropOnBox choose the node and mode
 * and go through test8doFileMove into fileMove. fileMove picks existingFile, which works out the
 * target path and hands off to moveTo, copyTo or linkTo, or missingFile, which repoints an item
 * whose file turned up elsewhere. Path changes go through commitPath into the item editor so they
 * become undo steps, and a file being replaced is first put aside in DeletedFiles.
 * m_repeatWithoutAsking and m_skipped belong to one repeated menu run; fail and the end of that
 * run reset them.
 */
#include "targets/file_operations.h"

#include <filesystem>
#include <system_error>

#include "editing/edit_step.h"
#include "editing/item_editor.h"
#include "editing/paste/paste_in_proc.h"
#include "editing/paste/paste_writer.h"
#include "files/file_paths.h"
#include "model/type_ids.h"
#include "platform/posix_files.h"
#include "platform/shell.h"
#include "targets/deleted_files.h"
#include "targets/file_protection.h"
#include "targets/text_file_name.h"
#include "tree/tree.h"
#include "tree/tree_loader.h"
#include "util/cp1252.h"
#include "util/file_helpers.h"
#include "util/text_checks.h"

namespace quib {

namespace {

bool isDelimiter(char c) {
    return c == '/' || c == '\\';
}

std::string withDelimiter(const std::string& folder) {
    if (!folder.empty() && isDelimiter(folder.back())) return folder;
    return folder + pathDelimiter(folder);
}

// Strips every trailing delimiter: "/a/b//" becomes "/a/b".
std::string withoutDelimiter(std::string folder) {
    while (!folder.empty() && isDelimiter(folder.back())) folder.pop_back();
    return folder;
}

// A file the operations can act on: a plain file, or a link (moved as the link itself).
bool isFileOrLink(const std::string& path) {
    const PathKind kind = pathKind(path);
    return kind == PathKind::File || kind == PathKind::Link;
}

}  // namespace

// Mount points are read once here and passed to every pathDrive and replaceDrive call.
FileOperations::FileOperations(const FileOpParts& parts)
    : m_parts(parts), m_ui(parts.ui), m_shell(parts.shell), m_mounts(systemMountPoints()) {}

std::string FileOperations::itemPath(const TreeNode* node) {
    // A null node gives an empty path, which no file check matches.
    return node ? withoutAnchor(node->text()) : std::string();
}

std::string FileOperations::targetWithDelimiter() {
    return withDelimiter(m_parts.host.targetFolder());
}

void FileOperations::fail(const std::string& message) {
    m_ui.beep();
    m_ui.message(message);
    // Clearing the flag means that after a failure every following question is asked again.
    m_repeatWithoutAsking = false;
}

bool FileOperations::test8doFileMove(TreeNode* node, FileMode mode, const std::string& target,
                                     bool fromListDrag) {
    if (!node) {
        m_ui.message("ERROR: nil in test8doFileMove");
        return false;
    }
    // Items that are not files get a new text file instead of a file operation.
    if (node->type() != txFile) return newTextFile(node, false);
    // The id is kept because a failed step can reload the tree and free `node`.
    const int ix = node->data();
    const Outcome outcome = fileMove(node, mode, target, fromListDrag);
    // A failed step reloads the tree: the node is found again by its item.
    if (!fromListDrag)
        if (TreeNode* again = m_parts.registry.find(ix))
            m_parts.loader.node_setSelectedPos(again, true, false);
    return outcome == Outcome::Done;
}

FileOperations::Outcome FileOperations::fileMove(TreeNode* node, FileMode mode,
                                                 const std::string& explicitTarget,
                                                 bool fromListDrag) {
    if (m_parts.host.targetFolder().empty()) {
        m_ui.message("No Directory <!>");
        return Outcome::Failed;
    }
    // Whether the item's path holds a file or link decides between acting on the file and looking
    // for it elsewhere.
    if (isFileOrLink(itemPath(node))) return existingFile(node, mode, explicitTarget, fromListDrag);
    return missingFile(node, mode, fromListDrag);
}

FileOperations::Outcome FileOperations::existingFile(TreeNode* node, FileMode mode,
                                                     const std::string& explicitTarget,
                                                     bool fromListDrag) {
    const std::string p = itemPath(node);
    // An explicit target comes from the save dialog, and its folder must exist. Otherwise the
    // host's target folder is used.
    const std::string folder =
        explicitTarget.empty() ? m_parts.host.targetFolder() : folderPart(explicitTarget);
    if (pathKind(folder) != PathKind::Folder) {
        m_parts.host.raiseWindow();
        fail("ERROR: target not exists");
        return Outcome::Failed;
    }
    const std::string d = targetWithDelimiter();
    const std::string n = fileNamePart(p);
    // Without an explicit target, the target folder is compared with the source folder, ignoring
    // ASCII case. With one, the two full paths are compared exactly.
    const bool equal = explicitTarget.empty()
                           ? lowerAscii(d) == lowerAscii(withDelimiter(folderPart(p)))
                           : explicitTarget == p;
    if (equal) {
        fail("Source and target are equal!");
        return Outcome::Failed;
    }
    std::string t = explicitTarget.empty() ? d + n : explicitTarget;

    // Offered when the target lies directly in the root of another drive: the source's folder path
    // is recreated under it. If pathDrive gives "/mnt/b" for t and "/mnt/a" for p, and p's folder
    // is "/mnt/a/music/", then relative is "music/" and t becomes "/mnt/b/music/" plus the name.
    if (samePathOption && mode != FileMode::Link) {
        const std::string driveT = pathDrive(t, m_mounts);
        const std::string driveP = pathDrive(p, m_mounts);
        if (!driveT.empty() && withoutDelimiter(folderPart(t)) == withoutDelimiter(driveT) &&
            lowerAscii(driveT) != lowerAscii(driveP)) {
            std::string relative =
                folderPart(p).substr(std::min(driveP.size(), folderPart(p).size()));
            while (!relative.empty() && isDelimiter(relative.front())) relative.erase(0, 1);
            if (!relative.empty()) relative = withDelimiter(relative);
            const Answer answer =
                m_ui.ask("Create / use source file path for target file path?\r\r" + relative,
                         "Use same file path?", Buttons::YesNoCancel, Answer::No);
            // Cancel ends the operation; No keeps the plain target path.
            if (answer == Answer::Cancel) return Outcome::Cancelled;
            if (answer == Answer::Yes) {
                t = withDelimiter(driveT) + relative + n;
                std::error_code ec;
                // Errors here are ignored; a folder that could not be made shows up as a failed
                // move or copy.
                std::filesystem::create_directories(toOsPath(folderPart(t)), ec);
            }
        }
    }
    switch (mode) {
        case FileMode::Move:
            return moveTo(node, p, t, fromListDrag);
        case FileMode::Link:
            return linkTo(p, t, m_parts.host.targetFolder());
        case FileMode::Copy:
            return copyTo(node, p, t);
    }
    // Reached only by a mode value outside the three cases.
    return Outcome::Failed;
}

FileOperations::Outcome FileOperations::replaceCheck(const std::string& t) {
    // In a repeat run, a taken target is skipped without a question and collected for the closing
    // message.
    if (!isFileOrLink(t)) return Outcome::Done;  // free, or a folder the operation refuses
    if (m_repeatWithoutAsking) {
        m_skipped.push_back(t);
        return Outcome::Skipped;
    }
    return m_ui.ask(t + " exists. Replace?", "Replace File?", Buttons::YesNo, Answer::No) ==
                   Answer::Yes
               ? Outcome::Done
               : Outcome::Cancelled;
}

FileOperations::Outcome FileOperations::moveTo(TreeNode* node, const std::string& p,
                                               const std::string& t, bool fromListDrag) {
    // In a repeat run the confirmation is left out.
    if (!m_repeatWithoutAsking && m_ui.ask("MOVE file to:\r\r" + folderPart(t), "File Move",
                                           Buttons::OkCancel, Answer::Ok) != Answer::Ok)
        return Outcome::Cancelled;
    if (!file_mayChange(p, "move", m_ui)) {
        m_repeatWithoutAsking = false;
        return Outcome::Failed;
    }
    const Outcome replace = replaceCheck(t);
    if (replace != Outcome::Done) return replace;
    // The file being replaced stays restorable in the deleted-files folder.
    const bool replaced = isFileOrLink(t);
    std::string kept;
    // `kept` receives the deletion folder's token; commitPath gives it to the undo step, which can
    // then restore the replaced file.
    if (replaced && !m_parts.deleted.virtualDelete(t, kept)) {
        fail("ERROR: MOVE failed");
        return Outcome::Failed;
    }
    m_ui.setBusy(true);
    const bool moved = m_shell.moveFile(p, t);
    m_ui.setBusy(false);
    if (!moved) {
        // The move failed, so the replaced file comes back from its deletion folder.
        if (replaced) m_parts.deleted.undelete(t, kept);
        fail("ERROR: MOVE failed");
        return Outcome::Failed;
    }
    m_parts.host.fileLeaving(p);
    // Whatever the item text holds past the file path is carried over to the new path.
    const std::string anchor = node->text().substr(p.size());
    if (!commitPath(node, t + anchor, true, kept)) {
        // The item could not follow: the file goes back to where the item says it is.
        m_shell.moveFile(t, p);
        if (replaced) m_parts.deleted.undelete(t, kept);
        fail("ERROR: MOVE failed");
        return Outcome::Failed;
    }
    // Only a fully committed move is reported to the host.
    m_parts.host.itemChanged(node, fromListDrag);
    return Outcome::Done;
}

FileOperations::Outcome FileOperations::copyTo(TreeNode* node, const std::string& p,
                                               const std::string& t) {
    if (!m_repeatWithoutAsking) {
        // askCopy can change the add-item choice; writing it back keeps it for later copies and
        // for a repeat run.
        bool add = addCopyItem;
        const Answer answer = m_parts.host.askCopy("COPY file to:\r\r" + folderPart(t), add);
        addCopyItem = add;
        if (answer != Answer::Yes) return Outcome::Cancelled;
    }
    const Outcome replace = replaceCheck(t);
    if (replace != Outcome::Done) return replace;
    m_ui.setBusy(true);
    const bool copied = m_shell.copyFile(p, t, false);
    m_ui.setBusy(false);
    if (!copied) {
        fail("ERROR: COPY failed");
        return Outcome::Failed;
    }
    // A new item for the copy is placed beside the source item only when that option is on.
    if (addCopyItem) insertCopyItem(node, t);
    return Outcome::Done;
}

FileOperations::Outcome FileOperations::linkTo(const std::string& p, const std::string& t,
                                               const std::string& folder) {
    if (m_ui.ask("LINK file in:\r\r" + folder, "File Link", Buttons::OkCancel, Answer::Ok) !=
        Answer::Ok)
        return Outcome::Cancelled;
    // Any entry at t blocks the link; there is no replace question here.
    if (pathKind(t) != PathKind::Missing) {
        fail("ERROR: LINK already exists");
        return Outcome::Failed;
    }
    if (!m_shell.linkFile(p, t)) {
        fail("ERROR: LINK failed");
        return Outcome::Failed;
    }
    // The caller sees this like a cancel, so test8doFileMove returns false after a link is made.
    return Outcome::Cancelled;  // the item stays as it is
}

FileOperations::Outcome FileOperations::missingFile(TreeNode* node, FileMode mode,
                                                    bool fromListDrag) {
    const std::string p = itemPath(node);
    const std::string x = node->text();
    const std::string target = withoutDelimiter(m_parts.host.targetFolder());
    const std::string d = targetWithDelimiter();
    // The item's path carried over to the drive of the target folder, using replaceDrive.
    const std::string onDrive = replaceDrive(p, pathDrive(target, m_mounts), m_mounts);
    const bool move = mode == FileMode::Move;
    // Only a move looks for the file elsewhere; copy and link fail when it is missing. The onDrive
    // != p test leaves out a path that would not change.
    const bool onDriveExists = move && !onDrive.empty() && onDrive != p && isFileOrLink(onDrive);
    const bool inFolderExists = move && isFileOrLink(d + fileNamePart(p));
    if (!onDriveExists && !inFolderExists) {
        m_parts.host.raiseWindow();
        m_ui.beep();
        m_ui.message(pathKind(p) == PathKind::Folder
                         ? "To move/copy a directory are not implemented"
                         : "file not exists");
        return Outcome::Failed;
    }
    std::string newPath;
    // When the file exists in both places, the variant on the other drive is offered first.
    if (onDriveExists) {
        if (m_ui.ask("File not exist, but in analog path at drive of targetBox-item.\r\rRename "
                     "drive in file-item?",
                     "Rename item", Buttons::OkCancel, Answer::Ok) != Answer::Ok)
            return Outcome::Cancelled;
        // The name is taken from the full item text x, not from p, so text after the file name in
        // the item is kept.
        newPath = withDelimiter(folderPart(onDrive)) + fileNamePart(x);
    } else {
        if (m_ui.ask("File not exist, but in targetBox-Dir.\r\rRename path in file-item?",
                     "Rename item", Buttons::OkCancel, Answer::Ok) != Answer::Ok)
            return Outcome::Cancelled;
        newPath = d + fileNamePart(x);
    }
    // fileMoved is false because only the item's path changes here, not any file.
    if (!commitPath(node, newPath, false)) return Outcome::Failed;
    m_parts.host.itemChanged(node, fromListDrag);
    return Outcome::Done;
}

bool FileOperations::commitPath(TreeNode* node, const std::string& path, bool fileMoved,
                                const std::string& kept) {
    // Link items keep their leading marker in the typed text; "# " then the path is what the
    // editor parses as a file item.
    std::string typed = std::string(node->isLink() ? "\xB0" : "") + "# " + path;
    EditState& state = m_parts.editor.state();
    // The flags hold only while node_Edited runs and are cleared afterwards, so later edits are
    // not recorded as file operations.
    state.fileOpEdit = fileMoved;
    // The undo step names the replaced file's place: its undo brings back that one.
    state.fileOpKept = kept;
    const EditOutcome outcome = m_parts.editor.node_Edited(node, typed);
    state.fileOpEdit = false;
    state.fileOpKept.clear();
    return outcome == EditOutcome::Committed;
}

bool FileOperations::insertCopyItem(TreeNode* before, const std::string& path) {
    {
        // The inner scope ends the step's life before the tree is marked edited and the host is
        // told.
        EditStep step(m_parts.editor);
        if (step.failed()) {
            // A step that failed to start is still finished before returning.
            step.finish();
            return false;
        }
        PasteWriter writer(m_parts.store, m_parts.tree, m_parts.registry, m_parts.loader,
                           m_parts.types, nullptr, m_parts.editor.recorder(), m_ui);
        // Recorded as a copy: undoing the new item offers to delete the copied file.
        const PasteWriteResult written =
            writer.write({PasteLine{0, "# " + path, edFileCopied}}, before, false, true);
        if (!written.ok) step.fail();
        if (!step.finish()) return false;
    }
    m_parts.loader.hooks().setEdited();
    m_parts.host.itemsInserted();
    return true;
}

TreeNode* FileOperations::nextFileItem(TreeNode* node) {
    // A file item is a stored item, meaning a positive id, whose type is txFile.
    auto isFileItem = [](const TreeNode* n) { return n && n->data() > 0 && n->type() == txFile; };
    TreeNode* parent = node->parent();
    if (!parent) return nullptr;
    const int row = node->row();
    // The next sibling comes first. Otherwise it is the first child of the parent's next sibling,
    // loaded on demand, such as the first file under the next album.
    if (row + 1 < parent->childCount() && isFileItem(parent->child(row + 1)))
        return parent->child(row + 1);
    TreeNode* grand = parent->parent();
    if (!grand || parent->row() + 1 >= grand->childCount()) return nullptr;
    TreeNode* next = grand->child(parent->row() + 1);
    m_parts.loader.node_loadChildren(next);
    return next->childCount() > 0 && isFileItem(next->child(0)) ? next->child(0) : nullptr;
}

bool FileOperations::menuOperation(FileMode mode) {
    TreeNode* node = m_parts.tree.selected();
    // A node without a positive id is not a stored item.
    if (!node || node->data() <= 0) {
        m_ui.beep();
        return false;
    }
    // Repeating is offered only when repeatOption is on and the item is a file.
    if (!repeatOption || node->type() != txFile) return test8doFileMove(node, mode, {});
    const Answer answer = m_ui.ask("Repeat all without ask?", "Repeat File Operation",
                                   Buttons::YesNoCancel, Answer::Yes);
    if (answer == Answer::Cancel) return false;
    // Yes: no more questions during the run. No: each file is still asked about, but the run
    // continues.
    m_repeatWithoutAsking = answer == Answer::Yes;
    m_skipped.clear();
    bool any = false;
    while (node) {
        const int ix = node->data();
        const Outcome outcome = fileMove(node, mode, {}, false);
        // Found again by id, because a step can rebuild the tree.
        node = m_parts.registry.find(ix);
        if (node) m_parts.loader.node_setSelectedPos(node, true, false);
        // A cancel or failure ends the run; skipped files let it go on.
        if (outcome != Outcome::Done && outcome != Outcome::Skipped) break;
        any = any || outcome == Outcome::Done;
        node = node ? nextFileItem(node) : nullptr;
        if (node) m_parts.loader.node_setSelectedPos(node, true, false);
    }
    m_repeatWithoutAsking = false;
    // All skipped targets are reported in one message at the end.
    if (!m_skipped.empty()) {
        std::string list;
        for (const std::string& path : m_skipped) list += "\r" + path;
        m_ui.message("Not replaced, the name is taken in the target folder:" + list);
        m_skipped.clear();
    }
    return any;
}

bool FileOperations::dialogOperation(FileMode mode) {
    TreeNode* node = m_parts.tree.selected();
    if (!node || node->data() <= 0 || node->type() != txFile) {
        m_ui.beep();
        return false;
    }
    if (m_parts.host.targetFolder().empty()) {
        m_ui.message("No Directory <!>");
        return false;
    }
    // The save dialog opens at the target folder, with the item's file name filled in.
    const std::string start = targetWithDelimiter() + fileNamePart(itemPath(node));
    const std::string chosen = m_parts.host.chooseSavePath(
        mode == FileMode::Move ? "Move File" : "Copy File", start, false);
    if (chosen.empty()) return false;
    return test8doFileMove(node, mode, chosen);
}

bool FileOperations::dropOnBox(TreeNode* node, bool ctrl, bool shift, bool fromList) {
    if (!node || node->data() <= 0) {
        m_ui.beep();
        return false;
    }
    if (node->type() != txFile) return newTextFile(node, true);
    // Ctrl+Shift makes a link, Ctrl alone a copy, and anything else a move.
    const FileMode mode = ctrl && shift ? FileMode::Link : ctrl ? FileMode::Copy : FileMode::Move;
    return test8doFileMove(node, mode, {}, fromList);
}

bool FileOperations::newTextFile(TreeNode* node, bool /*dragged*/) {
    if (!node) {
        m_ui.message("ERROR: nil in test8doFileMove");
        return false;
    }
    const std::string folder = m_parts.host.targetFolder();
    if (folder.empty()) {
        m_ui.message("No Directory <!>");
        return false;
    }
    const std::string path = m_parts.host.chooseSavePath(
        {}, withDelimiter(folder) + newTextFileName(node->text()), true);
    if (path.empty()) return false;
    // The new file holds its own path, the item text and a line of 43 dashes, each separated by
    // blank lines. The text is converted from cp1252 to UTF-8 before writing.
    const std::string text = path + "\n\n" + node->text() + "\n\n" + std::string(43, '-') + "\n\n";
    // The file must also be found afterwards before it counts as saved.
    if (!writeFileAtomically(path, cp1252ToUtf8(text)) || !fileExists(path)) {
        m_ui.message("ERROR: File Save failed");
        return false;
    }
    // The id is kept because the paste can reload the tree.
    const int ix = node->data();
    if (!m_parts.paster.wi_pasteInProc(PasteList{{path}, true}, node, true, false, false))
        return false;
    TreeNode* item = m_parts.registry.find(ix);
    if (item) m_parts.loader.node_loadChildren(item);  // the paste may leave them unloaded
    // The new file item is taken to be the item's first child, or that child's first child when
    // recognition put a title in between.
    TreeNode* filed = item && item->childCount() > 0 ? item->child(0) : nullptr;
    if (filed && filed->type() != txFile) {  // a title the recognition gave the file
        m_parts.loader.node_loadChildren(filed);
        filed = filed->childCount() > 0 ? filed->child(0) : nullptr;
    }
    // 0 tells the host that no item was found for the file.
    m_parts.host.showNewTextFile(path, filed ? filed->data() : 0);
    return true;
}

bool FileOperations::moveAvailable(const TreeNode* node) {
    if (!node || node->data() <= 0 || node->type() != txFile) return false;
    const std::string p = itemPath(node);
    if (isFileOrLink(p)) return true;
    // A missing file still allows a move when a file of the same name is in the target folder,
    // which is missingFile's second case.
    return !m_parts.host.targetFolder().empty() &&
           isFileOrLink(targetWithDelimiter() + fileNamePart(p));
}

bool FileOperations::copyAvailable(const TreeNode* node) const {
    // Copying needs the file or link to be there.
    return node && node->data() > 0 && node->type() == txFile && isFileOrLink(itemPath(node));
}

}  // namespace quib
