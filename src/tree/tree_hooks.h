#pragma once
#include <string>

namespace quib {

// One new item, for the edit recorder.
struct NewItem {
    int ix = 0;
    int px = 0;
    int previousSibling = 0;  // 0 when it is the first child
    std::string typedText;    // type chars (with the degree sign for a link) + text
};

// What loading and registering nodes must reach above the tree: the main window's edited
// flag, the value-account index and the edit recorder. Every method does nothing by default.
class TreeHooks {
public:
    virtual ~TreeHooks() = default;
    virtual void setEdited() {}
    // The value-account index: is this account name taken, and a new account's name.
    virtual bool accountNameExists(const std::string& /*text*/) { return false; }
    virtual void accountNameAdded(const std::string& /*text*/, int /*sx*/) {}
    // Record a NEW entry, or note a replayed step during undo or redo.
    virtual void itemCreated(const NewItem& /*item*/) {}
    // Busy cursor while a level or a chain of ancestors loads.
    virtual void setBusy(bool /*busy*/) {}
};

}  // namespace quib
