#pragma once
#include <array>

#include "store/sqlite_handles.h"

namespace quib::store {

// The statements every record operation goes through, in the order they are prepared. The
// first eighteen have SQL texts fixed by the store format; the ones after them only read.
enum class Stmt {
    MaxIx,     // SELECT MAX(ix)
    MaxSx,     // SELECT MAX(sx)
    ItemByIx,  // columns 0 ix, 1 px, 2 tx, 3 sx, 4 space
    StringBySx,
    InsertItem,    // fresh ix
    InsertItemAt,  // reused ix
    SxByString,
    InsertString,
    WriteSpace,
    IxBySx,
    ReplaceString,
    WriteItem,
    DeleteString,
    DeleteItem,
    FindWord,  // LIKE with ESCAPE "!"
    ReadSetting,
    WriteSetting,
    IxByTx,
    // columns 0 ix, 1 px, 2 tx, 3 sx, 4 the child list's size in bytes: the list itself is not
    // copied, which for a parent of a few hundred thousand children is a megabyte per read.
    ItemShape,
    // A level's rows joined with their strings, by ix or by parent: columns 0 ix, 1 tx, 2 sx,
    // 3 the child list's size, 4 the string's sx, 5 the string. Kept prepared: a walk loads
    // thousands of small levels, and preparing costs more than reading one.
    LevelItemByIx,
    LevelItemsByParent,
};
inline constexpr int kStatementCount = 21;

// The parameter numbers: one numbering shared by all statements.
namespace param {
inline constexpr int kReadIx = 1;
inline constexpr int kReadSx = 2;
inline constexpr int kNewPx = 3;
inline constexpr int kNewTx = 4;
inline constexpr int kNewSx = 5;
inline constexpr int kFindString = 6;
inline constexpr int kNewString = 7;
inline constexpr int kSpaceBlob = 7;
inline constexpr int kSpaceIx = 8;
inline constexpr int kUsersOfSx = 9;
inline constexpr int kReplaceText = 10;
inline constexpr int kReplaceSx = 11;
inline constexpr int kWriteTx = 12;
inline constexpr int kWriteSx = 13;
inline constexpr int kWriteIx = 14;
inline constexpr int kDeleteSx = 15;
inline constexpr int kWritePx = 16;
inline constexpr int kDeleteIx = 17;
inline constexpr int kFindPattern = 20;
inline constexpr int kReadLfx = 21;
inline constexpr int kSettingValue = 22;
inline constexpr int kSettingName = 23;
inline constexpr int kWriteLfx = 24;
inline constexpr int kRecycledIx = 27;
inline constexpr int kUsersOfTx = 28;
}  // namespace param

const char* statementSql(Stmt which);

// The prepared statements of one open store. Declare it after the Database it was prepared
// on, so it is finalized first.
class StatementSet {
public:
    // Prepares all in order; a statement that fails stays empty. Returns the result
    // code of the first statement.
    int prepareAll(sqlite3* db);
    void finalizeAll();

    Statement& operator[](Stmt which) { return m_statements[static_cast<size_t>(which)]; }

private:
    std::array<Statement, kStatementCount> m_statements;
};

}  // namespace quib::store
