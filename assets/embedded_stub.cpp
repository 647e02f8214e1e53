/*
 * Defines an empty resource list, so every findEmbeddedResource call here returns nullptr,
 * whatever the id or kind.
 */
#include "embedded_assets.h"

namespace bf {

std::span<const EmbeddedResource> embeddedResources() { return {}; }

const EmbeddedResource* findEmbeddedResource(int id, bool isCursor) {
    for (const EmbeddedResource& r : embeddedResources())
        if (r.id == id && r.isCursor == isCursor) return &r;
    return nullptr;
}

}  // namespace bf
