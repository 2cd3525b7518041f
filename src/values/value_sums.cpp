/*
 * Computes value totals from item texts alone. sumAccountChildren splits each child's amount into
 * income or expense, and accountNamePart plus accountComputedPart rebuild an account's text from
 * those sums. phTotal adds up the durations of ".ph=" marks, and moneyHitsTotal adds up the
 * amounts of search hits. Every bad amount or overflowing sum is reported through Ui::message, and
 * that ends the total.
 */
#include "values/value_sums.h"

#include <cstdlib>
#include <limits>

#include "model/type_ids.h"
#include "platform/ui.h"
#include "util/text_checks.h"

namespace quib {

namespace {

// The text after `marker` up to " .", trimmed; none when the marker or the end is missing.
std::optional<std::string> markedPart(const std::string& text, const std::string& marker) {
    // Only the first occurrence of the marker counts. In a computed part such as "   .e+= 30.00
    // .e-= -12.00   .e= 18.00", the marker ".e+=" yields "30.00", because the end is the " ." that
    // opens ".e-=".
    const size_t at = text.find(marker);
    if (at == std::string::npos) return std::nullopt;
    const size_t from = at + marker.size();
    const size_t end = text.find(" .", from);
    if (end == std::string::npos) return std::nullopt;
    return trimmed(text.substr(from, end - from));
}

// Pads a single character to two, so 7 becomes "07". Longer results such as "123" or "-5" are
// returned unchanged.
std::string twoDigits(long long value) {
    std::string out = std::to_string(value);
    return out.size() < 2 ? "0" + out : out;
}

bool allDigits(const std::string& text) {
    // Empty text fails, so a missing hours or minutes part is refused by phTotal.
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

std::string amountError(const std::string& amount, const std::string& itemText, char separator,
                        const std::string& consequence) {
    // The "\r\r" puts a blank line between the explanation and the consequence.
    const std::string sep(1, separator);
    return "'" + amount + "' in the item \"" + itemText +
           "\" is not a valid amount: write digits with '" + sep +
           "' as the decimal separator and an optional sign, as in -12" + sep + "50\r\r" +
           consequence;
}

std::optional<std::string> amountText(const std::string& text) {
    // ".e=" does not occur inside ".e+=" or ".e-=", so in an account's computed part this finds
    // the balance.
    const size_t at = text.find(".e=");
    if (at == std::string::npos) return std::nullopt;
    // Three characters skip the marker. Trimming and then cutting at the first blank turns " 12.50
    // EUR" into "12.50".
    std::string amount = trimmed(text.substr(at + 3));
    const size_t blank = amount.find(' ');
    if (blank != std::string::npos) amount.resize(blank);
    return amount;
}

std::optional<AccountSums> sumAccountChildren(const std::vector<ValueItem>& children,
                                              char separator, Ui& ui) {
    AccountSums sums;
    // The lambdas read this pointer to name the offending item, so it is set before any amount of
    // a child is read.
    const ValueItem* current = nullptr;
    auto report = [&](const std::string& amount) {
        ui.message(amountError(amount, current->text, separator, kAccountsNotUpdated));
    };
    auto read = [&](const std::string& amount) -> std::optional<Currency> {
        std::optional<Currency> value = parseCurrency(amount, separator);
        if (!value) report(amount);
        return value;
    };
    auto add = [&](Currency& sum, Currency value, const std::string& amount) {
        if (addCurrency(sum, value)) return true;
        report(amount);
        return false;
    };
    for (const ValueItem& child : children) {
        current = &child;
        // Only a non-link money item matches here, because links carry a negative id.
        if (child.signedTx == txMoney) {
            std::optional<std::string> amount = amountText(child.text);
            if (!amount) {
                ui.message("ERROR in money = \r" + child.text);
                continue;
            }
            std::optional<Currency> value = read(*amount);
            // An amount of zero goes to expense. A parse or overflow failure drops the partial
            // sums, so the caller leaves the account text untouched.
            if (!value || !add(*value > 0 ? sums.income : sums.expense, *value, *amount))
                return std::nullopt;
            // Counted only after its amount has entered a sum.
            ++sums.count;
        } else if (child.signedTx == txMoneyDir) {
            // A sub-account gives its income and its expense apart; its balance follows.
            std::optional<std::string> income = markedPart(child.text, ".e+=");
            if (!income) {
                ui.message("ERROR in moneyDIR = \r" + child.text);
                continue;
            }
            // A sub-account with ".e+= 30.00" and ".e-= -12.00" adds 30 to income and -12 to
            // expense; its balance is not read again.
            std::optional<Currency> in = read(*income);
            if (!in) return std::nullopt;
            // Only a positive income or a negative expense enters the sums, so a zero part adds
            // nothing.
            if (*in > 0 && !add(sums.income, *in, *income)) return std::nullopt;
            std::optional<std::string> expense = markedPart(child.text, ".e-=");
            if (!expense) {
                ui.message("ERROR in moneyDIR = \r" + child.text);
                continue;
            }
            std::optional<Currency> out = read(*expense);
            if (!out) return std::nullopt;
            if (*out < 0 && !add(sums.expense, *out, *expense)) return std::nullopt;
            ++sums.count;
        }
    }
    return sums;
}

std::string accountNamePart(const std::string& text) {
    // The literal " \\\\" is a blank followed by two backslashes, the same start
    // accountComputedPart writes, so name part plus computed part reproduces the same text when
    // the sums are unchanged.
    size_t end = text.find(" \\\\");
    if (end == std::string::npos) end = text.find(" //");
    return end == std::string::npos ? text : text.substr(0, end);
}

std::string accountComputedPart(const AccountSums& sums, char separator) {
    // The balance cannot leave the range: income and expense have opposite signs.
    return " \\\\   n= " + twoDigits(sums.count) +
           "   .e+= " + formatCurrency(sums.income, separator) +
           "   .e-= " + formatCurrency(sums.expense, separator) +
           "   .e= " + formatCurrency(sums.income + sums.expense, separator);
}

ValueMessage phTotal(const std::vector<ValueItem>& items) {
    // Dividing by 100 keeps hours plus the minute carry well inside the long long range.
    constexpr long long kLimit = std::numeric_limits<long long>::max() / 100;
    long long hours = 0;
    long long minutes = 0;
    int count = 0;
    for (const ValueItem& item : items) {
        // Links carry a negative id and are skipped.
        if (item.signedTx < 0) continue;
        const size_t at = item.text.find(".ph=");
        if (at == std::string::npos) continue;
        ++count;
        // At most ten characters after the mark are read. From ".ph= 2:30 work", h is "2" and m is
        // "30"; text after the two minute digits is ignored.
        const std::string part = trimmed(item.text.substr(at + 4, 10));
        const size_t colon = part.find(':');
        const std::string h = colon == std::string::npos ? std::string() : part.substr(0, colon);
        const std::string m =
            colon == std::string::npos ? std::string() : part.substr(colon + 1, 2);
        // Bounded so that no sum wraps: more hours than that are no duration either.
        if (!allDigits(h) || m.size() != 2 || !allDigits(m) || h.size() > 15 ||
            hours + std::atoll(h.c_str()) > kLimit)
            return {part + "\r\r" + " found in:" + "\r" + item.text, "numeric error"};
        // The short-circuit above guarantees that atoll only sees at most 15 digits, so it cannot
        // overflow.
        hours += std::atoll(h.c_str());
        minutes += std::atoll(m.c_str());
    }
    if (count == 0) return {"No item found for '.ph='", ""};
    // Minutes are not capped at 59. For the marks 2:30 and 1:45, the totals are 3 hours and 75
    // minutes, shown as "4:15  ph  (2  item)".
    hours += minutes / 60;
    return {std::to_string(hours) + ":" + twoDigits(minutes % 60) + "  ph  (" +
                std::to_string(count) + "  item)",
            ""};
}

std::optional<std::string> moneyHitsTotal(const std::vector<ValueItem>& hits, char separator,
                                          Ui& ui) {
    Currency income = 0;
    Currency expense = 0;
    int count = 0;
    for (const ValueItem& hit : hits) {
        // The absolute value lets links of money items and accounts count as well.
        const int type = std::abs(hit.signedTx);
        if (type != txMoney && type != txMoneyDir) continue;
        // A hit without ".e=" is counted in "Item: n" but adds nothing.
        ++count;
        std::optional<std::string> amount = amountText(hit.text);
        if (!amount) continue;
        std::optional<Currency> value = parseCurrency(*amount, separator);
        // As in the account sums, zero goes to expense, and the first bad amount or overflow ends
        // the total with a message.
        if (!value || !addCurrency(*value > 0 ? income : expense, *value)) {
            ui.message(amountError(*amount, hit.text, separator, kNoTotalShown));
            return std::nullopt;
        }
    }
    return "(+) " + formatCurrency(income, separator) + "  (-) " +
           formatCurrency(expense, separator) +
           "  (s) .e=" + formatCurrency(income + expense, separator) + "\r" +
           "Item: " + std::to_string(count);
}

}  // namespace quib
