#pragma once
#include <vector>

namespace Tavo {

class InputKey;
namespace Variables {
class Float_Local;
}

// Two sets of keys that drive one value: +1 while a positive key is held, -1 for a negative one, 0 for
// both or none.
struct KeyAxis {
    std::vector<InputKey*> negativeKeys;
    std::vector<InputKey*> positiveKeys;
    Variables::Float_Local* output = nullptr;

    void Update() const;
};

}  // namespace Tavo
