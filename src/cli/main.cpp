// quib-cli: the quIb core without a window. It parses the command line and calls the core.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "util/version.h"

namespace {

// The exit code notes in this text describe the codes the command handlers return.
void printHelp() {
    std::printf(
        "usage: quib-cli COMMAND [ARGUMENTS]\n"
        "\n"
        "Commands:\n"
        "  info STORE        show the item and string counts and the settings rows\n"
        "  check [--repair] STORE\n"
        "                    check a store (exit 0 clean, 1 findings, 2 unreadable);\n"
        "                    --repair repairs what it can, deleting no item\n"
        "  txt2db TEXT [STORE]\n"
        "                    build a new store from a tree text file (STORE defaults to\n"
        "                    TEXT with the extension .quib)\n"
        "  db2txt [--hotnotes] [--utf8] STORE TEXT\n"
        "                    save a whole store as tree text; --hotnotes also writes\n"
        "                    TEXT's hotNotes companion file; --utf8 writes UTF-8\n"
        "                    instead of Windows-1252\n"
        "  search [--case] [--no-links] [--no-reports] [--first N] [--no-index] STORE TEXT\n"
        "                    search the strings of a store as the search box does; one\n"
        "                    line per hit: ix, type chars and text, parent's text\n"
        "                    (exit 0 with hits, 1 without, 2 when unusable); the search\n"
        "                    index answers when it is current, --no-index scans\n"
        "  index STORE [--delete]\n"
        "                    build or refresh the store's search index (in the cache\n"
        "                    folder) and print its state; --delete removes it\n"
        "  feed FILE.xml [--listing]\n"
        "                    the items of an RSS or Atom file, one line each: date,\n"
        "                    category, title, link, author, + for content (tab-separated);\n"
        "                    --listing shows the XML structure (exit 0 with items, 1 when\n"
        "                    the file is refused)\n"
        "  feeds STORE IX [--yes]\n"
        "                    update the feed channel or group IX as Ctrl+Enter does; --yes\n"
        "                    answers its questions; one line per channel (exit 1 when a\n"
        "                    check stopped the run or no download worked)\n"
        "  fetch ADDRESS [--dir DIR] [--head] [--plain]\n"
        "                    save a web page into the download folder (or DIR) under its\n"
        "                    download file name and print its path; --head prints the\n"
        "                    page's Last-Modified time instead. Over TLS only, unless\n"
        "                    --plain (plain HTTP after a failed TLS try; needed for http://)\n"
        "  devo FILE|ADDRESS the encyclopedia page analysis of a saved wikitext (wp_w__...txt),\n"
        "                    a saved article page or an article address (raw text downloaded\n"
        "                    over TLS first); tree text on stdout (exit 1 with the reason)\n"
        "  recognize FILE... the type chars and describing text each file would get when\n"
        "                    pasted, one line each (exit 1 when a file is missing)\n"
        "  xcg PAGE.html KEYFILE.xcg.txt...\n"
        "                    refresh the page's exchange blocks in place from the key\n"
        "                    files and print how many were replaced (exit 1 on a\n"
        "                    structural error; the page is then left as it was)\n"
        "  page STORE IX OUT.html [--options FILE] [--core]\n"
        "                    the tree page of item IX with its pictures; options from\n"
        "                    the item's options file, else FILE; --core refreshes only\n"
        "                    the core of an existing page; prints the row count\n"
        "  totals STORE IX [--ph | --write] [--separator C]\n"
        "                    the text the money account IX gets from its children;\n"
        "                    --ph the duration total of IX's children; --write stores\n"
        "                    the account's text and those of the accounts above it\n"
        "  report STORE IX --works|--founds\n"
        "                    file item IX into the works or the founds report as\n"
        "                    Ctrl+plus does; prints the date item's text and the new\n"
        "                    entry's ix (exit 1 with the reason when nothing was filed)\n"
        "  notes STORE [--set FILE]\n"
        "                    print the store's hotNotes in UTF-8; --set replaces them\n"
        "                    with FILE's UTF-8 text (refused over 29000 characters)\n"
        "  imagemap STORE IX OUT.png\n"
        "                    run the image map item IX (gf_imagemap=...) over the\n"
        "                    pictures beside it and write the grid to OUT.png\n"
        "  keys STORE        the key lines of the store's keys (words ending in \"::\"),\n"
        "                    one a line (exit 1 without keys)\n"
        "  tagsync STORE IX [--write]\n"
        "                    the music items at IX (or its music children) whose\n"
        "                    MP3 tags differ from their texts: file, field, tag, item;\n"
        "                    --write saves the texts' values (exit 2: differences)\n"
        "  playlist STORE IX OUT.m3u\n"
        "                    the M3U playlist of IX's children written to OUT.m3u\n"
        "  files STORE FOLDER [--missing | --unreferenced [--tree]]\n"
        "                    the store's files in FOLDER, found and missing; --missing\n"
        "                    the missing files of the drive FOLDER; --unreferenced the\n"
        "                    files of FOLDER no item refers to (--tree: titled tree list)\n"
        "  backup SOURCE ROOT [--clean] [--yes] [--report FILE]\n"
        "                    back the folder SOURCE up below ROOT on another volume;\n"
        "                    --clean moves files found only in the backup out to\n"
        "                    ROOT/_0~; --yes answers the questions with OK (exit 0 done,\n"
        "                    2 newer backup files left alone, 1 stopped)\n"
        "  sitemap FILE      the sitemap FILE with the newer Last-Modified times of its\n"
        "                    pages as lastmod, on standard output (exit 0 changed,\n"
        "                    2 no new dates, 1 stopped)\n"
        "  ports [FOLDER]    the serial devices a modem could be on (default /dev)\n"
        "  dial DEVICE TEXT  dial the phone number in TEXT through the modem on DEVICE;\n"
        "                    Enter or the end of input hangs up\n"
        "  --help            show this text\n"
        "  --version         show the version\n");
}

}  // namespace

int main(int argc, char** argv) {
    // With no command the help is printed and the exit code is 1. An explicit --help or -h prints
    // the same text with exit code 0.
    if (argc < 2 || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")) {
        printHelp();
        return argc < 2 ? 1 : 0;
    }
    // Only the first argument is tested, so "--version" after a command name is passed to that
    // command.
    if (!std::strcmp(argv[1], "--version")) {
        std::printf("quib-cli %s\n", quib::kVersion);
        return 0;
    }
    // Each handler gets only the arguments after the command name, and its return value becomes
    // the process exit code.
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (!std::strcmp(argv[1], "info")) return quib::cli::runInfo(args);
    // The help gives check three codes: 0 clean, 1 findings, 2 unreadable.
    if (!std::strcmp(argv[1], "check")) return quib::cli::runCheck(args);
    if (!std::strcmp(argv[1], "txt2db")) return quib::cli::runTxt2Db(args);
    if (!std::strcmp(argv[1], "db2txt")) return quib::cli::runDb2Txt(args);
    // The help gives search 0 with hits, 1 without and 2 when unusable.
    if (!std::strcmp(argv[1], "search")) return quib::cli::runSearch(args);
    // runIndex returns 2 for bad usage or an unusable store, and 1 when removing or building the
    // index fails.
    if (!std::strcmp(argv[1], "index")) return quib::cli::runIndex(args);
    // Per the help, feed exits 0 with items and 1 when the file is refused.
    if (!std::strcmp(argv[1], "feed")) return quib::cli::runFeed(args);
    if (!std::strcmp(argv[1], "feeds")) return quib::cli::runFeeds(args);
    // runFetch returns 1 for bad usage and for every failure.
    if (!std::strcmp(argv[1], "fetch")) return quib::cli::runFetch(args);
    if (!std::strcmp(argv[1], "devo")) return quib::cli::runDevo(args);
    if (!std::strcmp(argv[1], "recognize")) return quib::cli::runRecognize(args);
    // Command names are matched exactly and case-sensitively, one strcmp each in this order, so
    // the first match wins.
    if (!std::strcmp(argv[1], "totals")) return quib::cli::runTotals(args);
    if (!std::strcmp(argv[1], "xcg")) return quib::cli::runXcg(args);
    if (!std::strcmp(argv[1], "page")) return quib::cli::runPage(args);
    if (!std::strcmp(argv[1], "report")) return quib::cli::runReport(args);
    if (!std::strcmp(argv[1], "notes")) return quib::cli::runNotes(args);
    // runImageMap exits 0 only after the PNG is written.
    if (!std::strcmp(argv[1], "imagemap")) return quib::cli::runImageMap(args);
    if (!std::strcmp(argv[1], "keys")) return quib::cli::runKeys(args);
    // runTagSync returns 2 when differences were listed but not written.
    if (!std::strcmp(argv[1], "tagsync")) return quib::cli::runTagSync(args);
    if (!std::strcmp(argv[1], "playlist")) return quib::cli::runPlaylist(args);
    // runFiles returns 0 once the store was read, even when the list failed.
    if (!std::strcmp(argv[1], "files")) return quib::cli::runFiles(args);
    // Per the help, backup exits 0 done, 2 with newer backup files left alone, 1 stopped.
    if (!std::strcmp(argv[1], "backup")) return quib::cli::runBackup(args);
    // Per the help, sitemap exits 0 changed, 2 with no new dates, 1 stopped.
    if (!std::strcmp(argv[1], "sitemap")) return quib::cli::runSitemap(args);
    if (!std::strcmp(argv[1], "ports")) return quib::cli::runPorts(args);
    if (!std::strcmp(argv[1], "dial")) return quib::cli::runDial(args);
    // An unknown command exits 1, the same code as bad usage in most handlers.
    std::fprintf(stderr, "quib-cli: unknown command \"%s\" (see quib-cli --help)\n", argv[1]);
    return 1;
}
