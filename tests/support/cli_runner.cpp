/*
 * Finds quib-cli from the running test binary's own path and runs it through the shell with popen,
 * reading standard output from the pipe and standard error from a temporary file that the command
 * line redirects into.
 */
#include "support/cli_runner.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace quib::test {

// Two parent_path steps from the test binary lead to the folder above its own.
std::string cliPath() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() /
            "src/cli/quib-cli")
        .string();
}

CliRun runCli(const std::string& arguments, const std::string& environment) {
    CliRun run;
    char errPath[] = "/tmp/quib-cli-err-XXXXXX";
    const int errFile = ::mkstemp(errPath);
    // If no temporary file can be made, nothing runs and exitCode stays -1.
    if (errFile < 0) return run;
    ::close(errFile);
    const std::string command =
        environment + " '" + cliPath() + "' " + arguments + " 2>'" + errPath + "'";
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
        const int status = ::pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::ifstream err(errPath, std::ios::binary);
    run.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    std::remove(errPath);
    return run;
}

}  // namespace quib::test
