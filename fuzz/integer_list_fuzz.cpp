// The child-list BLOB reader: any bytes read as a stored child list give the values the count
// word promises, as far as whole words are present, never more and never a negative count;
// the list's own storage reads back to the same values. Edits driven by the rest of the input
// (append, insert at, before or after a value, delete) keep the list equal to a plain vector,
// keep the header words true, and report exactly the misuses (a bad index, an unknown value).
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "util/integer_list.h"

namespace {

using quib::fuzz::check;

class CountingSink : public quib::MessageSink {
public:
    void message(const std::string&) override { ++reports; }
    int reports = 0;
};

int32_t wordAt(const std::string& bytes, size_t at) {
    uint32_t word = 0;
    for (int b = 3; b >= 0; --b) word = word << 8 | static_cast<unsigned char>(bytes[at + b]);
    return static_cast<int32_t>(word);
}

// What a stored list of these bytes holds, read independently of the class.
std::vector<int32_t> expectedValues(const std::string& blob) {
    std::vector<int32_t> values;
    if (blob.size() < 4) return values;
    const int64_t promised = int64_t{wordAt(blob, 0)} - 2;
    const int64_t present = std::max<int64_t>(0, static_cast<int64_t>(blob.size() / 4) - 2);
    for (int64_t i = 0; i < std::min(promised, present); ++i)
        values.push_back(wordAt(blob, static_cast<size_t>(8 + 4 * i)));
    return values;
}

void checkHeader(const quib::TIntegerList& list, const std::vector<int32_t>& model) {
    const std::vector<int32_t>& words = list.words();
    check(words.size() >= 2);
    check(words[0] == static_cast<int32_t>(model.size()) + 2);
    check(words[1] == static_cast<int32_t>(words.size()));
    check(words[0] <= words[1]);
    check(list.count() == static_cast<int>(model.size()));
    check(list.rawSize() == words[1] * 4);
    check(list.values() == model);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quib::fuzz::FuzzInput input(data, size);
    const int delta = input.take() % 40 - 4;  // the constructor raises small ones to 5
    const size_t blobSize = size_t{input.take()} | size_t{input.take()} << 8;
    const std::string rest = input.rest();
    const std::string blob = rest.substr(0, std::min(blobSize, rest.size()));
    const std::string ops = rest.substr(blob.size());

    CountingSink sink;
    quib::TIntegerList list(delta, &sink);
    std::vector<int32_t> model = expectedValues(blob);
    const int read = list.readRaw(blob.data(), static_cast<int>(blob.size()));
    check(read == static_cast<int>(model.size()));
    checkHeader(list, model);

    // The storage is what the store writes back: it must read as the same list.
    const std::string raw = list.rawBytes();
    check(static_cast<int>(raw.size()) == list.rawSize());
    quib::TIntegerList again(5, &sink);
    again.readRaw(raw.data(), static_cast<int>(raw.size()));
    check(again.values() == model);
    check(list.readRaw(nullptr, 16) == 0 && list.count() == 0);
    list.readRaw(blob.data(), static_cast<int>(blob.size()));

    for (size_t at = 0; at + 5 <= ops.size() && at < 5 * 400; at += 5) {
        const uint8_t kind = static_cast<uint8_t>(ops[at]) % 6;
        const int32_t value = wordAt(ops, at + 1);
        // Indexes and reference values mostly near the list, so edits hit more than misses.
        const int index = value % (static_cast<int>(model.size()) + 3) - 1;
        const int32_t ref = model.empty() || value % 4 == 0 ? value : model[value % model.size()];
        const int before = sink.reports;
        bool misuse = false;
        switch (kind) {
            case 0:
                list.add(value);
                model.push_back(value);
                break;
            case 1:
                misuse = index < 0 || index > static_cast<int>(model.size());
                check(list.insertAt(value, index) == !misuse);
                if (!misuse) model.insert(model.begin() + index, value);
                break;
            case 2:
                misuse = index < 0 || index >= static_cast<int>(model.size());
                list.deleteAt(index);
                if (!misuse) model.erase(model.begin() + index);
                break;
            case 3:
            case 4: {
                const auto found = std::find(model.begin(), model.end(), ref);
                misuse = found == model.end();
                const int expected =
                    misuse ? -1 : static_cast<int>(found - model.begin()) + (kind == 4 ? 1 : 0);
                const int pos = kind == 3 ? list.insertPriorValue(ref, value)
                                          : list.insertPastValue(ref, value);
                check(pos == expected);
                if (!misuse) model.insert(model.begin() + expected, value);
                break;
            }
            default: {
                misuse = index < 0 || index >= static_cast<int>(model.size());
                check(list.itemAt(index) == (misuse ? 0 : model[index]));
                const auto found = std::find(model.begin(), model.end(), value);
                check(list.indexOf(value) ==
                      (found == model.end() ? -1 : static_cast<int>(found - model.begin())));
                break;
            }
        }
        check(sink.reports == before + (misuse ? 1 : 0));
        checkHeader(list, model);
    }
    const std::string written = list.rawBytes();
    check(again.readRaw(written.data(), static_cast<int>(written.size())) ==
          static_cast<int>(model.size()));
    check(again.values() == model);
    return 0;
}
