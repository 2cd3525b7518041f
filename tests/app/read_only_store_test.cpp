// A store on a read-only mount: shown, marked as read-only, and every change refused with one
// clear message. The mount lives in a private mount namespace of a child process, so the
// test changes nothing on the machine; where namespaces are not allowed it is skipped.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "app/txp1.h"
#include "platform/headless_platform.h"
#include "store/store.h"
#include "store/store_fixture.h"
#include "support/temp_dir.h"
#include "tree/tree.h"
#include "util/version.h"

namespace quib {
namespace {

constexpr int kSkip = 77;

struct TitleView : MainWindowView {
    void setTitle(const std::string& t) override { title = t; }
    void showStatus(const std::string& t) override { status = t; }
    std::string title, status;
};

// Runs in the child; what failed goes to `report`, the exit code says whether anything did.
int checkReadOnlyStore(const std::string& mount, const std::string& home,
                       const std::string& report) {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE,
                                               nullptr) != 0 ||
        ::mount("tmpfs", mount.c_str(), "tmpfs", 0, "size=4m") != 0)
        return kSkip;
    const std::string path = mount + "/notes.quib";
    {
        HeadlessUi ui;
        Store store(ui);
        if (!store.DB_open(path)) return 2;
        int root = test::addItemTo(store, 0, 91, "Root");
        test::addItemTo(store, root, 5, "alpha");
        store.DB_close();
    }
    if (::mount(nullptr, mount.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
        return kSkip;
    std::ofstream out(report);
    HeadlessUi ui;
    RecordingShell shell;
    SettableClock clock;
    LocalInstances instances;
    shell.useHome(home);
    TitleView view;
    Txp1 core(Platform{ui, shell, clock, instances});
    core.setView(&view);
    int failures = 0;
    auto expect = [&](bool ok, const char* what) {
        if (!ok) {
            out << what << "\n";
            ++failures;
        }
    };
    expect(core.start(path) == StartResult::Run, "start");
    expect(core.session().store().isWriteProtected(), "write protected");
    expect(view.title == std::string(kTitlePrefix) + path + "  [read-only]", "title");
    expect(view.status == "   read-only: " + path, "status");
    TreeNode* root = core.session().tree().top(0);
    expect(root && root->childCount() == 1 && root->child(0)->text() == "alpha", "tree shown");
    ui.clear();
    core.session().tree().select(root->child(0));
    core.session().editor().node_new("new one", false, false);
    core.session().editor().node_new("another", false, false);
    expect(ui.messages() == std::vector<std::string>{Store::protectedText(path)},
           "one message");
    expect(ui.events().size() == 2 && ui.events()[1].kind == HeadlessUi::Event::Sound,
           "then a beep");
    // The refused change rolled the store back and listed it again: the old nodes are gone.
    root = core.session().tree().top(0);
    expect(root && root->childCount() == 1, "no ghost row");
    core.close();
    return failures == 0 ? 0 : 1;
}

TEST(ReadOnlyStore, is_shown_marked_read_only_and_refuses_changes_with_one_message) {
    test::TempDir dir;
    const std::string mount = dir.file("mount");
    ::mkdir(mount.c_str(), 0755);
    const std::string report = dir.file("report.txt");
    pid_t child = ::fork();
    if (child == 0) ::_exit(checkReadOnlyStore(mount, dir.file("home"), report));
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the child crashed";
    if (WEXITSTATUS(status) == kSkip) GTEST_SKIP() << "no private mount namespace here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << test::readFile(report);
}

}  // namespace
}  // namespace quib
