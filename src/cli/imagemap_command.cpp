// quib-cli imagemap STORE IX OUT.png: runs the image map item IX as Ctrl+Enter does and writes
// the picture it makes to OUT.png instead of the clipboard.
#include <cstdio>
#include <cstdlib>

#include "cli/cli_ui.h"
#include "cli/commands.h"
#include "files/image_map.h"
#include "pictures/qt_pictures.h"
#include "session/headless_session.h"
#include "util/cp1252.h"
#include "util/file_helpers.h"
#include "util/file_writer.h"

namespace quib::cli {

namespace {

// The whole text must be a decimal from 1 to 0x7fffffff. "12x", "0" and "" are refused, and ix is
// assigned even when the check fails.
bool parseIx(const std::string& text, int& ix) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    ix = static_cast<int>(value);
    return !*end && value > 0 && value <= 0x7fffffff;
}

}  // namespace

int runImageMap(const std::vector<std::string>& args) {
    int ix = 0;
    if (args.size() != 3 || !parseIx(args[1], ix)) {
        std::fprintf(stderr, "usage: quib-cli imagemap STORE IX OUT.png\n");
        return 1;
    }
    const std::string path = fromOsPath(args[0]);
    if (!fileExists(path)) {
        std::fprintf(stderr, "quib-cli: no such store file: %s\n", args[0].c_str());
        return 1;
    }
    CliUi ui;
    // Default settings are used here, not the user's.
    Settings settings;
    HeadlessSession session(ui, settings);
    Store& store = session->store();
    if (!store.DB_openReadOnly(path)) return 1;
    // Stays 1 unless the PNG was written.
    int code = 1;
    // The row is read before the tree is loaded, so a missing IX ends with a message instead of a
    // tree walk.
    if (!store.readItemRow(ix)) {
        printMessage("no item " + std::to_string(ix));
    } else {
        session->loader().loadRoot();
        if (session->loader().ix_show(ix)) {
            QtPictures pictures;
            ImageMap map(session->loader(), ui, session.clipboard, pictures);
            TreeNode* node = session->tree().selected();
            // ix_show left IX selected; its text must be image map text before imageMap_execute
            // runs.
            if (!isImageMapText(node->text())) {
                printMessage("item " + std::to_string(ix) + " is no image map item");
            } else if (map.imageMap_execute(node)) {
                std::string error;
                const std::string out = fromOsPath(args[2]);
                // imageMap_execute leaves its picture on the session's clipboard, and that picture
                // is written from there as PNG.
                if (writeFileAtomically(out, session.clipboard.picturePng(), &error))
                    code = 0;
                else
                    printMessage("cannot write " + out + ": " + error);
            }
        }
    }
    // Every path after a successful open reaches this close.
    store.DB_close();
    return code;
}

}  // namespace quib::cli
