#pragma once
#include <QLocalServer>
#include <memory>

#include "platform/instances.h"

namespace quib::ui {

// Running instances of this user find each other through a local socket per instance,
// named after the lower-cased window title, and send each other the message number.
class QtInstances : public Instances {
public:
    void announce(const std::string& title, Receiver receiver) override;
    void withdraw(const std::string& title) override;
    bool send(const std::string& title, int message) override;

    static QString socketName(const std::string& title);
    // How many instances of this user answer now (their sockets, a crashed one's left over
    // included): a count that grows tells that a started instance shows its window.
    static int runningCount();

private:
    std::unique_ptr<QLocalServer> m_server;
    std::string m_title;
    Receiver m_receiver;
};

}  // namespace quib::ui
