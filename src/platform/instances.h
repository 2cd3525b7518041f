#pragma once
#include <functional>
#include <map>
#include <string>

namespace quib {

// Application messages that running instances send each other.
inline constexpr int kMessageRestoreAndShow = 1055;
inline constexpr int kMessageStartSearch = 1052;
inline constexpr int kMessagePadWindow = 1027;

// Running instances find each other by their window titles (compared without regard to
// case) and send each other application messages.
class Instances {
public:
    using Receiver = std::function<void(int message)>;
    virtual ~Instances() = default;
    // This instance now answers to `title`; messages sent to it reach `receiver`.
    virtual void announce(const std::string& title, Receiver receiver) = 0;
    // This instance no longer answers to `title`.
    virtual void withdraw(const std::string& title) = 0;
    // Sends `message` to the instance whose title is `title`; false when there is none.
    virtual bool send(const std::string& title, int message) = 0;
};

// Instances inside one process, for tests and quib-cli: several cores sharing one object
// see each other.
class LocalInstances : public Instances {
public:
    void announce(const std::string& title, Receiver receiver) override;
    void withdraw(const std::string& title) override;
    bool send(const std::string& title, int message) override;

private:
    std::map<std::string, Receiver> m_byTitle;  // lower-case titles
};

}  // namespace quib
