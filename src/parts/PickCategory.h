#pragma once
#include "src/translations/TranslationVariable.h"

namespace Tavo {

// One heading of the part picker. Categories are data records ("*.record.json"); part variants point to
// them by asset name through their pick tags.
class PickCategory {
public:
    TranslationVariable displayName;
};

}  // namespace Tavo
