#pragma once

#include <functional>
#include <map>

// The window's commands by control id: buttons, keys and menus all run a command through here,
// so each id has exactly one handler.
class CCommandTable {
public:
    using Handler = std::function<void()>;

    // A second handler for the same id replaces the first.
    void Add(int id, Handler handler) { handlers_[id] = std::move(handler); }
    // Runs the handler of id; false when the id has none.
    bool Run(int id) const
    {
        const auto found = handlers_.find(id);
        if (found == handlers_.end())
            return false;
        found->second();
        return true;
    }

private:
    std::map<int, Handler> handlers_;
};
