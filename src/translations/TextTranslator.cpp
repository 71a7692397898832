/*
 * Looks up the selected entry and writes its text into the labels and world-space text of an
 * object. OnStart binds Refresh to the language change event and OnDestroy takes the same binding
 * away.
 */
#include "src/translations/TextTranslator.h"
#include "src/translations/TranslationState.h"

#include "engine/core/Handler.h"
#include "engine/render/text/TextRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UI.h"

#include <string>

namespace Tavo {

namespace {

void SetLabelText(engine::TextLabel* label, const std::string& text) {
    label->SetText(text);
    if (engine::RectTransform* rect = label->rectTransform()) {
        engine::UI::MarkLayoutForRebuild(rect);
        rect->Sync();
    }
}

}  // namespace

void TextTranslator::OnStart() {
    TranslationState::onChange() += engine::Handler<>::Bind(this, &TextTranslator::Refresh);
}

// Must name the same object and method as OnStart for the handler to be found; one left behind
// would point at a destroyed object.
void TextTranslator::OnDestroy() {
    TranslationState::onChange() -= engine::Handler<>::Bind(this, &TextTranslator::Refresh);
}

void TextTranslator::Refresh() {
    // A selector without a field blanks the texts.
    const TranslationField* field = Selector.Field();
    const std::string text = field ? field->ToText() : std::string();

    engine::TextLabel* own = GetComponent<engine::TextLabel>();
    if (own) SetLabelText(own, text);
    const std::vector<engine::TextLabel*> below = GetComponentsInChildren<engine::TextLabel>(true);
    // The search can return this object's own label first, which is already set.
    if (!below.empty() && below.front() != own) SetLabelText(below.front(), text);

    const std::vector<engine::TextRenderer*> meshes = GetComponentsInChildren<engine::TextRenderer>(true);
    if (!meshes.empty()) meshes.front()->SetText(text);
}

}  // namespace Tavo
