// The editor's error sink: every failure the loaders, savers and exporters
// report becomes a modal message box titled "エラー" with a warning icon. A
// failure that concerns a file names it on the line before the message, as the
// Open dialog's missing-file message does.
#pragma once
#include <string_view>

#include "platform/messages.h"


namespace bf {

inline constexpr const char* kErrorTitle = N_("エラー");

void messageBoxErrorSink(std::string_view file, std::string_view text);
// Installs messageBoxErrorSink through the documents' error sink.
void installMessageBoxErrorSink();

}  // namespace bf
