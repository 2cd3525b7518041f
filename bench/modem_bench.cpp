// The port list refresh over 32 candidates, next to `stty -F` run over the same devices in one
// shell loop (the anchor, its process start included). The candidates are 16 pseudo-terminals
// made here and 16 names of devices that do not exist, never a device of this machine.
// The risk is a wait on a device: a busy or missing one must be passed over at once.
// Goal: no slower than the anchor.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "modem/modem_dialing.h"
#include "platform/headless_ui.h"
#include "platform/termios_serial_port.h"
#include "settings/ini_file.h"
#include "settings/settings.h"

namespace quib {
namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double median(std::vector<double> runs) {
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

// Pseudo-terminal masters held open for the run; their slave names are the candidates.
struct Candidates {
    std::vector<int> masters;
    std::vector<std::string> names;
    Candidates() {
        for (int i = 0; i < 16; ++i) {
            const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
            if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) continue;
            masters.push_back(master);
            names.push_back(::ptsname(master));
            names.push_back("/nonexistent/ttyUSB" + std::to_string(i));
        }
    }
    ~Candidates() {
        for (const int master : masters) ::close(master);
    }
    Candidates(const Candidates&) = delete;
    Candidates& operator=(const Candidates&) = delete;
};

double sttySeconds(const std::vector<std::string>& names) {
    std::string command = "for d in";
    for (const std::string& name : names) command += " '" + name + "'";
    command += "; do stty -F \"$d\" >/dev/null 2>&1; done; true";
    const Clock::time_point start = Clock::now();
    if (std::system(command.c_str()) != 0) return -1;
    return seconds(start);
}

void comRefreshOverThirtyTwoCandidates(benchmark::State& state) {
    Candidates candidates;
    for (auto _ : state) {
        std::vector<double> ours, anchor;
        int found = 0;
        for (int run = 0; run < 5; ++run) {
            anchor.push_back(sttySeconds(candidates.names));
            HeadlessUi ui;
            TermiosSerialPort port;
            Settings settings;
            IniFile ini;
            ModemDialing modem(ui, port, settings, ini);
            modem.setCandidates([&candidates] { return candidates.names; });
            const Clock::time_point start = Clock::now();
            found = modem.com_refresh();
            ours.push_back(seconds(start));
        }
        if (found != static_cast<int>(candidates.masters.size()))
            state.SkipWithError("not every pseudo-terminal was found");
        state.SetIterationTime(median(ours));
        state.counters["com_refresh_s"] = median(ours);
        state.counters["stty_s"] = median(anchor);
        state.counters["com_refresh/stty"] = median(ours) / median(anchor);
    }
}

}  // namespace
}  // namespace quib

BENCHMARK(quib::comRefreshOverThirtyTwoCandidates)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
