#pragma once
#include "Image.h"

#include <functional>
#include <map>
#include <string>

namespace texgen {

// The pictures of the texture packs the mods tests install ("Test Packs/Pack_Paint"): flat, strong colours,
// so a test can tell a pack's paint on a part from the built-in ones.
std::map<std::string, std::function<Image()>> TestPackTextureRecipes();

}  // namespace texgen
