// The port component on a real terminal: a pseudo-terminal's slave side opened with the
// termios code the program runs, the test answering as the modem from the master side.
#include "modem/com_port.h"

#include <gtest/gtest.h>

#include <vector>

#include "modem/pty_pair.h"
#include "platform/termios_serial_port.h"
#include "support/test_ui.h"

namespace quib::test {
namespace {

// The fixture joins a pseudo-terminal pair, the termios port and the port component. Members are
// built in declaration order, so modem, ui and port all exist before com is constructed with port
// and ui.
class ComPort : public testing::Test {
protected:
    // Answers the chunks one by one, each read by the port before the next is sent.
    std::vector<std::string> answer(const std::vector<std::string>& chunks) {
        std::vector<std::string> pieces;
        // Each piece handed to onReceive is recorded in the order it arrives.
        com.onReceive = [&pieces](const std::string& piece) { pieces.push_back(piece); };
        for (const std::string& chunk : chunks) {
            // Waiting until the descriptor is readable before readReady makes the port read each
            // chunk on its own, which is what tests answers split across reads.
            modem.send(chunk);
            EXPECT_TRUE(waitReadable(port.descriptor()));
            EXPECT_TRUE(port.readReady());
        }
        return pieces;
    }

    PtyPair modem;
    TestUi ui;
    TermiosSerialPort port;
    TComPortVi com{port, ui};
};

// The text must reach the master side byte for byte, and a successful write raises no UI message.
TEST_F(ComPort, writes_text_to_the_line) {
    com.Port = modem.slave();
    ASSERT_TRUE(com.open());
    EXPECT_TRUE(com.writeText("ATZ\r\n"));
    EXPECT_EQ(modem.receive(5), "ATZ\r\n");
    EXPECT_TRUE(ui.messages().empty());
}

// A terminator in "#code" form, the receive mode, the chunks the modem sends, and the pieces the
// component must deliver.
struct ReceiveCase {
    const char* terminator;
    ReceiveMode mode;
    std::vector<std::string> chunks;
    std::vector<std::string> pieces;
};

TEST_F(ComPort, cuts_answers_split_across_reads_at_the_terminator) {
    // Term mode holds bytes until the terminator arrives, so "O" and "K\r" join together and the
    // unterminated "NO CAR" is never delivered. "#13" ends pieces at CR alone, and Raw mode passes
    // each read through unchanged.
    const ReceiveCase cases[] = {
        {"#13#10", ReceiveMode::Term, {"O", "K\r", "\nRI", "NG\r\n"}, {"OK\r\n", "RING\r\n"}},
        {"#13#10", ReceiveMode::Term, {"OK\r\nRING\r\nNO CAR"}, {"OK\r\n", "RING\r\n"}},
        {"#13", ReceiveMode::Term, {"OK\rRI", "NG\r"}, {"OK\r", "RING\r"}},
        {"#13#10", ReceiveMode::Raw, {"O", "K\r\n"}, {"O", "K\r\n"}},
    };
    for (const ReceiveCase& c : cases) {
        // Each case sets its own device, terminator and mode, opens, and then closes, so no open
        // state carries over into the next case.
        com.Port = modem.slave();
        com.setTerminator(c.terminator);
        com.receiveMode = c.mode;
        ASSERT_TRUE(com.open());
        EXPECT_EQ(answer(c.chunks), c.pieces) << c.terminator << " " << c.chunks.front();
        com.close();
    }
}

// A terminator is written as '#' followed by a decimal code, repeated. A malformed or empty string
// resets it to "#13#10" and shows a message, one for each failure and in order.
TEST_F(ComPort, illegal_terminator_leaves_cr_lf_and_says_how_it_is_written) {
    com.setTerminator("#13");
    EXPECT_EQ(com.Terminator(), "#13");
    com.setTerminator("#x");
    EXPECT_EQ(com.Terminator(), "#13#10");
    com.setTerminator("");
    EXPECT_EQ(com.Terminator(), "#13#10");
    EXPECT_EQ(ui.messages(),
              (std::vector<std::string>{"Illegal terminator string.\rformat : "
                                        "#<asciicode>#<asciicode>#<...>\rexample: #13#10",
                                        "Terminator string cannot be empty!"}));
}

TEST_F(ComPort, refuses_a_device_it_cannot_have_with_the_reason) {
    TermiosSerialPort holder;
    // holder keeps the slave open, so the component's own open of it finds the device busy.
    ASSERT_TRUE(holder.open(modem.slave(), {}));
    struct Case {
        std::string device;
        std::string reason;
    };
    const Case cases[] = {
        {modem.slave(), "Device or resource busy"},
        {"/nonexistent/ttyS0", "No such file or directory"},
        {"/dev/null", "Inappropriate ioctl for device"},
    };
    for (const Case& c : cases) {
        // Clearing the messages first lets each case see only its own.
        ui.clear();
        com.Port = c.device;
        EXPECT_FALSE(com.open());
        EXPECT_FALSE(com.isOpen());
        // The message gives the device and then, after a CR, the system's reason; /dev/null opens
        // but fails as a terminal.
        EXPECT_EQ(ui.messages(),
                  std::vector<std::string>{"TCOMPORT : cannot open " + c.device + "\r" + c.reason});
    }
}

TEST_F(ComPort, closing_releases_the_device_and_drops_the_line) {
    int opened = 0, closed = 0;
    com.onOpen = [&opened] { ++opened; };
    com.onClose = [&closed] { ++closed; };
    com.Port = modem.slave();
    ASSERT_TRUE(com.open());
    // A second open while the port is open neither fails nor fires onOpen again.
    EXPECT_TRUE(com.open());  // already open: nothing happens
    EXPECT_FALSE(serialPortAvailable(modem.slave()));
    com.close();
    // A second close fires onClose no second time.
    com.close();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(serialPortAvailable(modem.slave()));
    TermiosSerialPort next;
    // After close the device is free again, so a new port can open it.
    EXPECT_TRUE(next.open(modem.slave(), {}));
}

TEST_F(ComPort, control_lines_fail_on_a_pseudo_terminal_without_closing_it) {
    com.Port = modem.slave();
    ASSERT_TRUE(com.open());
    // A pseudo-terminal has no modem control lines, so DTR and RTS fail, but the port stays open
    // and writes still reach the modem.
    EXPECT_FALSE(com.setDTR(true));
    EXPECT_FALSE(com.setRTS(true));
    EXPECT_TRUE(com.isOpen());
    EXPECT_TRUE(com.writeText("AT\r\n"));
    EXPECT_EQ(modem.receive(4), "AT\r\n");
}

}  // namespace
}  // namespace quib::test
