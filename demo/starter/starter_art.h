// The placeholder art of a new game project: the demo town's chars and
// palettes (full bank chars/field.sch, part bank chars/town.sch, each with its
// .scl) and the full bank of cells built from them (cells/field.cel),
// embedded at build time from the generated demo project.
#pragma once
#include <span>

#include "document/new_project.h"

namespace bf {

std::span<const StarterFile> starterArt();

}  // namespace bf
