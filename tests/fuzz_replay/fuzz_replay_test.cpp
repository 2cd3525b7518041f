// Every checked-in input of each fuzz target (its seeds in fuzz/seeds/<target>/ and the inputs
// that once failed in fuzz/corpus/<target>/) replayed through the target's own entry
// function, built here without libFuzzer. A crash, or a property of the target that no longer
// holds (it aborts), fails the test of that target and names the input.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// QUIB_FUZZ_TARGETS(X): X(name) for every target of the fuzz folder, written by the build.
#include "fuzz_targets.h"
#include "support/case_names.h"

#define QUIB_FUZZ_ENTRY(name) extern "C" int quibFuzz_##name(const uint8_t* data, size_t size);
QUIB_FUZZ_TARGETS(QUIB_FUZZ_ENTRY)
#undef QUIB_FUZZ_ENTRY

namespace quib::test {
namespace {

namespace fs = std::filesystem;

struct Target {
    const char* name;
    int (*run)(const uint8_t* data, size_t size);
};

#define QUIB_FUZZ_TARGET(name) Target{#name, &quibFuzz_##name},
const Target kTargets[] = {QUIB_FUZZ_TARGETS(QUIB_FUZZ_TARGET)};
#undef QUIB_FUZZ_TARGET

// Inputs are kept small; a bigger file is no regression input but a mistake.
constexpr uintmax_t kMaxInputBytes = 64 * 1024;

// The input being replayed, for the report of a crash: a signal handler may only write.
char g_current[4096];

void reportCrash(int signal) {
    static const char kWhile[] = "\nfuzz replay: crashed on input ";
    ssize_t ignored = ::write(STDERR_FILENO, kWhile, sizeof kWhile - 1);
    ignored = ::write(STDERR_FILENO, g_current, std::strlen(g_current));
    ignored = ::write(STDERR_FILENO, "\n", 1);
    (void)ignored;
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

std::vector<std::string> inputsOf(const std::string& target) {
    std::vector<std::string> paths;
    for (const char* kind : {"seeds", "corpus"}) {
        const fs::path folder = fs::path(QUIB_FUZZ_DIR) / kind / target;
        if (!fs::is_directory(folder)) continue;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file()) paths.push_back(entry.path().string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

class FuzzReplay : public testing::TestWithParam<Target> {};

TEST_P(FuzzReplay, every_checked_in_input_passes_the_target) {
    const Target& target = GetParam();
    const std::vector<std::string> inputs = inputsOf(target.name);
    ASSERT_FALSE(inputs.empty()) << "no seeds for " << target.name;
    for (int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) ::signal(signal, reportCrash);
    for (const std::string& path : inputs) {
        SCOPED_TRACE(path);
        ASSERT_LE(fs::file_size(path), kMaxInputBytes) << "keep fuzz inputs small";
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        std::snprintf(g_current, sizeof g_current, "%s", path.c_str());
        EXPECT_EQ(target.run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
    }
    for (int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) ::signal(signal, SIG_DFL);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, testing::ValuesIn(kTargets), test::byName);

}  // namespace
}  // namespace quib::test
