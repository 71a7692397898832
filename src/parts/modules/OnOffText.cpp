/*
 * Picks the word for a switch state from the translation current at the call.
 */
#include "src/parts/modules/OnOffText.h"

#include "src/translations/TranslationState.h"

namespace Tavo {

const TranslationField& OnOffText(bool on) {
    Tavo_Translation& text = TranslationState::current();
    return on ? text.State_On() : text.State_Off();
}

}  // namespace Tavo
