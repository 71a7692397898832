#include "src/world/staging/StageUI.h"

#include "src/world/staging/Stage.h"
#include "src/world/staging/StagingDrawer.h"

#include "src/app/Base.h"
#include "src/app/services/BuildManager.h"
#include "src/parts/OrientationModule.h"
#include "src/parts/Part.h"
#include "src/parts/PartSave.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/rendering/PartIconRenderer.h"
#include "src/ui/widgets/TextAdapter.h"

#include "engine/core/Destroy.h"
#include "engine/core/Handler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace Tavo {

void StageUI::Initialize(std::shared_ptr<Stage> shown) {
    if (engine::Image* icon = iconTemplate.Get()) icon->sceneObject()->SetActive(false);
    stage = std::move(shown);
    if (!stage) return;
    const std::vector<Part*> parts = stage->parts;
    for (std::size_t i = 0; i < parts.size(); ++i) AddIcon(parts[i], static_cast<int>(i));
    stage->onPartInserted += engine::Handler<Part*, int>::Bind(this, &StageUI::AddIcon);
    stage->onPartRemoved += engine::Handler<int>::Bind(this, &StageUI::RemoveIcon);
}

void StageUI::AddIcon(Part* part, int index) {
    engine::Image* templateIcon = iconTemplate.Get();
    engine::RectTransform* holder = iconsHolder.Get();
    if (!part || !templateIcon || !holder) return;
    std::shared_ptr<engine::Texture> texture;
    if (PartIconRenderer* renderer = PartIconRenderer::main.Get()) {
        PartSave save(*part);
        // The template's turn, not the part's own: icons of one part look alike however it was placed.
        save.orientation = Orientation(1.0f, 1.0f, 0.0f);
        if (PartsLoader* loader = Base::partsLoader.Get()) {
            const auto found = loader->parts.find(part->sceneObject()->name());
            if (found != loader->parts.end())
                if (Part* original = found->second.Get())
                    if (OrientationModule* orientation = original->orientation.Get())
                        save.orientation = orientation->orientation.Value().Copy();
        }
        texture = renderer->CreatePartIcon_Staging(save, kIconResolution);
    }
    engine::Image* icon = engine::CloneObject(*templateIcon, holder->transform());
    icon->sceneObject()->SetActive(true);
    engine::Vector2 size{kBlankIconSize, kBlankIconSize};
    if (texture) {
        size = {texture->width() / 2.0f, texture->height() / 2.0f};
        icon->SetSprite(engine::Sprite::Create(std::move(texture)));
    }
    if (engine::RectTransform* rect = engine::RectTransform::Of(*icon->sceneObject()))
        rect->SetSizeDelta(size);
    const int at = std::clamp(index, 0, static_cast<int>(icons.size()));
    icon->transform()->SetSiblingIndex(static_cast<std::size_t>(at) + 1);
    icons.insert(icons.begin() + at, icon);
}

void StageUI::RemoveIcon(int index) {
    if (index < 0 || index >= static_cast<int>(icons.size())) return;
    if (engine::Image* icon = icons[static_cast<std::size_t>(index)].Get()) {
        // Out of the layout now; the object goes at the end of the frame.
        icon->sceneObject()->SetActive(false);
        engine::Destroy(icon->sceneObject());
    }
    icons.erase(icons.begin() + index);
}

void StageUI::Destroy() {
    if (stage) {
        stage->onPartInserted -= engine::HandlerKey(this, &StageUI::AddIcon);
        stage->onPartRemoved -= engine::HandlerKey(this, &StageUI::RemoveIcon);
        stage.reset();
    }
    sceneObject()->SetActive(false);
    engine::Destroy(sceneObject());
}

void StageUI::SizeNow() {
    // Asked from outside the frame's pass, the icons may not be laid out yet.
    if (engine::RectTransform* holder = iconsHolder.Get()) engine::UI::RebuildLayoutNow(holder);
    Update();
}

void StageUI::SetShown(engine::Transform* holder, bool shown) {
    if (holder && holder->sceneObject()->activeSelf() != shown) holder->sceneObject()->SetActive(shown);
}

float StageUI::IconsScale(const engine::Transform* buttons) const {
    const engine::RectTransform* holder = iconsHolder.Get();
    // The drawer's list, also while the row is held out of it to be dragged.
    const StagingDrawer* drawer = StagingDrawer::main.Get();
    const engine::RectTransform* list = drawer && drawer->stagesHolder
                                            ? drawer->stagesHolder.Get()
                                            : engine::RectTransform::Of(transform()->parent());
    const engine::RectTransform* set = buttons ? engine::RectTransform::Of(buttons) : nullptr;
    if (!holder || !list || !set) return 1.0f;
    const float room = list->rect().width - (set->rect().width + std::abs(set->anchoredPosition().x));
    const float width = holder->size().x;
    if (!(width > room) || !(room > 0.0f)) return 1.0f;
    return room / width;
}

void StageUI::Update() {
    engine::RectTransform* holder = iconsHolder.Get();
    const engine::Vector2 iconsSize = holder ? holder->size() : engine::Vector2{0, 0};
    const bool empty = !stage || stage->PartCount() == 0;
    const bool build = static_cast<bool>(BuildManager::main);
    engine::Transform* horizontal =
        (build ? horizontalButtonsHolder_Right : horizontalButtonsHolder_Left).Get();
    engine::Transform* vertical = (build ? verticalButtonsHolder_Right : verticalButtonsHolder_Left).Get();
    // In flight a row with many icons would push its buttons, which stand left of it, out of the list:
    // its icons shrink so that the row and its buttons fit. The narrower stacked buttons leave more room.
    // The build's buttons stand right of the row, where shrinking the icons gains them nothing.
    const auto iconsScale = [&](const engine::Transform* buttons) {
        return build ? 1.0f : IconsScale(buttons);
    };
    float scale = iconsScale(horizontal);
    float height = empty ? kMinHeight : std::max(iconsSize.y * scale, kMinHeight);
    const bool tall = height > kTallHeight;
    if (tall) {
        scale = iconsScale(vertical);
        height = std::max(iconsSize.y * scale, kMinHeight);
    }
    SetShown(vertical, tall);
    SetShown(horizontal, !tall);
    if (holder) {
        const engine::Vector3 was = holder->transform()->localScale();
        if (was.x != scale || was.y != scale) holder->transform()->SetLocalScale({scale, scale, was.z});
    }
    if (stage && stageIdText && (!idShown_ || shownStageId_ != stage->stageId)) {
        shownStageId_ = stage->stageId;
        idShown_ = true;
        stageIdText->SetText(std::to_string(shownStageId_));
    }
    engine::RectTransform* row = engine::RectTransform::Of(*sceneObject());
    if (!row) return;
    const engine::Vector2 wanted{iconsSize.x * scale, height};
    const engine::Vector2 current = row->sizeDelta();
    const float dx = current.x - wanted.x;
    const float dy = current.y - wanted.y;
    if (dx * dx + dy * dy < 9.9999994e-11f) return;
    row->SetSizeDelta(wanted);
    // The list lays out again at once, so the drawer's overflow test this frame sees the new height.
    if (engine::Transform* parent = row->transform()->parent())
        engine::UI::RebuildLayoutNow(engine::RectTransform::Of(parent));
}

}  // namespace Tavo
