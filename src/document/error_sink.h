// The one road by which loaders, savers and exporters tell the user that
// something failed. The editor installs a message box titled "エラー"; the
// command-line exporter a line on standard error. Until a sink is installed
// the texts are dropped, so a library user never sees output it did not ask for.
#pragma once
#include <string_view>

namespace bf {

using ErrorSink = void (*)(std::string_view text);

void showError(std::string_view text);
// Installs the sink; null drops every text again.
void setErrorSink(ErrorSink sink);
ErrorSink errorSink();

}  // namespace bf
