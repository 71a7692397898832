/*
 * Looks up the current translation's font by name among the language manager's fonts and hands it
 * to one text component. The handler for language changes is added on start and removed on
 * destroy, so the lookup repeats on a change in between. Without a manager or a matching font the
 * text keeps the font it has.
 */
#include "src/translations/FontTranslator.h"
#include "src/translations/LanguageManager.h"
#include "src/translations/TranslationState.h"

#include "src/app/Base.h"

#include "engine/core/Handler.h"
#include "engine/render/text/Font.h"
#include "engine/render/text/TextRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UI.h"

namespace Tavo {

void FontTranslator::OnStart() {
    TranslationState::onChange() += engine::Handler<>::Bind(this, &FontTranslator::RefreshFont);
}

void FontTranslator::OnDestroy() {
    TranslationState::onChange() -= engine::Handler<>::Bind(this, &FontTranslator::RefreshFont);
}

void FontTranslator::RefreshFont() {
    LanguageManager* manager = Base::language.Get();
    if (!manager) return;
    const std::string wanted = TranslationState::current().Font().ToText();
    std::shared_ptr<engine::Font> font;
    // Null entries are skipped, and the first of several fonts with the same name wins.
    for (const std::shared_ptr<engine::Font>& candidate : manager->fonts) {
        if (candidate && candidate->name() == wanted) {
            font = candidate;
            break;
        }
    }
    if (!font) return;

    engine::TextLabel* label = GetComponent<engine::TextLabel>();
    if (!label) {
        const std::vector<engine::TextLabel*> below = GetComponentsInChildren<engine::TextLabel>(false);
        if (!below.empty()) label = below.front();
    }
    if (label) {
        // The font is already in place, so the layout rebuild is spared.
        if (label->font() == font) return;
        label->SetFont(font);
        if (engine::RectTransform* rect = label->rectTransform()) {
            engine::UI::MarkLayoutForRebuild(rect);
            rect->Sync();
        }
        return;
    }
    // Reached only when no label was found, so one refresh never changes both kinds of text.
    const std::vector<engine::TextRenderer*> meshes = GetComponentsInChildren<engine::TextRenderer>(false);
    if (!meshes.empty()) meshes.front()->SetFont(font);
}

}  // namespace Tavo
