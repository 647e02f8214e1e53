// How an export gives up: the message goes to the error sink, the file that
// caused it into the report (the command-line exporter prints both).
#pragma once

#include <string_view>

#include "export/exports.h"

namespace bf {

bool exportFailed(ExportReport* report, std::string_view file, std::string_view message);
void noteWritten(ExportReport* report, std::string_view file);

}  // namespace bf
