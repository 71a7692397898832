#pragma once

namespace Tavo {

class TranslationField;

// The translated word for a switch state ("On" / "Off"), for messages such as "Engine %state{0}%".
const TranslationField& OnOffText(bool on);

}  // namespace Tavo
