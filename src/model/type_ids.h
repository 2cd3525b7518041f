/*
 * Gives each type id of the table a named constant and gathers the ids with a role of their own
 * into two predicates, isReportType and isMoneyType, which planRetype, the tx_ conversions and the
 * node look consult. Every signed tx is bounded by the link mark and the id range: its absolute
 * value lies in txMinId..txMaxId, and the sign carries the link.
 */
#pragma once
// Type ids by their names in the type table. The names are descriptive: code that gives a
// type a role of its own (blank lines, money, files, reports ...) uses them instead of bare
// numbers. Several names may share an id (three rows stand for "no type", id 0).

namespace quib {

// The byte that marks a link in every text form of an item (Windows-1252 degree sign).
inline constexpr char txLinkMark = '\xB0';

// Valid type ids; 0 means "no type" and never names a stored item.
inline constexpr int txMinId = 1;
// TxCharList sizes its id index to txMaxId + 1 entries, and rowOfId answers -1 for anything above
// it.
inline constexpr int txMaxId = 165;

// tx_string2IconID never gives 0 back; texts it cannot place fall back to txFileDir instead.
inline constexpr int txNil = 0;
inline constexpr int txUnknownStift = 0;
inline constexpr int txUnknownPhysicalsNp = 0;
// The fallback of the text conversions: tx_string2IconID gives it for texts shorter than two
// bytes, for unknown prefixes and for texts shorter than their own type chars. tx_cutTxChars then
// removes nothing from any text resolving to it except a leading degree sign.
inline constexpr int txFileDir = 1;
// Note items have their own cut rule in tx_cutTxChars for texts of four or more bytes whose second
// byte is not a blank: a digit there keeps the whole text, and any other byte drops only the first
// one, so ".x12" gives "x12".
inline constexpr int txNote = 5;
inline constexpr int txNoteLine = 6;
// A blank line's node shows a single blank instead of its empty stored string.
inline constexpr int txBlankLine = 7;
inline constexpr int txBlank = 8;
inline constexpr int txFlash = 9;
inline constexpr int txInfo = 10;
inline constexpr int txMinusRed = 11;
inline constexpr int txPlusGreen = 12;
inline constexpr int txUnknownAusruf = 13;
inline constexpr int txWarning = 14;
inline constexpr int txNoteQuestion = 15;
inline constexpr int txUnknownSearchKey = 16;
inline constexpr int txSearch = 17;
inline constexpr int txQuestion = 18;
inline constexpr int txUnknownAusrufe = 19;
inline constexpr int txUnknownCheckVerzeichnis = 20;
inline constexpr int txCrossRedDiagonal = 21;
inline constexpr int txCheckGreen = 22;
inline constexpr int txUnknownKreis = 23;
inline constexpr int txTilde = 24;
inline constexpr int txEqual = 25;
// A retype into or out of this id or the next one sets recountValues in planRetype.
inline constexpr int txMoney = 26;
inline constexpr int txMoneyDir = 27;
inline constexpr int txContend = 28;
inline constexpr int txContendNotAviable = 29;
inline constexpr int txCHapter = 30;
inline constexpr int txChapter = 31;
inline constexpr int txContendRead = 32;
inline constexpr int txContendPart = 33;
inline constexpr int txContendWrite = 34;
inline constexpr int txContendWriteFF = 35;
inline constexpr int txContendUnused = 36;
inline constexpr int txContendReady = 37;
inline constexpr int txContendParticals = 38;
inline constexpr int txContendPartical = 39;
inline constexpr int txWorks = 40;
inline constexpr int txHomeRed = 41;
inline constexpr int txHomeGreen = 42;
inline constexpr int txAuthor = 43;
inline constexpr int txHumanDir = 44;
inline constexpr int txFirmBlue = 45;
inline constexpr int txUnknownZitatKontakt = 46;
inline constexpr int txCitation = 47;
inline constexpr int txCitationImportant = 48;
inline constexpr int txEMailOut = 49;
inline constexpr int txEMailIn = 50;
inline constexpr int txPostOut = 51;
inline constexpr int txPostIn = 52;
inline constexpr int txGrafic = 53;
inline constexpr int txFoto = 54;
inline constexpr int txFilmBlue = 55;
inline constexpr int txRecord = 56;
inline constexpr int txMusicBlue = 57;
inline constexpr int txNoteMusikMedium = 58;
inline constexpr int txMusicRed = 59;
inline constexpr int txCD = 60;
inline constexpr int txLP = 61;
inline constexpr int txSeperator = 62;
inline constexpr int txIdentityRed = 63;
inline constexpr int txIdentityPart = 64;
inline constexpr int txMedical = 65;
inline constexpr int txFlame = 66;
inline constexpr int txDevice = 67;
inline constexpr int txSetting = 68;
inline constexpr int txBiblio = 69;
inline constexpr int txAtomRed = 70;
inline constexpr int txAtomGreen = 71;
inline constexpr int txProgBlue = 72;
inline constexpr int txProgRed = 73;
inline constexpr int txProgDiv = 74;
inline constexpr int txProgTest = 75;
inline constexpr int txProgPart = 76;
inline constexpr int txProgUnit = 77;
inline constexpr int txProgUnitPart = 78;
inline constexpr int txGearwheelRed = 79;
inline constexpr int txKey = 80;
inline constexpr int txKeyDir = 81;
inline constexpr int txMasterKey = 82;
inline constexpr int txFile = 83;
inline constexpr int txMailto = 84;
inline constexpr int txInternet = 85;
// The two report types keep their chars inside the stored string. tx_tx2TxChars in prefix-length
// mode leaves those chars out, and planRetype strips the first two bytes of the node text. When
// the new type is a report, planRetype puts its chars back in front of the shown text.
inline constexpr int txWorksReport = 86;
inline constexpr int txFoundsReport = 87;
inline constexpr int txTimeGreen = 88;
inline constexpr int txTimeRed = 89;
inline constexpr int txUnknownAbc = 90;
// Given to any text whose body starts with the system item string, before any prefix lookup is
// tried.
inline constexpr int txQuibIcon = 91;
inline constexpr int txFlagRed = 92;
inline constexpr int txFlagGree = 93;
inline constexpr int txBellRed = 94;
inline constexpr int txBellBlue = 95;
inline constexpr int txBellGreen = 96;
inline constexpr int txFirmRed = 97;
inline constexpr int txMedicalBlue = 98;
inline constexpr int txMedicalRed = 99;
inline constexpr int txMoneyBlue = 100;
inline constexpr int txMoneyNA = 101;
inline constexpr int txMoneyNO = 102;
inline constexpr int txMoneyRed = 103;
inline constexpr int txMoneyPlus = 104;
inline constexpr int txCareful = 105;
inline constexpr int txMeasure = 106;
inline constexpr int txWikipedia = 107;
inline constexpr int txWikipediaRed = 108;
inline constexpr int txContendImportend = 109;
inline constexpr int txWriteImportend = 110;
inline constexpr int txCar = 111;
inline constexpr int txSum = 112;
inline constexpr int txUnknownMissNoteMusik = 113;
inline constexpr int txBook = 114;
inline constexpr int txBookLokal = 115;
inline constexpr int txProgLokal = 116;
inline constexpr int txProgUnitLokal = 117;
inline constexpr int txProgPartLokal = 118;
inline constexpr int txBookFile = 119;
inline constexpr int txDomainBlue = 120;
inline constexpr int txDomainRed = 121;
inline constexpr int txMoneyInfo = 122;
inline constexpr int txMonexBuyBig = 123;
inline constexpr int txMonexBuySmall = 124;
inline constexpr int txUnknownIntFileDir = 125;
inline constexpr int txUnknownIntFileLink = 126;
inline constexpr int txFilmGreen = 127;
inline constexpr int txStar = 128;
inline constexpr int txNewPlus = 129;
inline constexpr int txNewArrow = 130;
inline constexpr int txAudioBlue = 131;
inline constexpr int txAudioGreen = 132;
inline constexpr int txAudioRed = 133;
inline constexpr int txAudioNA = 134;
inline constexpr int txAudioNot = 135;
inline constexpr int txMusicNot = 136;
inline constexpr int txFilmNA = 137;
inline constexpr int txFilmNot = 138;
inline constexpr int txDomainNot = 139;
inline constexpr int txDomainDead = 140;
inline constexpr int txFilmMagent = 141;
inline constexpr int txMusikMagent = 142;
inline constexpr int txAudioMagent = 143;
inline constexpr int txContendInlay = 144;
inline constexpr int txUhrRot = 145;
inline constexpr int txUnknownUhrGruen = 146;
inline constexpr int txUnknownUhrBlau = 147;
inline constexpr int txQuibGreen = 148;
inline constexpr int txUnknownContentSpecial1 = 149;
inline constexpr int txUnknownContentSpecial2 = 150;
inline constexpr int txUnknownContentWriteSpecial1 = 151;
inline constexpr int txUnknownContentWriteSpecial2 = 152;
inline constexpr int txFeedOrange = 153;
inline constexpr int txFeedGreen = 154;
inline constexpr int txFeedGray = 155;
inline constexpr int txFeedBlue = 156;
inline constexpr int txFeedDarkGreen = 157;
inline constexpr int txNetCommentSelf = 158;
inline constexpr int txNetComment = 159;
inline constexpr int txGrafikNil = 160;
inline constexpr int txProgValRed = 161;
inline constexpr int txProgValVio = 162;
inline constexpr int txProgValGreen = 163;
inline constexpr int txProgWork = 164;
// The last id, equal to txMaxId.
inline constexpr int txUnknownNonImportant = 165;

// Report lists keep their chars in their stored string.
inline constexpr bool isReportType(int id) {
    // Both predicates are called with the unsigned id, so a linked report or money item counts
    // too.
    return id == txWorksReport || id == txFoundsReport;
}
// A change into or out of these types recounts the money values.
inline constexpr bool isMoneyType(int id) {
    return id == txMoney || id == txMoneyDir;
}

}  // namespace quib
