#pragma once
#include <optional>

namespace Tavo {

// A limit that may be switched off; switching it off keeps the last value.
struct OptionalFloat {
    bool enabled = false;
    float value = 0;

    void SetValue(std::optional<float> v) {
        enabled = v.has_value();
        if (v) value = *v;
    }
};

}  // namespace Tavo
