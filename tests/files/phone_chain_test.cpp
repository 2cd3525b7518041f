// The phone call as the execution chain's second step and the window's hang-up command, with
// a pseudo-terminal standing in for the modem's line.
#include "app/command_tags.h"
#include "app/modem_commands.h"
#include "execution_fixture.h"
#include "modem/pty_pair.h"

namespace quib::test {
namespace {

// Before each test, the pseudo-terminal's slave is made the only port candidate and is chosen, and
// the setup messages are cleared.
class PhoneChain : public ExecutionTest {
protected:
    void openWithPort(const std::vector<std::string>& lines) {
        open(lines);
        ModemDialing& dialing = modem().dialing();
        // The lambda reads the slave path at each refresh, so the refresh finds this test's
        // pseudo-terminal.
        dialing.setCandidates([this] { return std::vector<std::string>{line.slave()}; });
        dialing.com_refresh();
        dialing.com_choose(0);
        ui.clear();
    }
    ModemCommands& modem() { return core().subsystems().modem(); }
    void chain(const std::string& text) {
        exec().executeChain(ExecSource::Tree, node(text), 0, false, false);
    }
    PtyPair line;
};

// The command sends only the number; the trailing word "office" is dropped. Answering No to the
// hang-up question leaves the line open, with the off-line hint in the status bar, until the
// hang-up command closes it and restores the recorder's status text.
TEST_F(PhoneChain, an_item_execution_leaves_alone_is_dialled_and_held_until_hang_up) {
    openWithPort({"Root", "\t. Anna #p 0711-123 45 67 office"});
    // The answer is queued before the chain runs, because the question is asked while the chain is
    // dialling.
    ui.answerNext(Answer::No);
    chain("Anna #p 0711-123 45 67 office");
    EXPECT_EQ(line.receive(20), "ATDT0711-123 45 67\r\n");
    EXPECT_EQ(ui.questions(),
              std::vector<std::string>{
                  "hit \"YES\" to hang up after ready dailing the number: \"0711-123 45 67\""});
    EXPECT_TRUE(modem().dialing().lineOpen());
    EXPECT_EQ(status(), "switch OFF-LINE == Strg+O (OFF)");

    core().dispatchCommand(kTagHangUp);
    EXPECT_FALSE(modem().dialing().lineOpen());
    EXPECT_EQ(status(), session().recorder().statusText());
}

TEST_F(PhoneChain, texts_without_a_dialable_number_go_on_silently_or_with_the_reason) {
    openWithPort({"Root", "\t. plain", "\t. short #p 123"});
    chain("plain");
    EXPECT_TRUE(ui.messages().empty());
    // "123" is too short to dial, so the reason is shown, nothing reaches the line and the line
    // stays closed.
    chain("short #p 123");
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"to short phone number = '123'"});
    EXPECT_EQ(line.receive(1, 100), "");
    EXPECT_FALSE(modem().dialing().lineOpen());
}

TEST_F(PhoneChain, without_a_chosen_port_the_call_command_says_so_and_sends_nothing) {
    // This uses a plain open without choosing a port, so the call command refuses before it sends
    // anything.
    open({"Root", "\t. #p 0711-123 45 67"});
    session().loader().node_setSelectedPos(node("#p 0711-123 45 67"), true, false);
    core().dispatchCommand(kTagPhoneCall);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"No COM-Port chosen or exists"});
    EXPECT_FALSE(modem().dialing().lineOpen());
}

}  // namespace
}  // namespace quib::test
