// A view refresh that several screens take part in. The lower layers may not
// call the screens, so they call through a HookList that each screen adds its
// entry to once, when the program is wired; the entries run in the order they
// were added, and each screen decides by itself whether it is showing.
#pragma once

namespace bf {

template <typename... Args>
struct HookList {
    using Function = void (*)(Args...);
    static constexpr int kEntries = 4;   // one per screen and a spare

    Function entries[kEntries] = {};

    // False when the list is full; adding the same function twice keeps one.
    bool add(Function function) {
        for (Function& entry : entries) {
            if (entry == function) return true;
            if (entry == nullptr) {
                entry = function;
                return true;
            }
        }
        return false;
    }
    void operator()(Args... args) const {
        for (Function entry : entries) {
            if (entry) entry(args...);
        }
    }
    bool empty() const { return entries[0] == nullptr; }
};

}  // namespace bf
