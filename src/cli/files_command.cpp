// quib-cli files STORE FOLDER [--missing | --unreferenced [--tree]]: the lists of the target
// box menu for a folder, without a window.
#include <cstdio>
#include <filesystem>

#include "cli/cli_ui.h"
#include "cli/commands.h"
#include "files/recognition/file_recognition.h"
#include "model/type_table.h"
#include "net/http/download_names.h"
#include "platform/posix_files.h"
#include "store/store.h"
#include "targets/referenced_files.h"
#include "util/cp1252.h"
#include "util/date_stamp.h"
#include "util/file_helpers.h"

namespace quib::cli {

namespace {

// Returns 1 so that runFiles can write "return usage()".
int usage() {
    std::fprintf(stderr,
                 "usage: quib-cli files STORE FOLDER [--missing | --unreferenced [--tree]]\n");
    return 1;
}

}  // namespace

int runFiles(const std::vector<std::string>& args) {
    std::vector<std::string> plain;
    bool missing = false, unreferenced = false, tree = false;
    for (const std::string& a : args) {
        if (a == "--missing")
            missing = true;
        else if (a == "--unreferenced")
            unreferenced = true;
        else if (a == "--tree")
            tree = true;
        else if (a.rfind("--", 0) == 0)
            return usage();
        else
            plain.push_back(a);
    }
    // Exactly STORE and FOLDER must remain. --missing excludes both other options, and --tree is
    // accepted only together with --unreferenced.
    if (plain.size() != 2 || (missing && (unreferenced || tree)) || (tree && !unreferenced))
        return usage();
    const std::string storePath = fromOsPath(plain[0]);
    if (!fileExists(storePath)) {
        std::fprintf(stderr, "quib-cli: no such store file: %s\n", plain[0].c_str());
        return 1;
    }
    // Items hold full paths: a relative folder is taken from here.
    std::error_code ec;
    // lexically_normal resolves "." and ".." parts. The loop then strips trailing slashes but
    // keeps a lone "/", so "/x/docs/" becomes "/x/docs".
    std::string folder = std::filesystem::absolute(plain[1], ec).lexically_normal().string();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    folder = fromOsPath(folder);
    if (pathKind(folder) != PathKind::Folder) {
        std::fprintf(stderr, "quib-cli: no such folder: %s\n", plain[1].c_str());
        return 1;
    }
    CliUi ui;
    Store store(ui);
    if (!store.DB_openReadOnly(storePath)) return 1;
    FileListResult result;
    // Without an option, the referenced files found in the folder are listed.
    if (unreferenced) {
        const TxCharList types;
        FileRecognition recognition(&ui);
        recognition.options().encyclopediaDomain = kEncyclopediaDomain;
        // Passes an empty type list and today's local date.
        result = unreferencedFiles(store, folder, tree, localNow(), &recognition, &types);
    } else if (missing) {
        result = missingAtDrive(store, folder);
    } else {
        result = referencedInFolder(store, folder);
    }
    // The store is closed before printing; only result is needed from here on.
    store.DB_close();
    if (result.ok) {
        std::string text = cp1252ToUtf8(result.text);
        std::string out;
        // Each CR directly followed by LF is dropped and a lone CR is kept, so "a\r\nb" prints as
        // "a\nb".
        for (size_t i = 0; i < text.size(); ++i)
            if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
        std::fwrite(out.data(), 1, out.size(), stdout);
        std::fputc('\n', stdout);
    }
    // The message is printed whether or not the list was, and the exit code is 0 in both cases.
    printMessage(result.message);
    return 0;
}

}  // namespace quib::cli
