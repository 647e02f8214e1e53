// Error texts to message boxes, without allocating: the file name and the text
// are copied into a fixed buffer to give the platform a terminated string.
#include "shell/error_box.h"

#include <cstring>

#include "document/error_sink.h"
#include "platform/messages.h"
#include "platform/platform.h"

namespace bf {

namespace {
// Appends as much of `piece` as fits, keeping room for the terminator.
std::size_t append(char* buffer, std::size_t size, std::size_t at, std::string_view piece) {
    const std::size_t n = piece.size() < size - 1 - at ? piece.size() : size - 1 - at;
    std::memcpy(buffer + at, piece.data(), n);
    return at + n;
}
}  // namespace

void messageBoxErrorSink(std::string_view file, std::string_view text) {
    char buffer[1024];
    std::size_t at = 0;
    if (!file.empty()) {
        at = append(buffer, sizeof buffer, at, file);
        at = append(buffer, sizeof buffer, at, "\n");
    }
    at = append(buffer, sizeof buffer, at, text);
    buffer[at] = '\0';
    platform().messageBox(tr(kErrorTitle), buffer, MessageKind::Warning);
}

void installMessageBoxErrorSink() { setErrorSink(messageBoxErrorSink); }

}  // namespace bf
