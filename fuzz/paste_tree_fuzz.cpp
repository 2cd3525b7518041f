// The paste's tabbed reader on any text, with its embedded "x:\itfhtmltxt\" file blocks: the
// blocks are written only below the scratch download folder's "quib-html-txt" (a folder
// there that is a link to elsewhere, and a file already there, stay untouched), the store
// check finds nothing wrong after the paste, every item row hangs in the tree once, and one
// undo takes the whole paste back out of the store.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "exchange/copy_item_tree.h"
#include "fuzz/fuzz_scratch.h"
#include "model/type_ids.h"
#include "model/type_table.h"
#include "platform/headless_ui.h"
#include "session/headless_session.h"
#include "store/store.h"
#include "validation/store_check.h"

namespace {

using quib::fuzz::check;

const char* const kOldFile = "download/quib-html-txt/old.txt";
const char* const kOldBytes = "kept\r\n";

// The scratch folder before the paste: a store with a root and one item, a download folder
// holding a file and a link to a folder outside it.
void prepare(const std::string& folder) {
    namespace fs = std::filesystem;
    fs::create_directories(folder + "/store");
    fs::create_directories(folder + "/outside");
    fs::create_directories(folder + "/download/quib-html-txt");
    quib::fuzz::writeBytes(folder + "/" + kOldFile, kOldBytes);
    fs::create_directory_symlink(folder + "/outside", folder + "/download/quib-html-txt/lnk");
}

int rowCount(quib::Store& store) {
    store.ix_countGet();
    return store.pix_Count();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quib::fuzz::FuzzInput input(data, size);
    const uint8_t flags = input.take();
    const std::vector<std::string> lines = quib::fuzz::splitLines(input.rest());

    const std::string folder = quib::fuzz::freshFolder("paste_tree");
    prepare(folder);
    const std::vector<std::string> before = quib::fuzz::listing(folder);

    // Questions of the paste take their default answers.
    quib::HeadlessUi ui;
    quib::Settings settings;
    settings.down = folder + "/download";
    quib::HeadlessSession session(ui, settings);
    session.clock.set({2026, 12, 11, 9, 30, 0});
    quib::Store& store = session->store();
    check(store.DB_open(folder + "/store/paste.quib"));
    const quib::TxCharList& types = session->types();
    store.ixRec() = {0, 0, quib::txQuibIcon, store.sx_putString("Root")};
    const int root = store.ix_New();
    store.ixRec() = {0, root, quib::txNote, store.sx_putString("a")};
    const int item = store.ix_New();
    store.ix_Space_Read(root);
    store.spaceList().add(item);
    check(store.ix_Space_Write(root));
    const int rowsBefore = rowCount(store);

    quib::TreeLoader& loader = session->loader();
    quib::ItemEditor& editor = session->editor();
    quib::Paster& paster = session->paster();
    // Tree lines name files: they are pasted as items, not recognised.
    paster.setFileRecognizer(nullptr);

    quib::TreeNode* top = loader.loadRoot();
    loader.node_loadChildren(top);
    const bool inside = flags & 1;
    quib::TreeNode* target = inside ? top : loader.nodeOf(item);
    check(target != nullptr);
    const bool pasted = paster.readTreeLines(lines, target, inside);

    // Nothing is written beside the download folder's own part, nothing there is replaced.
    std::vector<std::string> after = quib::fuzz::listing(folder);
    for (const std::string& path : after) {
        if (std::binary_search(before.begin(), before.end(), path)) continue;
        check(path.rfind("store/", 0) == 0 || path.rfind("download/quib-html-txt/", 0) == 0);
        check(path.rfind("download/quib-html-txt/lnk/", 0) != 0);
    }
    check(quib::fuzz::listing(folder + "/outside").empty());
    check(quib::fuzz::readBytes(folder + "/" + kOldFile) == kOldBytes);

    const quib::StoreCheck sound = quib::checkStore(store, {false});
    check(sound.readable && sound.findings.empty());
    const int rows = rowCount(store);
    check(pasted == (rows > rowsBefore));
    // The copy walks the whole tree: every row once.
    const std::vector<std::string> copied =
        quib::copyItemTree(loader, top, types, true, false, false);
    check(static_cast<int>(copied.size()) == rows);

    if (pasted && (flags & 0x20)) {
        // OK to the questions whether the pasted items may go.
        for (int i = 0; i < 2; ++i) ui.answerNext(quib::Answer::Ok);
        editor.undo();
        check(rowCount(store) == rowsBefore);
        const quib::StoreCheck undone = quib::checkStore(store, {false});
        check(undone.readable && undone.findings.empty());
    }
    store.DB_close();
    return 0;
}
