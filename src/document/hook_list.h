// A view refresh that several screens take part in. The lower layers may not
// call the screens, so they call through a HookList that each screen adds its
// entry to once, when the program is wired; the entries run in the order they
// were added, and each screen decides by itself whether it is showing.
//
// The lists are fixed tables. Wiring more entries than a list holds is a
// fault of the program, not of the user's files: it stops the start at once
// with a line on standard error, so an entry can never be dropped unseen.
#pragma once

namespace bf {

// Says which list overflowed and ends the program.
[[noreturn]] void failWiring(const char* what);

template <typename... Args>
struct HookList {
    using Function = void (*)(Args...);
    static constexpr int kEntries = 8;

    Function entries[kEntries] = {};

    // Adding the same function twice keeps one; a full list ends the program.
    void add(Function function) {
        for (Function& entry : entries) {
            if (entry == function) return;
            if (entry == nullptr) {
                entry = function;
                return;
            }
        }
        failWiring("a hook list is full");
    }
    void operator()(Args... args) const {
        for (Function entry : entries) {
            if (entry) entry(args...);
        }
    }
    bool empty() const { return entries[0] == nullptr; }
    int size() const {
        int n = 0;
        while (n < kEntries && entries[n]) ++n;
        return n;
    }
};

}  // namespace bf
