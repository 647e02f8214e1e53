// Error texts to message boxes, without allocating: the text is copied into a
// fixed buffer to give the platform a terminated string.
#include "shell/error_box.h"

#include <cstring>

#include "document/error_sink.h"
#include "platform/platform.h"

namespace bf {

void messageBoxErrorSink(std::string_view text) {
    char buffer[1024];
    std::size_t n = text.size() < sizeof buffer - 1 ? text.size() : sizeof buffer - 1;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    platform().messageBox(kErrorTitle, buffer, MessageKind::Warning);
}

void installMessageBoxErrorSink() { setErrorSink(messageBoxErrorSink); }

}  // namespace bf
