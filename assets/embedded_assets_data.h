// The generated half of the embedded art: the generator writes its definition
// (embedded_assets_data.cpp in the build folder) with the BMP bytes.
#pragma once
#include <span>

#include "embedded_assets.h"

namespace bf {

std::span<const EmbeddedResource> generatedResources();

}  // namespace bf
