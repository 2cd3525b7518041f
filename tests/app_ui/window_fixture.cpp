#include "app_ui/window_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <cstdlib>
#include <filesystem>

#include "store/store.h"
#include "support/test_ui.h"

namespace quib::test {

std::string homeStore(const TempDir& home, const std::string& name,
                      const std::function<void(Store&)>& fill) {
    setenv("HOME", home.path().c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    std::filesystem::create_directories(home.file("Documents/quIb - db-files"));
    const std::string path = home.file("Documents/quIb - db-files/" + name);
    TestUi ui;
    Store store(ui);
    EXPECT_TRUE(store.DB_open(path));
    fill(store);
    store.settingsRows().selected = 1;
    store.DB_close();
    return path;
}

BoxAnswerer::BoxAnswerer() {
    m_timer.setInterval(20);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            texts.push_back(box->text().toStdString());
            box->done(box->defaultButton() ? box->standardButton(box->defaultButton())
                                           : QMessageBox::Ok);
        }
    });
    m_timer.start();
}

}  // namespace quib::test
