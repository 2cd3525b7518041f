/*
 * Runs the read-only store check and turns its findings into single lines. analyzeStore resets the
 * plan and runs the engine's integrity check when asked. It then reads all rows into memory and
 * plans the repairs from them. Last it appends the out-of-range rows and the plan's findings,
 * filling in the text of unused strings. checkStore calls it and discards the plan.
 */
#include "validation/store_check.h"

#include <cstdio>

#include "store/store.h"
#include "store/validation_queries.h"
#include "validation/store_rows.h"

namespace quib {

namespace {

std::string ixText(int32_t ix) {
    return "ix " + std::to_string(ix);
}

// Only a count of exactly 1 is singular, so 0 gives "0 items".
std::string itemsText(int count) {
    return std::to_string(count) + (count == 1 ? " item" : " items");
}

// Control characters would break the one-line form; they are shown as \xNN.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        // Bytes from 0x20 upwards, high bytes included, are copied; a tab becomes "\x09".
        if (c >= 0x20) {
            out += static_cast<char>(c);
            continue;
        }
        // Eight bytes hold the four-character escape and its terminator.
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\x%02X", c);
        out += escape;
    }
    return out + "\"";
}

}  // namespace

std::string findingLine(const Finding& f) {
    switch (f.kind) {
        case FindingKind::Integrity:
            return "damaged file: " + f.text;
        case FindingKind::MissingRoot:
            return "missing root: there is no item ix 1";
        case FindingKind::RootPx:
            return "wrong px: the root ix 1 has px " + std::to_string(f.other);
        case FindingKind::DamagedChildList:
            return "damaged child list: the child list of " + ixText(f.ix) + " is broken";
        case FindingKind::MissingChild:
            return "missing child: the child list of " + ixText(f.ix) + " names " +
                   ixText(f.other) + ", which does not exist";
        case FindingKind::RootListed:
            return "root listed as a child: the child list of " + ixText(f.ix) +
                   " names the root ix 1";
        case FindingKind::ListedTwice:
            // A parent equal to other means one list named the child twice.
            if (f.parent == f.other)
                return "listed twice: " + ixText(f.ix) + " is in the child list of " +
                       ixText(f.parent) + " twice";
            return "listed twice: " + ixText(f.ix) + " is in the child lists of " +
                   ixText(f.parent) + " and " + ixText(f.other);
        case FindingKind::WrongPx:
            return "wrong px: " + ixText(f.ix) + " has px " + std::to_string(f.parent) +
                   " but is in the child list of " + ixText(f.other);
        case FindingKind::Loop:
            return "loop: " + f.text + " is cut off from the root (" + itemsText(f.count) + ")";
        case FindingKind::Unreachable:
            return "unreachable: " + ixText(f.ix) + " and its sub-tree (" + itemsText(f.count) +
                   ") cannot be reached from the root ix 1";
        case FindingKind::MissingString:
            return "missing string: " + ixText(f.ix) + " uses sx " + std::to_string(f.sx) +
                   ", which does not exist";
        case FindingKind::OutOfRange:
            return "out of range: " + f.text +
                   " cannot be listed in a child list; the row is left as it is";
        case FindingKind::UnusedString:
            return "unused string: sx " + std::to_string(f.sx) + " = " + quoted(f.text) +
                   " is used by no item";
    }
    // Reached only for a kind value outside the enum.
    return "unknown finding";
}

StoreCheck validation::analyzeStore(Store& store, const CheckOptions& options, RepairPlan& plan) {
    StoreCheck result;
    // The plan is reset first, so a caller never keeps a plan from an earlier call when this call
    // fails.
    plan = RepairPlan();
    if (!store.isOpen()) {
        result.readable = false;
        result.error = "no store is open";
        return result;
    }
    store::CheckQueries queries(store);
    std::vector<std::string> problems;
    // Only a failing integrity query makes the store unreadable. Damage the check reports becomes
    // findings, one per line, and with integrity off problems stays empty.
    if (options.integrity && queries.integrityCheck(problems) != SQLITE_OK) {
        result.readable = false;
        result.error = queries.errorText();
        return result;
    }
    for (std::string& line : problems)
        result.findings.push_back({FindingKind::Integrity, 0, 0, 0, 0, 0, std::move(line)});
    {
        StoreRows rows;
        // On failure readStoreRows fills result.error, and the plan stays empty.
        if (!readStoreRows(queries, rows, result.error)) {
            result.readable = false;
            return result;
        }
        plan = planRepairs(rows);
    }
    // Out-of-range rows come before the plan's findings and are never part of the plan.
    for (const std::string& row : queries.outOfRange())
        result.findings.push_back({FindingKind::OutOfRange, 0, 0, 0, 0, 0, row});
    for (Finding& finding : plan.findings) {
        // finding is a reference, so the plan's copy gets the text as well; a string that cannot
        // be read shows as empty.
        if (finding.kind == FindingKind::UnusedString)
            finding.text = queries.stringText(finding.sx).value_or("");
        result.findings.push_back(finding);
    }
    return result;
}

// The plan is dropped and only the findings reach the caller.
StoreCheck checkStore(Store& store, const CheckOptions& options) {
    validation::RepairPlan plan;
    return validation::analyzeStore(store, options, plan);
}

}  // namespace quib
