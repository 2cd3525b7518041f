#pragma once
// The numbers of the window's commands. A menu entry, a tool button, a key or a timer carries
// one and reaches its action through Txp1::dispatchCommand; the numbers are the system's own
// and stay as they are.

namespace quib {

enum CommandTag : int {
    // --- the window and its store file
    kTagPatternFirst = 1,  // new store from pattern 1..4
    kTagPatternLast = 4,
    kTagStoreLists = 100,  // the recent-stores and instances lists read again
    kTagSave = 101,
    kTagOpen = 102,
    kTagNewFromText = 103,
    kTagCompact = 104,
    kTagDb2Txt = 105,
    kTagClose = 109,
    kTagWindowLayout = 532,  // 532, 551-553, 561-563, 630, 900, 901: the window's own layout
    kTagContentListLayout = 533,
    kTagJumpToOrigin = 541,
    kTagBeep1 = 564,
    kTagBeep2 = 565,
    kTagHelpSearch = 571,
    kTagDbTest = 589,
    kTagClockNow = 631,
    kTagNothing = 910,
    kTagNewInstance = 903,
    kTagSaveAs = 911,
    kTagAddHotNotes = 912,
    kTagDb2TxtUntyped = 913,
    kTagDb2TxtUntabbed = 914,
    kTagDb2TxtUtf8 = 916,  // the text export in UTF-8, as quib-cli db2txt --utf8

    // --- editing, copy and paste
    kTagNewSearchKey = 1015,
    kTagNewContend = 1017,
    kTagNewContendWrite = 1018,
    kTagDelete = 1030,
    kTagMarkItem = 1510,
    kTagPasteFileMinimize = 1504,
    kTagPngImages = 1505,
    kTagCopyItem = 1610,
    kTagCopyItemText = 1620,
    kTagCopyItemTree = 1630,
    kTagUntyped = 1640,
    kTagHideFiles = 1641,
    kTagCleanMarks = 1642,
    kTagPaste = 1710,
    kTagPasteIn = 1720,
    kTagPasteAsFile = 1730,
    kTagPasteAsItf = 1740,

    // --- the content list
    kTagListTreeJump = 2201,
    kTagListOriginJump = 2202,
    kTagListCopyItem = 2410,
    kTagListCopyItemText = 2411,
    kTagListCopy = 2420,
    kTagListReversed = 2430,
    kTagListUntyped = 2440,
    kTagListHideUpLink = 2510,

    // --- value totals
    kTagValueTotalChildren = 2801,  // tree menu, "V&alue Total  ( Childs )"
    kTagValueTotalList = 2802,      // content list menu, "&Value Total"
    kTagValueTotalHits = 2803,      // search result menu, "Value Total"
    kTagMoneyTotalHits = 2804,      // search result menu, "Money Total"

    // --- reports
    kTagWorksReport = 2811,   // tree menu, "Add to &Works-Report"
    kTagFoundsReport = 2812,  // tree menu, "Add to &Founds-Report"

    // --- keys
    kTagKeyList = 1810,           // "&Key List"
    kTagKeyManager = 5910,        // "keyManager (Prototype)"
    kTagKeyManagerUpdate = 5911,  // "update keyManager (Prototype)"

    // --- execution
    kTagExecuteListItem = 2230,
    kTagOpenItemFolder = 50220,
    kTagViewFile = 50510,
    kTagExecuteFile = 50520,
    kTagSearchItemFile = 50710,

    // --- modem dialing
    kTagPhoneCall = 513,
    kTagHangUp = 514,
    kTagComRefresh = 905,

    // --- the Internet
    kTagChangeDownloadFolder = 915,
    kTagDownloadInternetFile = 50530,
    kTagTls = 60220,
    kTagTlsConfirmation = 60221,
    kTagAllowCookies = 60230,
    kTagAllowRedirects = 60240,
    kTagAgentLabel = 60250,
    kTagTrafficLog = 60260,
    kTagWebSearch = 60270,
    kTagSearchEngineFirst = 60271,  // the five engine entries: 60271 ... 60275
    kTagSearchEngineSetupFile = 60279,
    kTagSitemapUpdate = 50650,

    // --- the tree page
    kTagTreePage = 5800,
    kTagTreePageOptions = 5810,

    // --- feeds
    kTagFeedUpdate = 50610,
    kTagFeedUnpack = 50620,
    kTagFeedView = 50630,
    kTagFeedFindLink = 50640,

    // --- music items (target box menu)
    kTagMusicTagSync = 50910,    // "MP3-TagSync   (List or Item case txMusicGreen)", Ctrl+N
    kTagMusicTagEditor = 50920,  // "MP3-Tag Editor", Shift+Ctrl+N
    kTagMusicLibUnit = 50930,    // "MP3-LibUnit gen   (txMusicGreen- or .mp3-item)", Shift+Ctrl+3
    kTagMusicPlaylist = 50940,   // "MP3-PlayList - Gen/Update (.M3U)", Ctrl+3

    // --- encyclopedia page analysis
    kTagDevo = 50655,  // tools menu, "dEvO page analysis (Wikipedia, Prototype)"

    // --- side tools
    kTagVokTrain = 5820,  // tools menu, "&Vocabulary-Trainer ...", Ctrl+8

    // --- backup
    kTagBackupRun = 50310,
    kTagBackupRunCleanUp = 50320,
    kTagBackupOpenFolder = 50330,
    kTagBackupSelectRoot = 50340,

    // --- target folders
    kTagFileMove = 50110,
    kTagFileCopy = 50120,
    kTagFileLink = 50130,
    kTagFileMoveDialog = 50140,
    kTagFileCopyDialog = 50150,
    kTagNewTextFile = 50160,
    kTagOpenTargetFolder = 50210,
    kTagCreateTargetFolder = 50230,
    kTagAddTargetByDialog = 50240,
    kTagAddItemFolder = 50250,
    kTagSelectItemFolder = 50260,
    kTagRemoveTarget = 50270,
    kTagListReferencedInTarget = 50741,
    kTagListReferencedInTree = 50742,
    kTagListMissingAtDrive = 50743,
    kTagListUnreferencedTree = 50744,
    kTagListUnreferencedFlat = 50745,
    kTagOpenDeletedFiles = 50810,
    kTagTrashDeletedFiles = 50820,
};

}  // namespace quib
