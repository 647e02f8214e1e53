// The one road by which loaders, savers and exporters tell the user that
// something failed. The editor installs a message box titled "エラー" that
// names the file on a line before the message; the command-line exporter a
// line on standard error with the file it was working on. Until a sink is
// installed the texts are dropped, so a library user never sees output it did
// not ask for.
#pragma once
#include <string_view>

namespace bf {

// `file` is the file the failure concerns, empty when it concerns none.
using ErrorSink = void (*)(std::string_view file, std::string_view text);

// The texts are catalogue keys (marked N_ where they are defined): the sinks
// receive them translated.
// A failure that concerns no file (a refused setting).
void showError(std::string_view text);
// A failure of a load, a save or an export: the file and the message apart, so
// that each sink names the file its own way.
void showFileError(std::string_view file, std::string_view text);
// Installs the sink; null drops every text again.
void setErrorSink(ErrorSink sink);
ErrorSink errorSink();

}  // namespace bf
