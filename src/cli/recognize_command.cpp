// quib-cli recognize FILE...: what each file would become when pasted into the tree.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/cli_ui.h"
#include "cli/commands.h"
#include "files/recognition/file_recognition.h"
#include "model/type_table.h"
#include "net/http/download_names.h"
#include "util/cp1252.h"
#include "util/file_helpers.h"

namespace quib::cli {

// Each argument is handled on its own. A missing path sets the result to 1, but the remaining
// files are still recognized and printed. Folders are accepted as well as files.
int runRecognize(const std::vector<std::string>& args) {
    if (args.empty()) {
        std::fprintf(stderr, "usage: quib-cli recognize FILE...\n");
        return 1;
    }
    CliUi ui;
    // The type table turns the recognized type number into the characters printed in the first
    // column.
    const TxCharList types;
    RecognitionOptions options;
    options.encyclopediaDomain = kEncyclopediaDomain;
    int result = 0;
    for (const std::string& arg : args) {
        const std::string path = fromOsPath(arg);
        if (!fileExists(path) && !folderExists(path)) {
            std::fprintf(stderr, "quib-cli: no such file: %s\n", arg.c_str());
            result = 1;
            continue;
        }
        const RecognizedFile found = file2itemText(path, options, &ui);
        std::string line = cp1252ToUtf8(found.text);
        // Carriage returns, newlines and tabs become spaces, so each file gives exactly one line:
        // the type characters, a tab, then the text.
        for (char& c : line)
            if (c == '\r' || c == '\n' || c == '\t') c = ' ';
        std::printf("%s\t%s\n", cp1252ToUtf8(types.tx_tx2TxChars(found.type, false, false)).c_str(),
                    line.c_str());
    }
    return result;
}

}  // namespace quib::cli
