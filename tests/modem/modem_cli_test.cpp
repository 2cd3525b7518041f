// quib-cli ports and dial against pseudo-terminals, never a device of this machine.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "modem/pty_pair.h"
#include "platform/termios_serial_port.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace quib::test {
namespace {

// Single quotes make the shell that runCli uses pass blanks and a leading '#' as one argument.
// Unquoted, the '#' would start a shell comment.
std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

class ModemCli : public testing::Test {
protected:
    void SetUp() override {
        // An ASSERT in SetUp ends the test before its body runs, so a missing binary gives this
        // one message.
        ASSERT_TRUE(std::filesystem::exists(cliPath())) << "build quib-cli first: " << cliPath();
    }
    // Each test gets its own pseudo-terminal: the CLI is given the slave name, and the test reads
    // what the CLI wrote on the master side.
    PtyPair line;
};

TEST_F(ModemCli, dial_sends_the_number_and_hangs_up_at_the_end_of_input) {
    const CliRun run =
        runCli("dial " + quoted(line.slave()) + " '#p 0711-123 45 67 office' </dev/null");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // 20 bytes are "ATDT", the 14 characters of the number and CR LF; the "office" after the
    // number is not sent.
    EXPECT_EQ(line.receive(20), "ATDT0711-123 45 67\r\n");
    // The device can be opened again, so the CLI released it before it exited.
    EXPECT_TRUE(serialPortAvailable(line.slave()));
}

TEST_F(ModemCli, dial_prints_the_answers_until_enter) {
    // The user's Enter comes through a pipe once the modem answered in pieces; opened for
    // reading and writing, the shell does not wait for a writer.
    TempDir dir;
    const std::string enter = dir.file("enter");
    ASSERT_EQ(::mkfifo(enter.c_str(), 0600), 0);
    std::string dialled;
    std::thread modem([&] {
        // "ATDT0711 555\r\n" is 4 + 8 + 2 = 14 bytes, so the thread answers only after the whole
        // command has arrived.
        dialled = line.receive(14);
        // The answers split across CR, LF and words; the CLI must still print them as one joined
        // stream.
        for (const char* piece : {"O", "K\r", "\nRI", "NG\r\n"}) line.send(piece);
        // The answers are in the line before Enter is pressed.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        std::ofstream(enter) << "\n";
    });
    const CliRun run = runCli("dial " + quoted(line.slave()) + " '0711 555' <>" + quoted(enter));
    // The join comes before `dialled` is read, because the thread writes it.
    modem.join();
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(dialled, "ATDT0711 555\r\n");
    EXPECT_EQ(run.out, "OK\r\nRING\r\n");
}

struct RefusalCase {
    std::string device;
    std::string text;
    std::string message;
};

TEST_F(ModemCli, dial_refusals_exit_1_with_the_message) {
    TermiosSerialPort holder;
    PtyPair held;
    ASSERT_TRUE(holder.open(held.slave(), {}));
    // `holder` keeps the third device open, which makes it busy. On stderr each message gets the
    // "quib-cli: " prefix and its two parts on separate lines.
    const RefusalCase cases[] = {
        {line.slave(), "#p 123", "quib-cli: to short phone number = '123'\n"},
        {"/nonexistent/ttyS0", "0711-123",
         "quib-cli: TCOMPORT : cannot open /nonexistent/ttyS0\nNo such file or directory\n"},
        {held.slave(), "0711-123",
         "quib-cli: TCOMPORT : cannot open " + held.slave() + "\nDevice or resource busy\n"},
    };
    for (const RefusalCase& c : cases) {
        const CliRun run =
            runCli("dial " + quoted(c.device) + " " + quoted(c.text) + " </dev/null");
        EXPECT_EQ(run.exitCode, 1) << c.text;
        EXPECT_EQ(run.err, c.message);
    }
    // One byte is enough to show that something was sent, and the wait is only 100 ms.
    EXPECT_EQ(line.receive(1, 100), "");  // nothing reached the modem
}

TEST_F(ModemCli, ports_lists_the_devices_that_open) {
    TempDir dev;
    // The link to the pty slave opens; the dangling link does not and must be left out.
    std::filesystem::create_symlink(line.slave(), dev.file("ttyUSB1"));
    std::filesystem::create_symlink("/nonexistent/ttyS0", dev.file("ttyS0"));
    const CliRun run = runCli("ports " + quoted(dev.path()));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, dev.file("ttyUSB1") + "\n");

    TempDir empty;
    const CliRun none = runCli("ports " + quoted(empty.path()));
    // An empty folder gives no ports, exit code 1 and no output.
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.out, "");
}

}  // namespace
}  // namespace quib::test
