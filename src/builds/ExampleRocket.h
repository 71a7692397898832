#pragma once
#include "src/translations/TranslationVariable.h"

#include <string>

namespace Tavo {

// A ready design the build menu offers: its button text and the whole blueprint as JSON text.
struct ExampleRocket {
    TranslationVariable rocketName;
    std::string json;
};

}  // namespace Tavo
