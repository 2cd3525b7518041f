// Copy and paste commands of the tree: the items as text or files to the clipboard, and back.
#include "app/command_tags.h"
#include "app/edit_commands.h"
#include "exchange/copy_item_tree.h"

namespace quib {

// Reads the clipboard with the pngImages paste option, at the moment of each call.
ClipboardContent EditCommands::clipboardNow() const {
    return clipboardContent(m_session.clipboard(), m_session.paster().options().pngImages);
}

// The lambdas keep references to the paster, the tree and the paste options, which must outlive
// the map. Each option command flips its flag. The paste commands read the clipboard when they
// run, not when registered, and differ only in the bool given to pasteCommand.
void EditCommands::registerPasteCommands(std::map<int, std::function<void()>>& commands) {
    Paster& paster = m_session.paster();
    Tree& tree = m_session.tree();
    PasteOptions& options = paster.options();
    // The copy commands act on the selection at the time they run.
    commands[kTagCopyItem] = [&paster, &tree] { paster.copyItem(tree.selected()); };
    commands[kTagCopyItemText] = [&paster, &tree] { paster.copyItemText(tree.selected()); };
    commands[kTagCopyItemTree] = [this] { copyTree(); };
    commands[kTagUntyped] = [&options] { options.untyped = !options.untyped; };
    commands[kTagHideFiles] = [&options] { options.hideFiles = !options.hideFiles; };
    commands[kTagCleanMarks] = [&options] { options.cleanMarks = !options.cleanMarks; };
    commands[kTagPngImages] = [&options] { options.pngImages = !options.pngImages; };
    commands[kTagPasteFileMinimize] = [&options] {
        options.pasteFileMinimize = !options.pasteFileMinimize;
    };
    commands[kTagPaste] = [this, &paster] { paster.pasteCommand(clipboardNow(), false); };
    commands[kTagPasteIn] = [this, &paster] { paster.pasteCommand(clipboardNow(), true); };
    commands[kTagPasteAsFile] = [this] { pasteAsFile(false); };
    commands[kTagPasteAsItf] = [this] { pasteAsFile(true); };
}

bool EditCommands::copyTree() {
    const PasteOptions& options = m_session.paster().options();
    // The first flag is the inverse of untyped; the other two copy hideFiles and cleanMarks.
    TreeCopyFlags flags{!options.untyped, options.hideFiles, options.cleanMarks};
    TreeCopyResult result =
        copyTreeToClipboard(m_session.loader(), m_session.tree().selected(), m_session.types(),
                            m_session.ui(), m_session.clipboard(), flags);
    // Status and sound follow only a copy that happened.
    if (!result.copied) return false;
    m_session.view().showStatus(result.status);
    m_session.ui().sound(Sound::CopyOrSave);
    return true;
}

bool EditCommands::pasteAsFile(bool itf) {
    Paster& paster = m_session.paster();
    if (!paster.pasteAsFile(clipboardNow(), itf)) return false;
    // Minimizes only when the option is on and a minimize callback was set.
    if (paster.options().pasteFileMinimize && m_minimize) m_minimize();
    return true;
}

}  // namespace quib
