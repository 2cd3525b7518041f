// Copy and paste commands of the tree: the items as text or files to the clipboard, and back.
#include "app/edit_commands.h"
#include "exchange/copy_item_tree.h"

namespace quib {

namespace {

enum : int {
    kPasteFileMinimize = 1504,
    kPngImages = 1505,
    kCopyItem = 1610,
    kCopyItemText = 1620,
    kCopyItemTree = 1630,
    kUntyped = 1640,
    kHideFiles = 1641,
    kCleanMarks = 1642,
    kPaste = 1710,
    kPasteIn = 1720,
    kPasteAsFile = 1730,
    kPasteAsItf = 1740,
};

}  // namespace

ClipboardContent EditCommands::clipboardNow() const {
    return clipboardContent(m_session.clipboard(), m_session.paster().options().pngImages);
}

void EditCommands::registerPasteCommands(std::map<int, std::function<void()>>& commands) {
    Paster& paster = m_session.paster();
    Tree& tree = m_session.tree();
    PasteOptions& options = paster.options();
    commands[kCopyItem] = [&paster, &tree] { paster.copyItem(tree.selected()); };
    commands[kCopyItemText] = [&paster, &tree] { paster.copyItemText(tree.selected()); };
    commands[kCopyItemTree] = [this] { copyTree(); };
    commands[kUntyped] = [&options] { options.untyped = !options.untyped; };
    commands[kHideFiles] = [&options] { options.hideFiles = !options.hideFiles; };
    commands[kCleanMarks] = [&options] { options.cleanMarks = !options.cleanMarks; };
    commands[kPngImages] = [&options] { options.pngImages = !options.pngImages; };
    commands[kPasteFileMinimize] = [&options] {
        options.pasteFileMinimize = !options.pasteFileMinimize;
    };
    commands[kPaste] = [this, &paster] { paster.pasteCommand(clipboardNow(), false); };
    commands[kPasteIn] = [this, &paster] { paster.pasteCommand(clipboardNow(), true); };
    commands[kPasteAsFile] = [this] { pasteAsFile(false); };
    commands[kPasteAsItf] = [this] { pasteAsFile(true); };
}

bool EditCommands::copyTree() {
    const PasteOptions& options = m_session.paster().options();
    TreeCopyFlags flags{!options.untyped, options.hideFiles, options.cleanMarks};
    TreeCopyResult result =
        copyTreeToClipboard(m_session.loader(), m_session.tree().selected(), m_session.types(),
                            m_session.ui(), m_session.clipboard(), flags);
    if (!result.copied) return false;
    m_session.view().showStatus(result.status);
    m_session.ui().sound(Sound::CopyOrSave);
    return true;
}

bool EditCommands::pasteAsFile(bool itf) {
    Paster& paster = m_session.paster();
    if (!paster.pasteAsFile(clipboardNow(), itf)) return false;
    if (paster.options().pasteFileMinimize && m_minimize) m_minimize();
    return true;
}

}  // namespace quib
