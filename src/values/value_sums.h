#pragma once
// The arithmetic of the value totals, on plain item texts: the sums of a money account's
// children and its rewritten text, the duration total of ".ph=" marks and the money total of
// search hits. Malformed texts are reported through the Ui; nothing here touches the store.
#include <optional>
#include <string>
#include <vector>

#include "values/money_amount.h"

namespace quib {

class Ui;

// One item as the totals read it: its type id (negative for a link) and its text without
// type chars.
struct ValueItem {
    int signedTx = 0;
    std::string text;
};

struct AccountSums {
    Currency income = 0;   // the positive amounts
    Currency expense = 0;  // the amounts of zero and below
    int count = 0;         // the children that entered the sums
};

// The sums over an account's children in order. Links and types other than 26 and 27 are
// skipped; a money item without ".e=" ("ERROR in money = \r" + text) or a sub-account
// without a readable computed part ("ERROR in moneyDIR = \r" + text) is reported and
// skipped. An amount that is no number (or sums beyond the 64-bit range) is reported with
// amountError (kAccountsNotUpdated) and gives none: the account text must stay as it is.
std::optional<AccountSums> sumAccountChildren(const std::vector<ValueItem>& children,
                                              char separator, Ui& ui);
// What the user reads when the amount of `itemText` is no number: the amount, the item, the
// form expected with `separator`, and `consequence` ("The account totals were not updated.").
std::string amountError(const std::string& amount, const std::string& itemText, char separator,
                        const std::string& consequence);
inline constexpr const char* kAccountsNotUpdated = "The account totals were not updated.";
inline constexpr const char* kNoTotalShown = "No total is shown.";

// The name part of an account text: before " \\" (before " //" when there is none), or the
// whole text.
std::string accountNamePart(const std::string& text);
// The computed part that follows the name: " \\   n= 07   .e+= ...   .e-= ...   .e= ...".
std::string accountComputedPart(const AccountSums& sums, char separator);

// The amount of a money text: after ".e=", trimmed, up to the first blank; none without
// ".e=".
std::optional<std::string> amountText(const std::string& text);

// What a total shows: a message box text and its caption (empty: the program's name).
struct ValueMessage {
    std::string text;
    std::string caption;
};
// The duration total over `items` (links skipped): "h:mm  ph  (n  item)"; "No item found for
// '.ph='" when no item has the mark; a box titled "numeric error" for the first mark that is
// not hours, ":" and two digits of minutes, which ends the total.
ValueMessage phTotal(const std::vector<ValueItem>& items);

// The money total of search hits (types 26 and 27, a money account by its balance):
// "(+) ...  (-) ...  (s) .e=...\rItem: n"; none after an amount that is no number (reported).
std::optional<std::string> moneyHitsTotal(const std::vector<ValueItem>& hits, char separator,
                                          Ui& ui);

}  // namespace quib
