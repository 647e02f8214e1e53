/*
 * Holds the installed sink in one file-local pointer and hands it each text translated by tr;
 * without a sink, texts are dropped.
 */
#include "document/error_sink.h"

#include "platform/messages.h"

namespace bf {

namespace {
ErrorSink gSink = nullptr;
}

// An empty file name marks a failure concerning no file.
void showError(std::string_view text) { showFileError({}, text); }

void showFileError(std::string_view file, std::string_view text)
{
    if (gSink != nullptr) gSink(file, tr(text));
}

void setErrorSink(ErrorSink sink) { gSink = sink; }

ErrorSink errorSink() { return gSink; }

}  // namespace bf
