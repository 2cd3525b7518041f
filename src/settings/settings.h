#pragma once
// The program's machine- and user-wide settings: the settings file, its typed keys with their
// defaults, and the three data folders with the first-start setup. Per-store values live in
// the store itself, not here.
#include <string>

#include "settings/ini_file.h"

namespace quib {

// Every key of the settings file, with the value it has when the key is missing.
struct Settings {
    // [StartUp]
    std::string lasttree;
    int quibVw = 0;
    int treeWp = 88;
    bool maxSize = true;
    int top = 100, left = 100, height = 550, width = 500;
    int eSplit = 0;
    int eTop = 0, eLeft = 0, eHeight = 0, eWidth = 0;  // read only
    bool eMaxSize = true;                              // read only
    std::string delCheck = "0";
    std::string bkUpDrive = "D";
    bool cookies = false;
    bool redir = false;
    bool agent = true;
    std::string defTarget;
    std::string down;
    // Seconds a page download or a header probe may take; after that a download goes on only
    // while it brings at least fetchMinSpeed bytes a second (see net/http/transfer_deadline.h).
    int fetchTimeLimit = 300;
    int fetchMinSpeed = 10240;
    int comPos = -1;
    // [Font]; an empty name and size 0 mean the desktop's own font.
    int fontColor = 0;
    int fontSize = 0;
    std::string fontName;
    bool fontBold = false, fontItalic = false;
    // "incl. hotNotes + txt-Editor": the notes window and the side text editor use the tree's
    // font too.
    bool fontSideWindows = false;
    // [Options]
    bool kbENG = false;
    int kbENGuser = 0;
    bool hideInfo = false, hideV8E = false;
    bool showTime = false;
    bool f2EditStartEnd = true;
    bool iconChangeDlg = true;
    std::string wpPraefix = "wp__";
    // The host part of encyclopedia addresses after the language code and its dot.
    std::string wpDomain = "wikipedia.org";
    std::string wpWikiLink = "file:///C:/wiki/";
    std::string wpWikiLinkHost = "file://localhost/wiki/";
    std::string wpWikiLink2 = "https://de.wikipedia.org/wiki/";
    int speed = -1, delay = -1;
    bool autosave = true;
    int scheide = 50;
    std::string snd, sndEx;
    bool sndLow = false, sndx = true, sndSys = false;
    bool treeMenu = true;
    bool dotLines = true;
    // The search index in the cache folder, and searching while the box is typed in.
    bool searchIndex = true;
    bool searchAsYouType = true;
    // [SearchEngine]
    std::string activeEngine = "duckduckgo.com/?q=";  // a line of the engine file
};

// Reads every key; missing or malformed values keep the defaults above.
void loadSettings(const IniFile& ini, Settings& settings);
// Writes every key but the read-only ones; list sections are left as they are.
void saveSettings(const Settings& settings, IniFile& ini);
// The four page-analysis keys with their defaults (written by the setup for old files).
void writePageAnalysisDefaults(IniFile& ini);

}  // namespace quib
