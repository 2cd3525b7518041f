#pragma once
// The commands of quib-cli, one file each. Every command takes the arguments after its name
// and returns the process exit code.
#include <string>
#include <vector>

namespace quib::cli {

// info STORE: the item and string counts and the fifteen settings rows of a store.
int runInfo(const std::vector<std::string>& args);

// txt2db TEXT [STORE]: a new store from a tree text file; STORE defaults to TEXT with the
// extension ".quib". Exit code 0 only when every line went in.
int runTxt2Db(const std::vector<std::string>& args);

// db2txt [--hotnotes] [--utf8] STORE TEXT: the whole store as tree text; --hotnotes also
// writes the hotNotes companion file beside TEXT; --utf8 writes UTF-8 instead of
// Windows-1252.
int runDb2Txt(const std::vector<std::string>& args);

// search [--case] [--no-links] [--no-reports] [--first N] STORE TEXT: the search box's
// search; one line per hit (ix, tab, type chars and text, tab, parent's text) in UTF-8.
// Exit code 0 with hits, 1 without, 2 when the arguments or the store are unusable.
int runSearch(const std::vector<std::string>& args);
int runIndex(const std::vector<std::string>& args);

// check [--repair] STORE: one line per finding on standard output; exit code 0 when clean
// (or clean after --repair), 1 when something was found (and is left), 2 when the file
// cannot be read as a store.
int runCheck(const std::vector<std::string>& args);

// feed FILE [--listing]: one line per item of a feed file, six tab-separated fields in UTF-8
// (date, category, title, link, author, "+" when it has content); with --listing the
// parser's indented listing of any XML file instead. Exit code 0 with items (or a listing),
// 1 when the file is missing or refused (the reason on standard error).
int runFeed(const std::vector<std::string>& args);

// fetch ADDRESS [--dir DIR] [--head] [--plain]: the page saved in the download folder (or DIR)
// under its download file name, its path printed; --head prints Last-Modified instead. Over
// TLS only unless --plain. Exit code 0 on success, 1 on failure (messages on standard error).
int runFetch(const std::vector<std::string>& args);

// recognize FILE...: one line per file with the type chars and the describing text a paste
// would propose (tab-separated, UTF-8). Exit code 0, 1 when a file is missing.
int runRecognize(const std::vector<std::string>& args);

// notes STORE [--set FILE]: the store's hotNotes (settings row 9) in UTF-8, or, with --set,
// replaced by FILE's UTF-8 text. Exit code 0; 1 with the reason (over 29000 characters,
// unreadable file or store).
int runNotes(const std::vector<std::string>& args);

// totals STORE IX [--ph | --write] [--separator C]: the text the money account IX gets from
// its children (amounts with the locale's decimal separator, or C); --ph the duration total
// of IX's children instead; --write stores the account's new text and recounts the accounts
// above it, as an edit in the window does. Exit code 0; 1 with the message on standard error.
int runTotals(const std::vector<std::string>& args);

// xcg PAGE KEYFILE...: the page's exchange blocks replaced in place from the key files; prints
// how many were replaced. Exit code 0, 1 when the page is missing or has a structural error
// (the page is then left as it was).
int runXcg(const std::vector<std::string>& args);

// page STORE IX OUT.html [--options FILE] [--core]: the tree page of item IX written to OUT with
// its pictures; options from the item's options file, else FILE, else the program's start
// values; --core refreshes only the core of an existing page. Prints the row count;
// diagnostics on standard error. Exit code 0, 1 after a stop message.
int runPage(const std::vector<std::string>& args);

// files STORE FOLDER [--missing | --unreferenced [--tree]]: the store's references into FOLDER,
// found and missing (by default), the missing files of the drive FOLDER (--missing), or the
// files of FOLDER no item refers to (--unreferenced; --tree as a titled tree list). The list
// on standard output in UTF-8, the counts on standard error. Exit code 0, 1 when the folder
// or the store is missing.
int runFiles(const std::vector<std::string>& args);

// feeds STORE IX [--yes]: updates the feed channel or group IX as Ctrl+Enter on it does; --yes
// answers its questions (a connection problem still goes on with the other channels). One
// line per channel: its name, a tab, the new entries, "no update" or the failure. Exit code 0;
// 1 when a check stopped the run, no fetch worked, or a running quib has the store open.
int runFeeds(const std::vector<std::string>& args);

// backup SOURCE ROOT [--clean] [--yes] [--report FILE]: the folder SOURCE backed up below
// ROOT (to ROOT + SOURCE's absolute path), on another volume; --clean moves files found only
// in the backup out to ROOT/_0~ + the path. Messages and questions on standard error; --yes
// answers OK, without it and without a terminal every question is cancelled. The report to
// FILE or standard output. Exit code 0 done or nothing to do, 2 done but newer backup files
// left alone, 1 stopped (no room, refused, cancelled, a file unreadable or not written).
int runBackup(const std::vector<std::string>& args);

// report STORE IX --works|--founds: files item IX into the works or the founds report; prints
// the date item's text and the new entry's ix, tab-separated. Exit code 0 when filed, 1 with
// the reason on standard error otherwise.
int runReport(const std::vector<std::string>& args);

// imagemap STORE IX OUT.png: runs the image map item IX over the pictures beside it and writes
// the picture to OUT.png. Exit code 0 when written, 1 with the reason on standard error.
int runImageMap(const std::vector<std::string>& args);

// keys STORE: the key manager's key lines ("==:::united  -  " ...), one a line in UTF-8.
// Exit code 0 with keys, 1 without or when the store cannot be read.
int runKeys(const std::vector<std::string>& args);

// ports [FOLDER]: the serial devices of FOLDER (default /dev) that could be opened for a
// modem now, one a line. Exit code 0, 1 when there is none.
int runPorts(const std::vector<std::string>& args);

// dial DEVICE TEXT: dials the phone number in TEXT (an item text with "#p ", or the number
// alone) through the modem on DEVICE and holds the line until Enter or the end of input,
// printing what the modem answers. Exit code 0; 1 with the message on standard error.
int runDial(const std::vector<std::string>& args);

// tagsync STORE IX [--write]: for item IX when it is a music item, else for its music
// children, the fields where item and tag differ (file, field, tag, item; tab-separated);
// --write saves the items' values into the tags. Exit code 0 in step or written, 2 when
// differences were listed, 1 after an error (a file or a text that cannot be read).
int runTagSync(const std::vector<std::string>& args);
// playlist STORE IX OUT.m3u: the playlist of IX's children written to OUT.m3u; missing files
// are named on standard error. Exit code 0 when written, 1 otherwise.
int runPlaylist(const std::vector<std::string>& args);

// sitemap FILE: the sitemap with a newer lastmod for every page whose server names a later
// Last-Modified, on standard output (the file is not changed). Exit code 0 changed, 2 "no new
// dateTimes", 1 stopped (a missing tag, a bad address or date, a failed probe).
int runSitemap(const std::vector<std::string>& args);

// devo FILE|ADDRESS: the encyclopedia page analysis of a saved wikitext ("wp_w__" ... ".txt"),
// a saved article page or an article address (its raw text downloaded first); the tree text on
// standard output in UTF-8. Exit code 0, or 1 with the reason on standard error.
int runDevo(const std::vector<std::string>& args);

}  // namespace quib::cli
