#pragma once

namespace Tavo {

// Registers the translation types that templates use with the field registry: `TranslationVariable`
// (its key and plain-text flag), `TextTranslator` (its `Selector`) and `FontTranslator`. Call once at
// start-up, before any template naming them is read; later calls do nothing.
class TranslationFields {
public:
    static void Register();
};

}  // namespace Tavo
