#pragma once
#include "engine/core/Behaviour.h"

namespace Tavo {

// Gives a label the font its language asks for: the current translation's `Font` entry names one of the
// language manager's fonts. Refreshed when it starts and whenever the language changes.
class FontTranslator : public engine::Behaviour {
public:
    // The font goes to this object's label, else to the first active label below it, else to the first
    // active world-space text below it. Nothing changes when no font has the wanted name.
    void RefreshFont();

protected:
    void OnStart() override;
    void OnDestroy() override;
};

}  // namespace Tavo
