// Writes a large, realistic tree text for benchmarks: LINES lines, depth up to 12, a third of
// the texts repeated, some links and blank lines, Windows-1252 accents. Seeded, so the same
// arguments give the same file.
//   gen_tree_text LINES OUTPUT [SEED]
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

const char* kPrefixes[] = {"", ". ", ". ", "# /home/user/docs/", "#http://example.org/",
                           "* ", "~ ", "! ", "+ ", ": "};
const char* kWords[] = {"Projekt", "caf\xE9", "M\xFCller", "notes", "Stra\xDF" "e", "plan",
                        "budget", "r\xE9sum\xE9", "call back", "ideas", "\xC5ngstr\xF6m",
                        "meeting", "travel", "books", "music", "garden", "invoice", "2026"};

std::string makeText(std::mt19937& rng, long serial) {
    std::uniform_int_distribution<int> words(2, 7), pick(0, std::size(kWords) - 1);
    std::string text;
    int n = words(rng);
    for (int i = 0; i < n; ++i) {
        if (i) text += ' ';
        text += kWords[pick(rng)];
    }
    return text + " " + std::to_string(serial);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: gen_tree_text LINES OUTPUT [SEED]\n");
        return 1;
    }
    long lines = std::atol(argv[1]);
    std::FILE* out = std::fopen(argv[2], "wb");
    if (!out) return 1;
    std::mt19937 rng(argc > 3 ? std::atoi(argv[3]) : 42);
    std::uniform_int_distribution<int> percent(0, 99), prefix(0, std::size(kPrefixes) - 1);
    std::vector<std::string> used;  // texts that a repeat or a link may take again
    std::fputs("~*Benchmark store\r\n", out);
    int depth = 0;
    for (long i = 1; i < lines; ++i) {
        int roll = percent(rng);
        if (roll < 35 && depth < 12) ++depth;
        else if (roll > 70 && depth > 1) depth -= 1 + percent(rng) % depth;
        if (depth < 1) depth = 1;
        std::string line(depth, '\t');
        int kind = percent(rng);
        if (kind < 3) {
            line += ' ';  // a blank line item
        } else if (kind < 6 && !used.empty()) {
            line += "\xB0" + used[rng() % used.size()];  // a link to an earlier text
        } else if (kind < 36 && !used.empty()) {
            line += used[rng() % used.size()];  // the same text again
        } else {
            std::string text = kPrefixes[prefix(rng)] + makeText(rng, i);
            if (used.size() < 5000) used.push_back(text);
            else used[rng() % used.size()] = text;
            line += text;
        }
        line += "\r\n";
        std::fwrite(line.data(), 1, line.size(), out);
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
