// Copy and paste commands of the tree: the items as text or files to the clipboard, and back.
#include "app/edit_commands.h"
#include "app/txp1.h"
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
    return clipboardContent(m_owner.clipboard(), m_paster.options().pngImages);
}

void EditCommands::registerPasteCommands(std::map<int, std::function<void()>>& commands) {
    PasteOptions& options = m_paster.options();
    commands[kCopyItem] = [this] { m_paster.copyItem(m_owner.m_tree.selected()); };
    commands[kCopyItemText] = [this] { m_paster.copyItemText(m_owner.m_tree.selected()); };
    commands[kCopyItemTree] = [this] { copyTree(); };
    commands[kUntyped] = [&options] { options.untyped = !options.untyped; };
    commands[kHideFiles] = [&options] { options.hideFiles = !options.hideFiles; };
    commands[kCleanMarks] = [&options] { options.cleanMarks = !options.cleanMarks; };
    commands[kPngImages] = [&options] { options.pngImages = !options.pngImages; };
    commands[kPasteFileMinimize] = [&options] {
        options.pasteFileMinimize = !options.pasteFileMinimize;
    };
    commands[kPaste] = [this] { m_paster.pasteCommand(clipboardNow(), false); };
    commands[kPasteIn] = [this] { m_paster.pasteCommand(clipboardNow(), true); };
    commands[kPasteAsFile] = [this] { pasteAsFile(false); };
    commands[kPasteAsItf] = [this] { pasteAsFile(true); };
}

bool EditCommands::copyTree() {
    const PasteOptions& options = m_paster.options();
    TreeCopyFlags flags{!options.untyped, options.hideFiles, options.cleanMarks};
    TreeCopyResult result = copyTreeToClipboard(m_owner.m_loader, m_owner.m_tree.selected(),
                                                m_owner.m_types, m_owner.m_platform.ui,
                                                m_owner.clipboard(), flags);
    if (!result.copied) return false;
    showStatus(result.status);
    m_owner.m_platform.ui.sound(Sound::CopyOrSave);
    return true;
}

bool EditCommands::pasteAsFile(bool itf) {
    if (!m_paster.pasteAsFile(clipboardNow(), itf)) return false;
    if (m_paster.options().pasteFileMinimize) m_owner.m_view->minimizeWindow();
    return true;
}

}  // namespace quib
