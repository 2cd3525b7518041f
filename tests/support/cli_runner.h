#pragma once
// Runs the built quib-cli the way a script would, for the tests of its commands.
#include <string>

namespace quib::test {

// quib-cli as built beside the test programs (build/src/cli/quib-cli).
std::string cliPath();

struct CliRun {
    int exitCode = -1;  // -1: it did not run or did not exit normally
    std::string out;    // standard output
    std::string err;    // standard error
};

// Runs "quib-cli " + arguments through the shell; the caller quotes the arguments.
// `environment` ("NAME='value' ...") goes in front of the command.
CliRun runCli(const std::string& arguments, const std::string& environment = {});

}  // namespace quib::test
