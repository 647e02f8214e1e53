// Failure and success notes shared by the exports.
#include "export/export_failure.h"

#include "document/error_sink.h"

namespace bf {

bool exportFailed(ExportReport* report, std::string_view file, std::string_view message) {
    if (report) report->failedFile = std::string(file);
    showFileError(file, message);
    return false;
}

void noteWritten(ExportReport* report, std::string_view file) {
    if (report && report->writtenCount < 2) report->written[report->writtenCount++] = std::string(file);
}

}  // namespace bf
