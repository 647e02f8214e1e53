// The view settings both screens share.
#include "screens/screen_kit/shared_view.h"

namespace bf {
namespace {
std::uint8_t gLayerMode = kLayerModeAll;
}  // namespace

std::uint8_t& layerMode() { return gLayerMode; }
void resetSharedView() { gLayerMode = kLayerModeAll; }

}  // namespace bf
