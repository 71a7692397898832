#pragma once
#include "Image.h"

#include <functional>
#include <map>
#include <string>

namespace texgen {

// The part textures by resource path ("Part Textures/Color/Paint_White"): colour layers (paint and decals,
// light so the parts' tints show), shape layers (relief lit from the left, grey around mid-level) and
// shadow layers (dark towards the edges, clear elsewhere), plus the three layers of flat parts.
std::map<std::string, std::function<Image()>> PartTextureRecipes();

}  // namespace texgen
