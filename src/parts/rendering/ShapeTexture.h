#pragma once
#include <string>

namespace Tavo {

// A shape texture that shades a part's outline, a data record found by its asset name. Holds only its name
// until part rendering reads the images.
class ShapeTexture {
public:
    std::string name;
};

}  // namespace Tavo
