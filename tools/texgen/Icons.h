#pragma once
#include "Image.h"

#include <functional>
#include <map>
#include <string>

namespace texgen {

// The interface pictures by resource path ("Icons/Buttons/save"): white shapes on a clear background.
std::map<std::string, std::function<Image()>> IconRecipes();

}  // namespace texgen
