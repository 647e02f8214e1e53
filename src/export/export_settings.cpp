// The settings of the text exports as SystemConfig holds them now.
#include "export/exports.h"

#include <cstring>

namespace bf {

namespace {

// Copies the slot up to its first NUL, or all kPathSize characters when it has none, so a slot
// filled to the end is still read within its bounds; an unset slot becomes the empty text
// ExportSettings treats as not set.
std::string slotText(const char (&slot)[kPathSize]) { return std::string(slot, strnlen(slot, kPathSize)); }

}  // namespace

ExportSettings exportSettingsFromSystem() {
    const SystemConfig& config = systemConfig();
    ExportSettings settings;
    settings.converter = config.converter;
    settings.fullCharSize = config.fullCharSize;
    settings.fullCellSize = config.fullCellSize;
    settings.fullCharFile = slotText(config.fullCharFile);
    settings.partCharFile = slotText(config.partCharFile);
    settings.fullCellFile = slotText(config.fullCellFile);
    settings.partCellFile = slotText(config.partCellFile);
    return settings;
}

}  // namespace bf
