// The two small rules both programs read their command lines by: an option is
// "--name" or "--name=value", and its value is after the "=" or the next
// argument.
#pragma once
#include <string>
#include <string_view>

#include "platform/messages.h"

namespace bf {

inline bool matchesOption(std::string_view arg, std::string_view name) {
    return arg == name || (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=');
}

// The value of the option `name` that `arg` (argv[i]) starts; the next
// argument is taken (and i moved on) when `arg` holds no "=". False, with
// `error` set, when there is none.
inline bool optionValue(std::string_view arg, std::string_view name, int argc, char** argv, int& i,
                        std::string& value, std::string& error) {
    if (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=') {
        value = std::string(arg.substr(name.size() + 1));
        return true;
    }
    if (i + 1 >= argc) {
        error = formatText(tr("%s には値を指定して下さい"), std::string(name).c_str());
        return false;
    }
    value = argv[++i];
    return true;
}

}  // namespace bf
