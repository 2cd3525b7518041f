// quib-cli backup SOURCE ROOT [--clean] [--yes] [--report FILE]: the backup copy of the target
// box menu without a window. The phases' messages go to standard error; their questions are
// asked on the terminal, answered OK by --yes, and cancelled when there is neither.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "backup/backup_run.h"
#include "cli/cli_ui.h"
#include "cli/commands.h"
#include "util/cp1252.h"
#include "util/date_stamp.h"
#include "util/file_helpers.h"

namespace quib::cli {

namespace {

// Written only by the SIGINT handler and read by the engine's stop check; volatile sig_atomic_t is
// the type a handler may safely set.
volatile std::sig_atomic_t g_interrupted = 0;

int usage() {
    std::fprintf(stderr, "usage: quib-cli backup SOURCE ROOT [--clean] [--yes] [--report FILE]\n");
    return 1;
}

class BackupUi : public CliUi {
public:
    // Questions are typed answers only when standard input is a terminal; standard error may still
    // be one.
    explicit BackupUi(bool yes) : m_yes(yes), m_terminal(::isatty(STDIN_FILENO) == 1) {}

    // Any refusal comes back as Cancel, never No. With Yes/No buttons, "y" or "o" gives Yes.
    Answer ask(const std::string& text, const std::string& caption, Buttons buttons,
               Answer defaultAnswer) override {
        CliUi::message(text, caption);
        if (m_yes) return buttons == Buttons::OkCancel ? Answer::Ok : Answer::Yes;
        if (!m_terminal) return Answer::Cancel;
        const bool okPreset = defaultAnswer == Answer::Ok || defaultAnswer == Answer::Yes;
        std::fprintf(stderr, "OK or Cancel? [%s] ", okPreset ? "O/c" : "o/C");
        std::string line;
        if (!std::getline(std::cin, line)) return Answer::Cancel;
        // An empty line takes the preset. OR-ing 0x20 lowercases ASCII letters: "OK" gives 'o',
        // "Y" gives 'y'; any other first character cancels.
        const char c = line.empty() ? (okPreset ? 'o' : 'c') : static_cast<char>(line[0] | 0x20);
        if (c == 'o' || c == 'y') return buttons == Buttons::OkCancel ? Answer::Ok : Answer::Yes;
        return Answer::Cancel;
    }

private:
    bool m_yes;
    bool m_terminal;
};

// Trailing slashes are trimmed but "/" stays whole: "/data/x/" becomes "/data/x".
std::string absoluteFolder(const std::string& arg) {
    std::error_code ec;
    std::string path = std::filesystem::absolute(arg, ec).lexically_normal().string();
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return fromOsPath(path);
}

// The report with the terminal's line ends, in UTF-8.
std::string reportForFile(const std::string& report) {
    // Only a \r followed by \n is dropped; a lone \r stays. "a\r\nb" becomes "a\nb".
    std::string out;
    for (size_t i = 0; i < report.size(); ++i)
        if (!(report[i] == '\r' && i + 1 < report.size() && report[i + 1] == '\n'))
            out += report[i];
    return cp1252ToUtf8(out) + "\n";
}

}  // namespace

int runBackup(const std::vector<std::string>& args) {
    std::vector<std::string> plain;
    bool clean = false, yes = false;
    std::string reportFile;
    // A "--report" with no value after it falls to the "--" branch and prints the usage.
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--clean")
            clean = true;
        else if (args[i] == "--yes")
            yes = true;
        else if (args[i] == "--report" && i + 1 < args.size())
            reportFile = args[++i];
        else if (args[i].rfind("--", 0) == 0)
            return usage();
        else
            plain.push_back(args[i]);
    }
    if (plain.size() != 2) return usage();
    BackupUi ui(yes);
    PosixVolumes volumes;
    TBackupCopy engine(ui, volumes, localNow());
    // Ctrl+C ends the run at the next file, as Cancel does, instead of mid-copy.
    std::signal(SIGINT, [](int) { g_interrupted = 1; });
    engine.setStopCheck([] { return g_interrupted != 0; });
    const BackupOutcome outcome =
        runBackupPhases(engine, ui, absoluteFolder(plain[1]), absoluteFolder(plain[0]), clean);
    // Restores the default after the run so a later Ctrl+C ends the process at once.
    std::signal(SIGINT, SIG_DFL);
    // The report is written even after a stop. A failed report file returns 1 whatever the outcome
    // was.
    if (!engine.report().empty()) {
        const std::string text = reportForFile(engine.reportText());
        if (reportFile.empty()) {
            std::fwrite(text.data(), 1, text.size(), stdout);
        } else if (!writeFileAtomically(fromOsPath(reportFile), text)) {
            printMessage("report not written: " + fromOsPath(reportFile));
            return 1;
        }
    }
    switch (outcome) {
        case BackupOutcome::Stopped:
            return 1;
        case BackupOutcome::NothingToDo:
            break;
        case BackupOutcome::Done:
            printMessage("Backup successful finished.");
            break;
    }
    // Done or NothingToDo both give 2 when newer backup files were left alone.
    return engine.newerFiles() > 0 ? 2 : 0;
}

}  // namespace quib::cli
