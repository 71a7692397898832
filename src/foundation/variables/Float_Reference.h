#pragma once
#include "src/foundation/variables/Double_Reference.h"

namespace Tavo::Variables {

// A number variable seen as a 32-bit float: reads round the 64-bit value to the nearest float, writes
// widen exactly. Held as a Double_Reference it reads and writes the 64-bit value.
class Float_Reference : public Double_Reference {
public:
    Float_Reference() = default;
    explicit Float_Reference(std::string name) : Double_Reference(std::move(name)) {}

    float Value() const { return static_cast<float>(Double_Reference::Value()); }
    void SetValue(float v) { Double_Reference::SetValue(static_cast<double>(v)); }
};

}  // namespace Tavo::Variables
