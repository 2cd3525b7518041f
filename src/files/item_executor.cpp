/*
 * Decides what running an item does, by its type. Wikipedia items open an address, feed items go
 * to the host, media items open their first playable child, and mail and web items open addresses.
 * File items go through fileSteps: a missing file is looked for on the target folder's drive and
 * in that folder, then by a search. Pictures and small text files go to the built-in panel, and
 * anything else goes to the host's openAddress. Every effect goes through ExecHost, Ui and Shell.
 */
#include "files/item_executor.h"

#include "files/file_paths.h"
#include "files/file_search.h"
#include "files/size_text.h"
#include "files/wikipedia_address.h"
#include "model/type_ids.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "tree/tree_node.h"
#include "util/cp1252.h"
#include "util/file_address.h"
#include "util/file_helpers.h"

namespace quib {

namespace {

bool isMediaType(int type) {
    switch (type) {
        case txRecord:
        case txNoteMusikMedium:
        case txMusicRed:
        case txFilmGreen:
        case txAudioGreen:
        case txAudioRed:
        case txContendInlay:
            return true;
        default:
            return false;
    }
}

bool isFeedType(int type) {
    return type == txFeedOrange || type == txFeedGreen || type == txFeedBlue ||
           type == txFeedDarkGreen;
}

// A file item's path; one written as a "file:" address is checked as the path it names. An
// address that names no local path stays as it is: the desktop's door refuses it.
std::string itemPath(const std::string& text) {
    // A "file:" address is decoded in OS encoding and brought back to Windows-1252, with its
    // anchor put back after "#".
    if (addressScheme(text) != "file") return text;
    std::string anchor;
    const std::string path = fromOsPath(fileAddressPath(toOsPath(text), &anchor));
    if (path.empty()) return text;
    return anchor.empty() ? path : path + "#" + anchor;
}

std::string withoutTrailingDelimiter(std::string folder) {
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    return folder;
}

}  // namespace

// The panel's callbacks capture this and read m_host and m_dialogs only when called. The mount
// points are read once here, so later mounts are not seen by the drive guesses.
ItemExecutor::ItemExecutor(Ui& ui, Shell& shell, ExecHost& host)
    : m_ui(ui),
      m_shell(shell),
      m_host(host),
      m_panel(ui, TextPanelHost{
                      [this](int32_t ix) { return m_host.itemText(ix); },
                      [this](const std::string& path) { return m_dialogs->chooseSavePath(path); },
                      [this](const std::string& text) { m_host.showStatus(text); }}),
      m_mounts(systemMountPoints()) {}

// The result is true only for handled feed, media, file, mail and web items; a Wikipedia item
// gives false even after its address opened.
bool ItemExecutor::ex_execute(TreeNode* node, bool alternate, bool noteHistory) {
    if (!node) node = m_host.selectedNode();
    // Without a node, the selected one runs; an item whose data is 0 or less does nothing.
    if (!node || node->data() <= 0) return false;
    const int type = node->type();
    const std::string& x = node->text();

    if (type == txWikipedia || type == txWikipediaRed) {
        const std::string address = wikipediaAddress(x);
        if (!address.empty()) m_host.openAddress(address);
        return false;
    }
    if (isMediaType(type) || isFeedType(type)) {
        if (isFeedType(type)) {
            if (node->isLink()) return false;
            m_host.feedAction(node);
            return true;
        }
        return executeMedia(node);
    }
    if (type != txFile && type != txMailto && type != txInternet) return false;

    // History is noted before opening, and only for file, mail and web items.
    if (noteHistory) m_host.noteHistory(node);
    if (type == txMailto) {
        m_host.openAddress("mailto:" + x);
    } else if (type == txInternet) {
        if (alternate) {
            m_host.repaint();
            m_host.downloadPage(node);
        } else {
            m_host.openAddress("http://" + x);
        }
    } else if (alternate) {
        const std::string path = itemPath(x);
        // The alternate run of a file item opens the item itself when it is a folder, else its
        // folder part without the anchor.
        const std::string folder = folderExists(path) ? path : folderPart(withoutAnchor(path));
        if (!folder.empty() && folderExists(folder)) {
            ex_openFolder(folder);
        } else {
            m_ui.beep();
            m_ui.message("DIR not exist: '" + folder + "'");
        }
    } else {
        fileSteps(node);
    }
    return true;
}

bool ItemExecutor::executeMedia(TreeNode* node) {
    TreeNode* source = node;
    // A link plays its origin, and a link without an origin does nothing.
    if (source->isLink()) source = m_host.originOf(source);
    if (!source) return true;
    m_host.loadChildren(source);
    std::string path;
    for (int i = 0; i < source->childCount(); ++i) {
        const TreeNode* child = source->child(i);
        // Children are loaded first; the first file child that holds no children and has a
        // playable extension is taken.
        if (child->type() != txFile || child->isChildHolder()) continue;
        if (isPlayableMedia(lowerExtension(withoutAnchor(child->text())))) {
            path = child->text();
            break;
        }
    }
    if (path.empty()) return true;
    const std::string ext = lowerExtension(withoutAnchor(path));
    if (ext == ".m3u" && m_playlistCheck && !m_playlistCheck(withoutAnchor(path))) return true;
    // A failed opening was reported by the desktop's door.
    if (!m_host.openAddress(path)) return true;
    // History and focus follow only a successful opening.
    m_host.noteHistory(node);
    ex_followNewWindow(isAudioForFocus(ext));
    return true;
}

void ItemExecutor::fileSteps(TreeNode* node) {
    const std::string x = itemPath(node->text());
    const std::string p = withoutAnchor(x);
    // A ':' after the first two characters, as in "ab:c", skips the existence check, so such a
    // text goes on to be opened; "C:\a" is still checked.
    const std::string r = x.size() > 2 ? x.substr(2) : std::string();
    const bool isFolder = folderExists(p);
    const bool checked = !isFolder && r.find(':') == std::string::npos;
    if (checked && !fileExists(p)) {
        // The guesses around the target folder come first, then a search after a question.
        if (movedFileCheck(node, x, p)) return;
        ex_fileSearch(node, p, true);
        return;
    }
    const std::string ext = lowerExtension(p);
    if (!isFolder && isPanelPicture(ext)) {
        m_panel.textPanelClose(true);
        // The item is selected so that the panel and the selection agree; panelShown follows only
        // a shown picture.
        if (m_host.selectedNode() != node) m_host.selectAndNote(node);
        if (m_panel.showPicture(x)) m_host.panelShown();
        return;
    }
    // The existence test is repeated here, because unchecked paths reach this line too.
    const bool textFile = !isFolder && isPanelText(ext, m_txtView) && fileExists(p);
    if (textFile && fileSizeOf(p) < kTextLimit) {
        // Only with an opener set, for a path containing ".imw.txt", and after a question whose
        // default is Yes.
        if (m_collectionOpener && p.find(".imw.txt") != std::string::npos &&
            m_ui.ask("Show Image Windows Collection?", "Execute or Text Editor?", Buttons::YesNo,
                     Answer::Yes) == Answer::Yes) {
            m_collectionOpener(p);
            return;
        }
        m_panel.textPanelClose(true);
        if (m_host.selectedNode() != node) m_host.selectAndNote(node);
        if (m_panel.showFile(x, p, node->data())) m_host.panelShown();
        return;
    }
    // A text file at or past kTextLimit goes to the desktop only after the user answers Ok.
    if (textFile && m_ui.ask("File size too large for internal editor. Execute file?",
                             "Execute File?", Buttons::OkCancel, Answer::Ok) != Answer::Ok)
        return;
    m_host.repaint();
    if (ext == ".m3u" && m_playlistCheck && !m_playlistCheck(p)) return;
    // The host's door to the desktop checks the path again and asks before a program runs.
    if (!m_host.openAddress(x)) return;
    ex_followNewWindow(isAudioForFocus(ext));
}

bool ItemExecutor::movedFileCheck(TreeNode* node, const std::string& x, const std::string& p) {
    // Two guesses are made around the target folder. With target "/media/u/new/docs" and missing
    // "/media/u/old/a.txt", they try "/media/u/new/a.txt" on the target's drive, then
    // "/media/u/new/docs/a.txt". Declining the first question ends the guesses, and the caller
    // searches.
    const std::string target = withoutTrailingDelimiter(m_targetFolder);
    if (target.empty()) return false;
    const std::string drive = pathDrive(target, m_mounts);
    const std::string onDrive = replaceDrive(p, drive, m_mounts);
    if (!onDrive.empty() && onDrive != p && fileExists(onDrive)) {
        if (m_ui.ask("File not exist, but in analog path at drive of targetBox-item.\r\r"
                     "Rename drive in file-item?",
                     "Rename item", Buttons::OkCancel, Answer::Ok) != Answer::Ok)
            return false;
        // Built from x, so the item keeps its anchor.
        rePoint(node, replaceDrive(x, drive, m_mounts));
        return true;
    }
    const std::string inFolder = target + pathDelimiter(target) + fileNamePart(p);
    if (inFolder != p && fileExists(inFolder)) {
        if (m_ui.ask("File not exist, but in DIR of targetBox-item.\r\rRename file-item?",
                     "Rename item", Buttons::OkCancel, Answer::Ok) != Answer::Ok)
            return false;
        rePoint(node, target + pathDelimiter(target) + fileNamePart(x));
        return true;
    }
    return false;
}

void ItemExecutor::rePoint(TreeNode* node, const std::string& newPath) {
    // The list is refreshed only when the item was retyped.
    if (m_host.retypeItem(node, "# " + newPath)) m_host.refreshList();
}

void ItemExecutor::ex_fileSearch(TreeNode* node, const std::string& path, bool ask) {
    if (ask && m_ui.ask("File not found: \"" + path + "\r\rSearch for file?", "File not found!",
                        Buttons::OkCancel, Answer::Ok) != Answer::Ok)
        return;
    m_host.repaint();
    const FoundFile found = m_dialogs->findFile(searchNameOf(path), searchRoots());
    if (found.path.empty()) return;
    if (found.action == FoundFile::Action::RePoint && node && node->type() == txFile) {
        // An anchor of the old path belongs to the page, wherever it now lies.
        const std::string& old = node->text();
        // Whatever withoutAnchor cut off the old text is appended to the new path.
        const std::string anchor = old.substr(withoutAnchor(old).size());
        rePoint(node, found.path + anchor);
    } else if (found.action == FoundFile::Action::OpenFolder) {
        ex_openFolder(folderPart(found.path));
    }
}

void ItemExecutor::searchItemFile(TreeNode* node) {
    if (!node) node = m_host.selectedNode();
    // Only file items can be searched, and this search starts without the question.
    if (!node || node->data() <= 0 || node->type() != txFile) {
        m_ui.beep();
        return;
    }
    ex_fileSearch(node, withoutAnchor(node->text()), false);
}

// Home comes first, then the target folder when it exists; a target inside home is still walked
// once, because the search skips folders it has seen.
std::vector<std::string> ItemExecutor::searchRoots() const {
    std::vector<std::string> roots;
    const std::string home = m_shell.specialFolder(SpecialFolder::Home);
    if (!home.empty()) roots.push_back(home);
    const std::string target = withoutTrailingDelimiter(m_targetFolder);
    if (!target.empty() && folderExists(target)) roots.push_back(target);
    return roots;
}

void ItemExecutor::ex_openFolder(const std::string& folder) {
    // Yes shows the folder in the file manager, No hands it to the desktop's door, and anything
    // else does nothing.
    switch (
        m_ui.ask("open in file explorer?", "open directory", Buttons::YesNoCancel, Answer::Yes)) {
        case Answer::Yes:
            if (!m_shell.exploreFolder(folder))
                m_ui.message("Could not show the folder " + folder +
                             "\r\rThe desktop found no file manager for it. Set a default one, "
                             "and make sure xdg-utils is installed.");
            break;
        case Answer::No:
            m_host.openAddress(folder);
            break;
        default:
            break;
    }
}

void ItemExecutor::ex_followNewWindow(bool isMedia) {
    // The desktop gives the focus to the program it started; only a player that should run
    // behind the window is followed by raising the window again.
    if (isMedia) m_host.raiseMainWindow();
}

void ItemExecutor::ex_fileInfo(TreeNode* node) {
    if (!node || node->type() != txFile) return;
    const std::string x = itemPath(node->text());
    // A text with ':' after its first two characters gets no status at all.
    if (x.size() > 2 && x.find(':', 2) != std::string::npos) return;
    const std::string info = fileInfoText(withoutAnchor(x));
    // An empty text means no file is there; the status then names the search shortcut.
    if (!info.empty()) {
        m_host.showStatus("   " + info);
        return;
    }
    m_host.showStatus("   > > > > - file not found - Search for File => Ctrl+Return");
    m_ui.beep();
}

}  // namespace quib
