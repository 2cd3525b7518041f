// Dialing an item's number through a pseudo-terminal standing in for the modem's line, the
// hang-up, and the port list found by probing devices.
#include "modem/modem_dialing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "modem/pty_pair.h"
#include "platform/termios_serial_port.h"
#include "settings/ini_file.h"
#include "settings/settings.h"
#include "support/temp_dir.h"
#include "support/test_ui.h"

namespace quib::test {
namespace {

constexpr const char* kCaption = "Modem phone line is open";

class Dialing : public testing::Test {
protected:
    void SetUp() override {
        // Index 0 is a device that cannot open and index 1 is the test's pty, which comPos 1
        // chooses.
        ini.writeSectionKeys("COM", {"/nonexistent/ttyS0", line.slave()});
        ini.writeInteger("StartUp", "comPos", 1);
        // The first hook records each time the line is held open (true) and released (false); the
        // second counts changes to the port list.
        modem.setHooks(
            {[this](bool open) { lineEvents.push_back(open); }, [this] { ++portsChanged; }});
        modem.loadPorts(dir.file("quIb.ini"));
        // The count is reset after loading, so portsChanged counts only what the test body
        // triggers.
        portsChanged = 0;
    }
    // The settings file names entry `pos` (may lie outside the list).
    void choose(int pos) {
        ini.writeInteger("StartUp", "comPos", pos);
        modem.loadPorts(dir.file("quIb.ini"));
    }
    bool call(const std::string& text) {
        return modem.phone_call(&text, [this] { ++historyNotes; });
    }

    TempDir dir;
    PtyPair line;
    TestUi ui;
    TermiosSerialPort port;
    Settings settings;
    IniFile ini;
    // Members are built in declaration order, so ui, port, settings and ini exist before modem
    // takes them.
    ModemDialing modem{ui, port, settings, ini};
    std::vector<bool> lineEvents;
    int portsChanged = 0;
    int historyNotes = 0;
};

// One item text, the port entry chosen for it, the expected return value, the bytes expected on
// the line, the UI messages and the history notes.
struct CallCase {
    const char* text;
    int comPos;
    bool handled;
    std::string sent;
    std::vector<std::string> messages;
    int historyNotes;
};

TEST_F(Dialing, item_texts_dial_their_number_or_say_why_not) {
    // Traced from the rows: a text without "#p" is not handled and shows nothing. A short number
    // is refused before any note is made. A number long enough makes one note even when no entry
    // is chosen (-1, or 2 with only two entries). A device that cannot open still counts as
    // handled. Only the number reaches the line, never ";ATH0" or "+++ATH".
    const CallCase cases[] = {
        {"Anna #p 0711-123 45 67 office", 1, true, "ATDT0711-123 45 67\r\n", {}, 1},
        {"#p 0711 555;ATH0", 1, true, "ATDT0711 555\r\n", {}, 1},
        {"#p 12345+++ATH", 1, true, "ATDT12345\r\n", {}, 1},
        {"#p 123", 1, false, "", {"to short phone number = '123'"}, 0},
        {"no label 0711-123 45 67", 1, false, "", {}, 0},
        {"#p 0711-123 45 67", -1, false, "", {"No COM-Port chosen or exists"}, 1},
        {"#p 0711-123 45 67", 2, false, "", {"No COM-Port chosen or exists"}, 1},
        {"#p 0711-123 45 67",
         0,
         true,
         "",
         {"TCOMPORT : cannot open /nonexistent/ttyS0\rNo such file or directory"},
         1},
    };
    for (const CallCase& c : cases) {
        ui.clear();
        historyNotes = 0;
        choose(c.comPos);
        // The hang-up question comes only after a number was sent. Yes releases the line, so every
        // row starts with it closed.
        if (!c.sent.empty()) ui.answerNext(Answer::Yes);
        EXPECT_EQ(call(c.text), c.handled) << c.text;
        // For rows that send nothing, receive(0) returns "" at once, because its loop runs only
        // while fewer than `count` bytes have come.
        EXPECT_EQ(line.receive(c.sent.size()), c.sent) << c.text;
        EXPECT_EQ(ui.messages(), c.messages) << c.text;
        EXPECT_EQ(historyNotes, c.historyNotes) << c.text;
        EXPECT_FALSE(modem.lineOpen()) << c.text;
    }
    // A call answered Yes opens and releases the line without firing the line hook.
    EXPECT_TRUE(lineEvents.empty());
}

TEST_F(Dialing, yes_releases_the_line_at_once) {
    ui.answerNext(Answer::Yes);
    EXPECT_TRUE(call("#p 0711-123 45 67"));
    ASSERT_EQ(ui.questions().size(), 1u);
    EXPECT_EQ(ui.events().back().text,
              "hit \"YES\" to hang up after ready dailing the number: \"0711-123 45 67\"");
    EXPECT_EQ(ui.events().back().caption, kCaption);
    EXPECT_FALSE(modem.lineOpen());
    // After Yes the slave can be opened by another port again.
    EXPECT_TRUE(serialPortAvailable(line.slave()));
}

TEST_F(Dialing, no_holds_the_line_until_hang_up) {
    ui.answerNext(Answer::No);
    EXPECT_TRUE(call("#p 0711-123 45 67"));
    EXPECT_EQ(line.receive(20), "ATDT0711-123 45 67\r\n");
    EXPECT_TRUE(modem.lineOpen());
    // With No the port keeps the device open, so a second open fails.
    EXPECT_FALSE(serialPortAvailable(line.slave()));
    EXPECT_EQ(lineEvents, std::vector<bool>{true});

    modem.phone_hangUp();
    EXPECT_FALSE(modem.lineOpen());
    EXPECT_EQ(lineEvents, (std::vector<bool>{true, false}));
    EXPECT_TRUE(serialPortAvailable(line.slave()));
    modem.phone_hangUp();  // nothing open: nothing happens
    EXPECT_EQ(lineEvents.size(), 2u);

    // The state is as before: the next call dials again.
    ui.answerNext(Answer::Yes);
    EXPECT_TRUE(call("#p 0711-999 99"));
    EXPECT_EQ(line.receive(15), "ATDT0711-999 99\r\n");
}

TEST_F(Dialing, a_device_held_elsewhere_is_refused_and_nothing_is_sent) {
    TermiosSerialPort holder;
    // holder takes the device first. The call still returns true but reports the open error, with
    // its two parts joined by CR.
    ASSERT_TRUE(holder.open(line.slave(), {}));
    EXPECT_TRUE(call("#p 0711-123 45 67"));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"TCOMPORT : cannot open " + line.slave() +
                                                      "\rDevice or resource busy"});
    EXPECT_FALSE(modem.lineOpen());
}

class PortList : public Dialing {
protected:
    // Swaps the device search for a fixed list, clears earlier UI output, probes and returns the
    // ports kept.
    std::vector<std::string> probe(std::vector<std::string> candidates) {
        modem.setCandidates([candidates] { return candidates; });
        ui.clear();
        modem.com_refresh();
        return modem.ports().ports;
    }
};

TEST_F(PortList, refresh_keeps_the_devices_that_open_and_the_chosen_one) {
    PtyPair other, held;
    TermiosSerialPort holder;
    ASSERT_TRUE(holder.open(held.slave(), {}));
    const auto found =
        probe({other.slave(), "/nonexistent/ttyUSB0", held.slave(), line.slave(), "/dev/null"});
    EXPECT_EQ(found, (std::vector<std::string>{other.slave(), line.slave()}));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"2 COM-address found"});
    // line.slave() was index 1 before and is index 1 in the new list, so the choice follows the
    // device.
    EXPECT_EQ(modem.ports().comPos, 1);  // still the same device
    EXPECT_EQ(settings.comPos, 1);
    EXPECT_EQ(portsChanged, 1);
    IniFile disk;
    ASSERT_TRUE(disk.load(dir.file("quIb.ini")));
    // The probed list and the choice are written back to the settings file, read here through a
    // fresh IniFile.
    EXPECT_EQ(disk.sectionKeys("COM"), found);
    EXPECT_EQ(disk.readInteger("StartUp", "comPos", -9), 1);
}

TEST_F(PortList, refresh_without_ports_keeps_the_list) {
    const auto before = modem.ports().ports;
    // With nothing found, the two earlier entries stay and the port-change hook does not fire.
    EXPECT_EQ(probe({"/nonexistent/ttyS0"}), before);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"0 COM-address found"});
    EXPECT_EQ(portsChanged, 0);
}

TEST_F(PortList, keeps_at_most_ten_but_counts_all) {
    std::vector<std::unique_ptr<PtyPair>> pairs;
    std::vector<std::string> names;
    // Twelve ptys that all open: only the first ten are kept, but the message counts twelve.
    for (int i = 0; i < 12; ++i) {
        pairs.push_back(std::make_unique<PtyPair>());
        names.push_back(pairs.back()->slave());
    }
    const auto found = probe(names);
    EXPECT_EQ(found, std::vector<std::string>(names.begin(), names.begin() + 10));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"12 COM-address found"});
    // line.slave() is not among the candidates, so the choice falls to -1.
    EXPECT_EQ(modem.ports().comPos, -1);  // the chosen device is gone
}

TEST_F(PortList, choosing_an_entry_saves_it_and_sounds) {
    // A valid index goes into the port list, the settings and the file on disk, and a sound plays.
    modem.com_choose(0);
    EXPECT_EQ(modem.ports().comPos, 0);
    EXPECT_EQ(settings.comPos, 0);
    EXPECT_EQ(ui.events().back().kind, HeadlessUi::Event::Sound);
    IniFile disk;
    ASSERT_TRUE(disk.load(dir.file("quIb.ini")));
    EXPECT_EQ(disk.readInteger("StartUp", "comPos", -9), 0);
    ui.clear();
    modem.com_choose(-1);  // "- nil -"
    // With two entries, both -1 and 2 are out of range, so comPos stays 0 and no UI event occurs.
    modem.com_choose(2);   // no such entry
    EXPECT_EQ(modem.ports().comPos, 0);
    EXPECT_TRUE(ui.events().empty());
}

TEST(SerialCandidates, are_the_serial_kinds_in_number_order) {
    TempDir dir;
    // Plain files are enough to be listed. Kept are ttyS, ttyUSB and ttyACM with a number; tty0, a
    // bare ttyS, ttySx and console are dropped.
    for (const char* name : {"ttyS10", "ttyS2", "ttyUSB0", "ttyACM1", "tty0", "ttyS", "ttySx",
                             "console", "ttyUSB11", "ttyUSB3"})
        writeFile(dir.file(name), "");
    std::vector<std::string> expected;
    // Grouped by kind in the order S, USB, ACM and sorted by number within each kind, so ttyS2
    // comes before ttyS10 and ttyUSB3 before ttyUSB11.
    for (const char* name : {"ttyS2", "ttyS10", "ttyUSB0", "ttyUSB3", "ttyUSB11", "ttyACM1"})
        expected.push_back(dir.file(name));
    EXPECT_EQ(serialPortCandidates(dir.path()), expected);
    // A folder that does not exist gives an empty list.
    EXPECT_TRUE(serialPortCandidates(dir.file("missing")).empty());
}

}  // namespace
}  // namespace quib::test
