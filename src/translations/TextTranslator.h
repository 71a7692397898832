#pragma once
#include "src/translations/TranslationVariable.h"

#include "engine/core/Behaviour.h"

namespace Tavo {

// Keeps the text of a label in the current language: shows the entry named by `Selector` from the time
// it starts, and again whenever the language changes.
class TextTranslator : public engine::Behaviour {
public:
    TranslationVariable Selector;

    // Sets the text on this object's label and on the first label at or below it (inactive ones too),
    // laying them out at once, and on the first world-space text there.
    void Refresh();

protected:
    void OnStart() override;
    void OnDestroy() override;
};

}  // namespace Tavo
