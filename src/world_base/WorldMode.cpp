/*
 * Gives a mode its display name from the current translation, looked up anew at each call, so the
 * text is not stored with the world.
 */
#include "src/world_base/WorldMode.h"

#include "src/translations/TranslationState.h"

namespace Tavo {

std::string WorldMode::GetModeName() const {
    Tavo_Translation& texts = TranslationState::current();
    switch (mode) {
        case Mode::Sandbox:
            return texts.Mode_Sandbox();
        case Mode::Career:
            return texts.Mode_Career();
        case Mode::Challenge:
            return texts.Mode_Challenge();
    }
    return "";
}

}  // namespace Tavo
