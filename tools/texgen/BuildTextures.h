#pragma once
#include "Image.h"

#include <functional>
#include <map>
#include <string>

namespace texgen {

// The build area's pictures by resource path ("Build/Build_Grid"): the grid tile of one world unit with
// a line at every half unit, the newer grid tile, the centre line and the plain border shade.
std::map<std::string, std::function<Image()>> BuildTextureRecipes();

}  // namespace texgen
