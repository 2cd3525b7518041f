// quib-cli totals STORE IX [--ph] [--write] [--separator C]: the value totals of one item
// without a window. An account's text as its children give it, or the duration total of the
// item's children; --write rewrites the account and the accounts above it as an edit in the
// window would.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "cli/cli_ui.h"
#include "cli/commands.h"
#include "model/type_ids.h"
#include "session/headless_session.h"
#include "util/cp1252.h"
#include "util/file_helpers.h"
#include "values/value_totals.h"

namespace quib::cli {

namespace {

// valid starts true and is cleared by any argument error; separator is empty unless --separator
// was given.
struct TotalsArgs {
    std::string store;
    int ix = 0;
    bool ph = false;
    bool write = false;
    std::optional<char> separator;
    bool valid = true;
};

TotalsArgs parseArgs(const std::vector<std::string>& args) {
    TotalsArgs parsed;
    std::vector<std::string> plain;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--ph") {
            parsed.ph = true;
        } else if (args[i] == "--write") {
            parsed.write = true;
        } else if (args[i] == "--separator" && i + 1 < args.size() && args[i + 1].size() == 1) {
            parsed.separator = args[++i][0];
        } else {
            plain.push_back(args[i]);
        }
    }
    // --ph and --write cannot be combined; an item number outside 1 to int's maximum is rejected.
    if (plain.size() != 2 || (parsed.ph && parsed.write)) {
        parsed.valid = false;
        return parsed;
    }
    parsed.store = plain[0];
    char* end = nullptr;
    const long ix = std::strtol(plain[1].c_str(), &end, 10);
    if (*end || ix <= 0 || ix > 0x7fffffff) parsed.valid = false;
    parsed.ix = static_cast<int>(ix);
    return parsed;
}

// The user's decimal separator, as the window takes it from the locale.
char localeSeparator() {
    // The numeric locale is taken from the environment just long enough to read its decimal point.
    // Only a one-byte point is used; otherwise '.' is returned. Resetting to "C" keeps later
    // number formatting in the process unchanged. A German locale, for example, gives ','.
    std::setlocale(LC_NUMERIC, "");
    const char* point = std::localeconv()->decimal_point;
    const char separator = point && point[0] && !point[1] ? point[0] : '.';
    std::setlocale(LC_NUMERIC, "C");
    return separator;
}

// Prints the text as a message and returns 1, so callers can return fail(...) directly.
int fail(const std::string& text) {
    printMessage(text);
    return 1;
}

}  // namespace

int runTotals(const std::vector<std::string>& args) {
    const TotalsArgs parsed = parseArgs(args);
    if (!parsed.valid) {
        std::fprintf(stderr, "usage: quib-cli totals STORE IX [--ph | --write] [--separator C]\n");
        return 1;
    }
    const std::string path = fromOsPath(parsed.store);
    if (!fileExists(path)) {
        std::fprintf(stderr, "quib-cli: no such store file: %s\n", parsed.store.c_str());
        return 1;
    }
    CliUi ui;
    // Default settings are used here, not the user's settings file.
    Settings settings;
    settings.sndx = false;  // the accounts' rewrites make no sound
    HeadlessSession session(ui, settings);
    ValueTotals& values = session->values();
    // An explicit --separator wins over the locale's separator.
    values.setDecimalSeparator(parsed.separator ? *parsed.separator : localeSeparator());
    Store& store = session->store();
    // Only --write opens the store writable; the other modes only read it.
    if (!(parsed.write ? store.DB_open(path) : store.DB_openReadOnly(path))) return 1;
    std::optional<ItemRow> row = store.readItemRow(parsed.ix);
    if (!row) return fail("no item " + std::to_string(parsed.ix));

    int code = 0;
    // There are three modes. --ph totals the durations of the shown item's children. Without
    // --write, a money account's computed text is printed. With --write, the accounts are rebuilt
    // and this account is recounted in the tree.
    if (parsed.ph) {
        session->loader().loadRoot();
        if (!session->loader().ix_show(parsed.ix)) return 1;
        ValueMessage shown = phTotal(values.childItems(session->tree().selected()));
        // A message with a caption, or one starting "No item found", counts as a failure and is
        // printed as "caption: text" or the bare text.
        if (!shown.caption.empty() || shown.text.rfind("No item found", 0) == 0)
            code = fail(shown.caption.empty() ? shown.text : shown.caption + ": " + shown.text);
        else
            std::printf("%s\n", cp1252ToUtf8(shown.text).c_str());
    } else if (row->tx != txMoneyDir) {
        code = fail("item " + std::to_string(parsed.ix) + " is no money account");
    } else if (!parsed.write) {
        // When no text can be computed, the code becomes 1 with nothing printed.
        std::optional<std::string> text = values.computedText(parsed.ix);
        if (text)
            std::printf("%s\n", cp1252ToUtf8(*text).c_str());
        else
            code = 1;
    } else {
        // The accounts are rebuilt before the tree is loaded. The recount then rewrites the
        // selected account node, whose new text is printed.
        values.account_rebuild();
        session->loader().loadRoot();
        if (!session->loader().ix_show(parsed.ix)) return 1;
        TreeNode* account = session->tree().selected();
        if (values.money_recount(account))
            std::printf("%s\n", cp1252ToUtf8(account->text()).c_str());
        else
            code = 1;
    }
    store.DB_close();
    return code;
}

}  // namespace quib::cli
