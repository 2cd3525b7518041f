// The tree page command: options, the target file and its questions, the page, the output.
#include "app/page_export_commands.h"

#include <cstdlib>
#include <ctime>

#include "app/page_option_commands.h"
#include "app/subsystems.h"
#include "app/target_commands.h"
#include "files/desktop_gate.h"
#include "page/export/page_export.h"
#include "page/export/page_items.h"
#include "store/store.h"
#include "tree/tree.h"
#include "tree/tree_loader.h"
#include "util/date_stamp.h"
#include "util/file_helpers.h"
#include "util/scoped_flag.h"
#include "util/text_checks.h"
#include "util/version.h"

namespace quib {

namespace {

// Item type values: kTxFile marks the file child that batch looks for, and kTxSum marks the list
// item that treePage hands to batch.
constexpr int kTxFile = 83;
constexpr int kTxSum = 112;

// Empty when the path has no slash, and also for "/b.htm", whose slash is at position 0.
std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Pages and their pictures do not belong loose on the desktop.
std::string desktopFolder() {
    // HOME plus "/Desktop" is the fallback. With neither variable set the result is empty and
    // chooseTarget skips its desktop check.
    if (const char* xdg = std::getenv("XDG_DESKTOP_DIR"); xdg && *xdg) return xdg;
    const char* home = std::getenv("HOME");
    return home ? std::string(home) + "/Desktop" : std::string();
}

}  // namespace

PageExportCommands::PageExportCommands(const AppContext& app, PageOptionCommands& pageOptions,
                                       TargetCommands& targets)
    : m_app(app), m_pageOptions(pageOptions), m_targets(targets) {}

void PageExportCommands::registerCommands(std::map<int, std::function<void()>>& commands) {
    commands[kTagTreePage] = [this] { treePage(); };
}

// No selection, or an item number below 1, beeps. A kTxSum item containing t2hlist=" in any letter
// case runs the batch, which counts as done when at least one page was made.
bool PageExportCommands::treePage() {
    TreeNode* selected = m_app.session.tree().selected();
    if (!selected || selected->data() <= 0) {
        m_app.ui.beep();
        return false;
    }
    int ix = selected->data();
    PageItems items(m_app.session.store());
    PageItem item;
    if (items.item(ix, item) && item.type() == kTxSum &&
        containsText(lowerAscii(item.text), "t2hlist=\""))
        return batch(ix) > 0;
    // Offered only when the selection moved since the last export and no batch runs; the question
    // defaults to No.
    if (m_lastIx > 0 && m_lastIx != ix && !m_batchRunning &&
        m_app.ui.ask("Selected source item changed.\r\rReuse previous item?",
                     "Reuse previous item?", Buttons::YesNo, Answer::No) == Answer::Yes) {
        ix = m_lastIx;
        m_app.session.loader().ix_show(ix);
    }
    return exportItem(ix);
}

bool PageExportCommands::exportItem(int ix, const std::string& batchTarget) {
    BusyState::Scope busy(m_app.busy);
    Ui& ui = m_app.ui;
    Store& store = m_app.session.store();
    PageItems items(store);
    PageItem item;
    if (!items.item(ix, item) || items.children(item).empty()) {
        ui.beep();
        ui.message("Item has no childs");
        return false;
    }
    // Remembered before any later step can fail.
    m_lastIx = ix;
    t2hOptions& programOptions = m_pageOptions.options();
    t2hOptions options = programOptions;
    const std::string optionsFile = optionsFileChild(store, ix);
    if (!optionsFile.empty()) {
        if (!fileExists(optionsFile) || !readExportOptions(optionsFile, programOptions, options)) {
            ui.beep();
            ui.message("optionen file not exists:\r\r" + optionsFile);
            const std::vector<PageItem> kids = items.children(item);
            if (!kids.empty()) m_app.session.loader().ix_show(kids[0].ix);
            return false;
        }
        // Only these two flags of the file's values reach the program's options. The job then
        // takes those options, so the two flags also hold for later exports.
        programOptions.set(kOptComplete, options.on(kOptComplete));
        programOptions.set(kOptOpenFile, options.on(kOptOpenFile));
    }
    std::string target;
    // Without kOptAsFile the target stays empty and the page goes to the clipboard. The file's
    // complete flag picks which questions confirmTarget asks.
    if (programOptions.on(kOptAsFile) &&
        !chooseTarget(ix, item.text, options.on(kOptComplete), batchTarget, target))
        return false;

    PageJob job;
    job.ix = ix;
    job.options = programOptions;
    job.target = target;
    const std::string& data = m_app.folders.programData;
    if (!readPageTemplate(data, job.templateLines, ui)) return false;
    job.now = localNow();
    job.utcOffsetHours = utcOffsetHours();
    job.programName = std::string("quIb ") + kVersion;
    const PageBuild build = buildTreePage(store, ui, job);
    if (!build.ok) {
        // A failed build may name the item it stopped at; ix_show gets that item when stopAtIx is
        // positive.
        if (build.stopAtIx > 0) m_app.session.loader().ix_show(build.stopAtIx);
        return false;
    }
    if (!target.empty()) {
        if (!writeTreePage(build, target, data + kPagePictureFolder, ui)) return false;
        if (build.options.on(kOptOpenFile)) openOnDesktop(target, {}, ui, m_app.shell);
    } else {
        m_app.clipboard.setText(pageText(build.page));
        ui.message("Result copied to clipboard");
    }
    ui.sound(Sound::CopyOrSave);
    return true;
}

// Starts from the last folder and name. An existing target file child (or batchTarget) replaces
// both. A missing one is reported but still gives its name, and also its folder if that folder
// exists.
bool PageExportCommands::chooseTarget(int ix, const std::string& itemText, bool complete,
                                      const std::string& batchTarget, std::string& target) {
    Ui& ui = m_app.ui;
    const std::string child =
        batchTarget.empty() ? targetFileChild(m_app.session.store(), ix) : batchTarget;
    std::string folder = m_lastFolder;
    std::string name = m_lastName;
    if (!child.empty() && fileExists(child)) {
        folder = folderOf(child);
        name = nameOf(child);
    } else {
        if (!child.empty()) ui.message("file not exist = " + child);
        // A new name is suggested only when the item text differs from the last suggestion's, so
        // exporting the same item again keeps the name chosen last time.
        if (itemText != m_lastSuggestion) {
            if (folder.empty()) {
                const std::string box = m_targets.selectedFolder();
                if (!box.empty() && folderExists(box)) folder = box;
            }
            name = suggestedPageName(itemText);
            m_lastSuggestion = itemText;
        }
        if (!child.empty()) {
            if (folderExists(folderOf(child))) folder = folderOf(child);
            name = nameOf(child);
        }
    }
    // The default PageExportDialogs returns empty, which ends here with false. Only the exact
    // desktop folder is refused: with desktop "/d", "/d/p.html" loops back and "/d/site/p.html"
    // passes.
    for (;;) {
        target = m_dialogs->choosePagePath("treePage - Save Tree to HTML-File",
                                           "HTML-Dateien (.htm .html)|*.HTM;*.HTML", "html", folder,
                                           name);
        if (target.empty()) return false;
        const std::string desktop = desktopFolder();
        if (!desktop.empty() && folderOf(target) == desktop) {
            ui.message(
                "Save several files to desktop are unfavorable!\r\rCreate new desktop "
                "directory by save dialog!",
                "Wrong Directory");
            folder = desktop;
            name = nameOf(target);
            continue;
        }
        break;
    }
    if (!confirmTarget(target, complete)) return false;
    // Remembered only after confirmation, so a refused target leaves the last folder and name
    // unchanged.
    m_lastTarget = target;
    m_lastFolder = folderOf(target);
    m_lastName = nameOf(target);
    return true;
}

// Asks at most once per agreed target during the program's run; a refusal is not kept and is asked
// again next time. An existing file with complete set needs Yes twice, and the first question
// defaults to No.
bool PageExportCommands::confirmTarget(const std::string& target, bool complete) {
    if (m_confirmed.count(target)) return true;
    Ui& ui = m_app.ui;
    if (fileExists(target)) {
        if (complete) {
            if (ui.ask("Overwrite file?", "File exists already!", Buttons::YesNo, Answer::No) !=
                    Answer::Yes ||
                ui.ask("Replace complete?", "Replace?", Buttons::YesNo, Answer::Yes) != Answer::Yes)
                return false;
        } else if (ui.ask("Update file?", "Update!", Buttons::YesNo, Answer::Yes) != Answer::Yes) {
            return false;
        }
    } else if (ui.ask("Create new file?", "New File?", Buttons::OkCancel, Answer::Ok) !=
               Answer::Ok) {
        return false;
    }
    m_confirmed.insert(target);
    return true;
}

// Exports the origin of each link child that has a kTxFile child containing ".htm", using that
// child's text as the target; other children are skipped. Returns the number of pages made, or 0
// when ix is no item.
int PageExportCommands::batch(int ix) {
    PageItems items(m_app.session.store());
    PageItem list;
    if (!items.item(ix, list)) return 0;
    // running holds m_batchRunning for the loop; treePage checks that flag before its reuse
    // question.
    ScopedFlag running(m_batchRunning);
    int made = 0;
    for (const PageItem& kid : items.children(list)) {
        if (!kid.isLink()) continue;
        PageItem origin;
        if (!items.originOf(kid, origin)) continue;
        std::string page;
        for (const PageItem& file : items.children(origin)) {
            if (file.type() == kTxFile && containsText(file.text, ".htm")) {
                page = file.text;
                break;
            }
        }
        if (page.empty()) continue;
        if (exportItem(origin.ix, page)) ++made;
    }
    return made;
}

}  // namespace quib
