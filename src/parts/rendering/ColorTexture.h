#pragma once
#include <string>

namespace Tavo {

// A colour texture parts can be painted with, a data record found by its asset name. Holds only its name
// until part rendering reads the images.
class ColorTexture {
public:
    std::string name;
};

}  // namespace Tavo
