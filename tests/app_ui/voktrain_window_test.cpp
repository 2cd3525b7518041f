// The vocabulary trainer in the running window, offscreen, with real clicks and keys: Ctrl+8
// on a lesson opens it, a wrong click shows the answer, Esc asks before it closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <deque>
#include <map>

#include "app/ui/main_window.h"
#include "app/ui/tree_model.h"
#include "app_ui/window_fixture.h"
#include "store/store.h"
#include "store/store_fixture.h"

namespace quib {
namespace {

// Answers the message boxes with the buttons queued, keeping their texts.
class QueuedAnswers {
public:
    explicit QueuedAnswers(std::deque<QMessageBox::StandardButton> answers)
        : m_answers(std::move(answers)) {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || m_answers.empty()) return;
            texts.push_back(box->text().toStdString());
            box->done(m_answers.front());
            m_answers.pop_front();
        });
        m_timer.start();
    }
    std::vector<std::string> texts;

private:
    std::deque<QMessageBox::StandardButton> m_answers;
    QTimer m_timer;
};

const std::map<QString, QString> kAnswers = {{"red", "rot"}, {"blue", "blau"}, {"green", "gruen"}};

std::string lessonStore(const test::TempDir& home) {
    return test::homeStore(home, "lessons.quib", [](Store& store) {
        const int root = test::addItemTo(store, 0, 91, "Root");
        const int lesson = test::addItemTo(store, root, 5, "words");
        for (const auto& [left, right] : kAnswers)
            test::addItemTo(store, lesson, 5, (left + " == " + right).toStdString());
    });
}

// Clicks the row of `index` in the tree.
void clickRow(QTreeView* tree, const QModelIndex& index) {
    tree->scrollTo(index);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
}

// The row of a choice that is not the answer to the question shown.
int wrongRow(const QListWidget* choices, const QString& question) {
    for (int row = 0; row < choices->count(); ++row)
        if (choices->item(row)->text() != kAnswers.at(question)) return row;
    return -1;
}

struct EscCase {
    QMessageBox::StandardButton answer;
    bool staysOpen;
};

class VokTrainInWindow : public testing::TestWithParam<EscCase> {};

TEST_P(VokTrainInWindow, ctrl_8_opens_a_wrong_click_shows_the_answer_and_esc_asks_first) {
    test::TempDir home;
    std::unique_ptr<ui::MainWindow> window;
    QTreeView* tree = nullptr;
    ui::TreeModel* model = nullptr;
    QModelIndex root;
    ASSERT_TRUE(test::openTreeWindow(lessonStore(home), window, tree, model, root));
    clickRow(tree, model->index(0, 0, root));

    // The dialog runs its own event loop: it is driven from inside it.
    QString title, shown, question;
    bool stillOpen = false;
    std::vector<std::string> asked;
    QTimer::singleShot(100, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        title = dialog->windowTitle();
        auto* choices = dialog->findChild<QListWidget*>("lb_ask");
        question = dialog->findChild<QLabel*>("lbl_ask")->text();
        const int row = wrongRow(choices, question);
        if (row >= 0)
            QTest::mouseClick(choices->viewport(), Qt::LeftButton, {},
                              choices->visualItemRect(choices->item(row)).center());
        shown = dialog->findChild<QLabel*>("lbl_view")->text();
        QueuedAnswers answers({GetParam().answer});
        QTest::keyClick(dialog, Qt::Key_Escape);
        asked = answers.texts;
        stillOpen = dialog->isVisible();
        if (stillOpen) dialog->done(QDialog::Rejected);
    });
    QTest::keyClick(tree, Qt::Key_8, Qt::ControlModifier);

    EXPECT_EQ(title, " quIb  -  vocabTrain");
    ASSERT_TRUE(kAnswers.count(question)) << question.toStdString();
    EXPECT_EQ(shown, "==   " + kAnswers.at(question));
    EXPECT_EQ(asked, std::vector<std::string>{"vokTrain schlie\u00DFen?"});
    EXPECT_EQ(stillOpen, GetParam().staysOpen);
}

INSTANTIATE_TEST_SUITE_P(EscAnswers, VokTrainInWindow,
                         testing::Values(EscCase{QMessageBox::Ok, false},
                                         EscCase{QMessageBox::Cancel, true}));

}  // namespace
}  // namespace quib
