/*
 * Offers the textures that the selected parts have for one channel and repaints those parts on a
 * tap. A change of expanded runs DrawSkinButtons, which collects the textures and hands them to
 * pooled buttons. A tap goes to OnSkinButtonClick, which may call ApplyTexture and then toggles
 * the menu, leading to the next draw. The selection is read afresh for drawing and for applying,
 * so no list of parts is kept between them.
 */
#include "src/builds/SkinMenu.h"

#include "src/builds/BuildGrid.h"
#include "src/builds/BuildSceneManager.h"
#include "src/builds/SkinButton.h"
#include "src/builds/UndoManager.h"
#include "src/parts/PartGridUtility.h"
#include "src/parts/rendering/SkinModule.h"
#include "src/ui/widgets/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/core/templates/CloneObject.h"

#include <algorithm>

namespace Tavo {

namespace {

std::vector<Part*> SelectedParts() {
    const BuildManager* manager = BuildManager::main.Get();
    const BuildGrid* grid = manager ? manager->buildGrid.Get() : nullptr;
    return grid ? grid->GetSelectedParts() : std::vector<Part*>{};
}

bool Contains(const std::vector<const PartTexture*>& list, const PartTexture* texture) {
    return std::find(list.begin(), list.end(), texture) != list.end();
}

void SetShown(engine::Component& item, bool shown) {
    if (item.sceneObject()->activeSelf() != shown) item.sceneObject()->SetActive(shown);
}

}  // namespace

void SkinMenu::OnCreate() {
    Subscribe();
}

void SkinMenu::OnDestroy() {
    if (subscribed_) expanded -= engine::Handler<>::Bind(this, &SkinMenu::DrawSkinButtons);
}

// Called from OnCreate and from the draw, so either may come first; the flag keeps the handler
// from being added twice, which would draw twice for one change.
void SkinMenu::Subscribe() {
    if (subscribed_) return;
    subscribed_ = true;
    expanded += engine::Handler<>::Bind(this, &SkinMenu::DrawSkinButtons);
}

// The first call builds the pool from two functions: one clones the template under this menu, the
// other hides a button. Without a template the first returns an empty reference, which the draw
// skips.
ObjectPool<engine::Ref<SkinButton>>& SkinMenu::Pool() {
    if (!pool_) {
        pool_.emplace(
            [this]() -> engine::Ref<SkinButton> {
                SkinButton* original = buttonTemplate.Get();
                if (!original) return {};
                SkinButton* copy = engine::CloneObject(*original, transform());
                if (Button* button = copy->button.Get()) {
                    engine::Ref<SkinButton> clicked = copy;
                    // The handler is bound once per clone, but a pooled clone shows different
                    // textures over time. It therefore asks the button for its texture at the
                    // moment of the click instead of capturing one here.
                    button->onClick +=
                        engine::Handler<>::Owned(*this, engine::HandlerKey(copy), [this, clicked] {
                            if (const SkinButton* source = clicked.Get())
                                OnSkinButtonClick(source->texture());
                        });
                }
                return copy;
            },
            [](engine::Ref<SkinButton>& button) {
                if (SkinButton* shown = button.Get()) SetShown(*shown, false);
            });
    }
    return *pool_;
}

std::vector<const PartTexture*> SkinMenu::CollectTextures(const std::vector<SkinModule*>& modules,
                                                          int channel) {
    std::vector<const PartTexture*> textures;
    if (modules.empty()) return textures;
    // The current texture goes first because a collapsed menu shows just the first entry. With
    // options {A, B} and {B, C} and C current on the last module, the result is C, A, B.
    if (const PartTexture* current = modules.back()->GetTexture(channel)) textures.push_back(current);
    for (const SkinModule* module : modules)
        for (const PartTexture* option : module->GetTextureOptions(channel))
            if (option && !Contains(textures, option)) textures.push_back(option);
    return textures;
}

void SkinMenu::DrawSkinButtons() {
    // Showing or hiding the menu can come back here; the outer draw finishes the job.
    if (drawing_) return;
    drawing_ = true;
    Subscribe();
    const std::vector<const PartTexture*> textures =
        CollectTextures(PartGridUtility::GetModulesOfParts<SkinModule>(SelectedParts()), channel);
    // A single texture leaves nothing to choose. The flag must be cleared on this way out too, or
    // every later draw would return at once.
    if (textures.size() <= 1) {
        SetShown(*this, false);
        drawing_ = false;
        return;
    }
    SetShown(*this, true);
    ObjectPool<engine::Ref<SkinButton>>& pool = Pool();
    pool.ResetAll();
    const std::size_t count = expanded.Value() ? textures.size() : 1;
    for (std::size_t i = 0; i < count; ++i) {
        SkinButton* button = pool.Get().Get();
        if (!button) continue;
        SetShown(*button, true);
        button->SetTexture(textures[i]);
    }
    drawing_ = false;
}

std::vector<SkinButton*> SkinMenu::ShownButtons() const {
    std::vector<SkinButton*> shown;
    if (!pool_) return shown;
    const auto& items = pool_->Items();
    for (int i = 0; i < pool_->UsedCount(); ++i)
        if (SkinButton* button = items[static_cast<std::size_t>(i)].Get()) shown.push_back(button);
    return shown;
}

// The texture is applied before the toggle, so that the redraw which follows collects the textures
// with the new one in place.
void SkinMenu::OnSkinButtonClick(const PartTexture* texture) {
    if (expanded.Value()) ApplyTexture(texture);
    ToggleExpanded();
}

void SkinMenu::SetOnParts(const std::vector<Part*>& parts, const PartTexture* texture) const {
    // A module that does not offer the texture keeps its own, so a mixed selection may be
    // repainted in part.
    for (SkinModule* module : PartGridUtility::GetModulesOfParts<SkinModule>(parts))
        if (Contains(module->GetTextureOptions(channel), texture)) module->SetTexture(channel, texture);
}

void SkinMenu::ApplyTexture(const PartTexture* texture) {
    const std::vector<Part*> parts = SelectedParts();
    UndoManager* undo = UndoManager::main.Get();
    // The change is passed as a function because the undo manager has to save the parts before
    // they are repainted. Without a manager it simply runs unrecorded.
    const auto apply = [&](const std::vector<Part*>& targets, bool newStep) {
        const auto change = [&] { SetOnParts(targets, texture); };
        if (undo)
            undo->RecordStatChangeStep(targets, change, newStep);
        else
            change();
    };
    apply(parts, true);
    const BuildSceneManager* manager = BuildSceneManager::main.Get();
    const BuildManager* build = BuildManager::main.Get();
    const BuildGrid* grid = build ? build->buildGrid.Get() : nullptr;
    // Each mirror part once, and none of the selection, so nothing is recorded twice in the step.
    if (manager && manager->symmetryMode && grid) {
        const std::vector<Part*> mirrors = grid->GetDistinctMirrorParts(parts);
        // Passing false adds the mirrors to the step just opened for the selection, so one undo
        // takes back both.
        if (!mirrors.empty()) apply(mirrors, false);
    }
}

}  // namespace Tavo
