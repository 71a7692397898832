#include "src/tutorials/BuildTutorial.h"

#include "src/builds/BuildCamera.h"
#include "src/builds/BuildGrid.h"
#include "src/builds/BuildMenus.h"
#include "src/builds/BuildSceneManager.h"
#include "src/builds/BuildStatsDrawer.h"
#include "src/builds/HoldGrid.h"
#include "src/builds/PartGrid.h"
#include "src/builds/PickGrid.h"
#include "src/foundation/io/FileLocations.h"
#include "src/parts/Part.h"
#include "src/parts/PartHolder.h"
#include "src/parts/modules/ControlModule.h"
#include "src/parts/modules/DetachModule.h"
#include "src/parts/modules/EngineModule.h"
#include "src/parts/modules/ParachuteModule.h"
#include "src/parts/modules/ResourceModule.h"
#include "src/world/scene/CheatsMenu.h"
#include "src/world/scene/CrewModule.h"
#include "src/tutorials/TutorialPopup.h"

#include "engine/core/HandlerKey.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/device/AppSessions.h"
#include "engine/render/Camera.h"
#include "engine/math/Rect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <array>

namespace Tavo {
namespace {

PartHolder* HolderOf(const engine::Ref<PartGrid>& grid) {
    return grid ? grid->partsHolder.Get() : nullptr;
}

template <class T>
bool Has(const engine::Ref<PartHolder>& holder) {
    PartHolder* parts = holder.Get();
    return parts && parts->HasModule<T>();
}

// The capsule: this build's capsule has no crew module (astronauts are off), its control module marks it.
bool HasCapsule(const engine::Ref<PartHolder>& holder) {
    return Has<CrewModule>(holder) || Has<ControlModule>(holder);
}

}  // namespace

PickGrid* BuildTutorial::Picker() const {
    BuildSceneManager* manager = BuildSceneManager::main.Get();
    return manager ? manager->pickGrid.Get() : nullptr;
}

bool BuildTutorial::BasicOpen() const {
    const PickGrid* picker = Picker();
    return picker && basicCategory && picker->current == basicCategory;
}

void BuildTutorial::OnStart() {
    if (PickGrid* picker = Picker()) {
        picker->onIconsChanged +=
            engine::Handler<>::Owned(*this, engine::HandlerKey(this), [this] { FindIcons(); });
        subscribed_ = picker;
    }
    FindIcons();
    Begin();
}

void BuildTutorial::OnDestroy() {
    if (PickGrid* picker = subscribed_.Get()) picker->onIconsChanged -= engine::HandlerKey(this);
}

void BuildTutorial::Begin() {
    for (engine::Ref<engine::SceneObject>* popup :
         {&capsulePopup, &parachutePopup, &fuelTankPopup, &enginePopup, &separatorPopup, &descriptionPopup,
          &infiniteArea})
        SetActive(*popup, false);
    if (!FileLocations::HasMarker(kDoneMarker)) {
        // A player who did not come in through the first-play flow already knows the game.
        if (!FileLocations::HasMarker(kFirstTimeMarker)) {
            FileLocations::SetMarker(kDoneMarker);
            return;
        }
        if (engine::AppSessions::Count() > kLastSession) return;
        QueueSteps();
    }
    if (FileLocations::TryMarkFirstTime(kInfiniteAreaMarker) &&
        !World::CheatsMenu::Current().infiniteBuildArea)
        SetActive(infiniteArea, true);
}

void BuildTutorial::QueueSteps() {
    if (BuildManager* manager = BuildManager::main.Get()) {
        if (HoldGrid* holdGrid = manager->holdGrid.Get()) hold = HolderOf(holdGrid->holdGrid);
        if (BuildGrid* buildGrid = manager->buildGrid.Get()) active = HolderOf(buildGrid->activeGrid);
    }
    // Shown while the basic parts are open, until a part of the kind is on the grid.
    const auto showUntilPlaced = [this](engine::Ref<engine::SceneObject> popup,
                                        bool (*placed)(const engine::Ref<PartHolder>&)) {
        AddWait([this, popup, placed] {
            SetActive(popup, BasicOpen());
            return placed(active);
        });
        AddAction([popup] { SetActive(popup, false); });
    };

    AddPopup(capsulePopup, [this] { return HasCapsule(hold); });
    showUntilPlaced(capsulePopup, &HasCapsule);

    AddAction([this] {
        SetActive(enginePopup, true);
        SetActive(fuelTankPopup, true);
        heldEngine = false;
        heldFuelTank = false;
    });
    AddWait([this] {
        const bool basic = BasicOpen();
        if (!heldEngine) SetActive(enginePopup, basic);
        if (!heldFuelTank) SetActive(fuelTankPopup, basic);
        if (!heldEngine && Has<EngineModule>(hold)) {
            heldEngine = true;
            HidePopup(enginePopup.Get());
        }
        if (!heldFuelTank && Has<ResourceModule>(hold)) {
            heldFuelTank = true;
            HidePopup(fuelTankPopup.Get());
        }
        return !IsActive(enginePopup) && !IsActive(fuelTankPopup);
    });
    AddWait([this] { return Has<EngineModule>(active) && Has<ResourceModule>(active); });
    AddAction([this] {
        SetActive(enginePopup, false);
        SetActive(fuelTankPopup, false);
    });

    AddPopup(separatorPopup, [this] { return Has<DetachModule>(hold); });
    showUntilPlaced(separatorPopup, &Has<DetachModule>);
    AddPopup(parachutePopup, [this] { return Has<ParachuteModule>(hold); });
    showUntilPlaced(parachutePopup, &Has<ParachuteModule>);
    AddAction([] { FileLocations::SetMarker(kDoneMarker); });
}

void BuildTutorial::FindIcons() {
    icons_.fill({});
    const PickGrid* picker = Picker();
    if (!picker) return;
    for (std::size_t i = 0; i < kIconTargets.size(); ++i) {
        int seen = 0;
        for (const auto& [part, image] : picker->icons) {
            if (!part || !image || part->sceneObject()->name() != kIconTargets[i].partName) continue;
            if (seen++ == kIconTargets[i].occurrence) {
                icons_[i] = image;
                break;
            }
        }
    }
}

void BuildTutorial::Update() {
    if (BasicOpen()) AlignPopups();
}

void BuildTutorial::AlignPopups() {
    const BuildSceneManager* manager = BuildSceneManager::main.Get();
    const BuildCamera* buildCamera = manager ? manager->buildCamera.Get() : nullptr;
    const engine::Camera* camera = buildCamera ? buildCamera->GetComponent<engine::Camera>() : nullptr;
    for (std::size_t i = 0; i < kIconTargets.size(); ++i) {
        const engine::RawImage* icon = icons_[i].Get();
        engine::SceneObject* popup = (this->*kIconTargets[i].popup).Get();
        if (!icon || !popup) continue;
        // The icon's middle: its own point is the top edge the list lays it out from.
        engine::Vector3 at = icon->transform()->position();
        if (const auto* rect = engine::RectTransform::Of(*icon->sceneObject())) {
            const auto corners = rect->GetWorldCorners();
            at = (corners[0] + corners[2]) * 0.5f;
        }
        // On a canvas drawn by a camera the icon stands at its own depth: bring it to the build view's
        // plane along the view ray. On the screen-space canvas (where the hints are too) world units
        // are already screen pixels.
        const engine::Canvas* canvas = icon->GetComponentInParent<engine::Canvas>();
        if (camera && canvas && canvas->eventCamera()) {
            const engine::Vector3 v = camera->WorldToViewportPoint(at);
            at = camera->ViewportToWorldPoint({v.x, v.y, -camera->transform()->position().z});
        }
        engine::Transform* place = popup->transform();
        const engine::Vector3 position = place->position();
        place->SetPosition({position.x, at.y, position.z});
        KeepClearOfStatistics(*popup);
        KeepClearAboveAndBelow(*popup);
    }
}

namespace {

// A rectangle's corners on the screen.
engine::Rect OnScreen(const engine::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    return engine::Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
}

}  // namespace

// On a narrow screen a hint at the top of the picker would reach over the build statistics or the hint
// about more room: its box narrows to the room right of them.
void BuildTutorial::KeepClearOfStatistics(engine::SceneObject& popup) const {
    constexpr float kGap = 12.0f;  // canvas units
    const BuildSceneManager* manager = BuildSceneManager::main.Get();
    const BuildMenus* menus = manager ? manager->buildMenus.Get() : nullptr;
    const BuildStatsDrawer* drawer = menus ? menus->statsDrawer.Get() : nullptr;
    const engine::TextLabel* stats = drawer ? drawer->stats.Get() : nullptr;
    const engine::RectTransform* box = TutorialPopup::Box(popup);
    if (!box) return;
    std::array<engine::Rect, 2> others{};
    std::size_t count = 0;
    if (stats && stats->sceneObject()->activeInHierarchy()) {
        const engine::Rect drawn = stats->drawnRect();
        const engine::Vector3 low = stats->transform()->TransformPoint({drawn.xMin(), drawn.yMin(), 0.0f});
        const engine::Vector3 high = stats->transform()->TransformPoint({drawn.xMax(), drawn.yMax(), 0.0f});
        others[count++] = engine::Rect::MinMaxRect(low.x, low.y, high.x, high.y);
    }
    if (const engine::SceneObject* room = infiniteArea.Get();
        room && room != &popup && room->activeInHierarchy())
        if (const engine::RectTransform* roomBox = TutorialPopup::Box(*room))
            others[count++] = OnScreen(*roomBox);
    const engine::Rect own = OnScreen(*box);
    const float unit = own.width / std::max(box->rect().width, 1.0f);
    float width = TutorialPopup::kBoxSize.x;
    for (std::size_t i = 0; i < count; ++i) {
        const engine::Rect& other = others[i];
        const bool level = other.yMin() < own.yMax() && own.yMin() < other.yMax();
        if (level) width = std::min(width, (own.xMax() - other.xMax()) / unit - kGap);
    }
    TutorialPopup::FitBoxWidth(popup, width);
}

// A hint level with an icon low in the picker would reach past the screen's bottom or over the column of
// commands beside the picker; one high up on a tall screen, over the hint about more room where its box
// cannot narrow enough. Its box moves up or down clear of them, the arrow still at the icon's side of it.
void BuildTutorial::KeepClearAboveAndBelow(engine::SceneObject& popup) const {
    constexpr float kGap = 12.0f;  // canvas units
    engine::RectTransform* box = TutorialPopup::Box(popup);
    const engine::RectTransform* screen = engine::RectTransform::Of(popup.transform()->parent());
    if (!box || !screen) return;
    const engine::Rect own = OnScreen(*box);
    const float unit = own.height / std::max(box->rect().height, 1.0f);
    if (unit <= 0) return;
    const float shifted = box->anchoredPosition().y * unit;
    const float low = own.yMin() - shifted;
    const float high = own.yMax() - shifted;
    const auto across = [&](const engine::Rect& other) {
        return other.xMin() < own.xMax() && own.xMin() < other.xMax();
    };
    const engine::Rect area = OnScreen(*screen);
    float floor = area.yMin() + kGap * unit;
    float ceiling = area.yMax() - kGap * unit;
    const BuildSceneManager* manager = BuildSceneManager::main.Get();
    if (const BuildMenus* menus = manager ? manager->buildMenus.Get() : nullptr)
        for (const engine::SceneObject* column : {menus->selectMenu.Get(), menus->unselectMenu.Get()})
            if (const engine::RectTransform* rect =
                    column && column->activeInHierarchy() ? engine::RectTransform::Of(*column) : nullptr) {
                const engine::Rect other = OnScreen(*rect);
                if (across(other)) floor = std::max(floor, other.yMax() + kGap * unit);
            }
    // The hint about more room hangs from the top: a part hint it meets goes below it.
    if (const engine::SceneObject* room = infiniteArea.Get();
        room && room != &popup && room->activeInHierarchy())
        if (const engine::RectTransform* roomBox = TutorialPopup::Box(*room)) {
            const engine::Rect other = OnScreen(*roomBox);
            if (across(other) && other.yMin() < high && low < other.yMax())
                ceiling = std::min(ceiling, other.yMin() - kGap * unit);
        }
    // The least move that keeps it between the two; the screen's bottom and the column win.
    float rise = std::min(0.0f, ceiling - high);
    rise = std::max(rise, floor - low);
    const float riseUnits = rise / unit;
    if (std::abs(box->anchoredPosition().y - riseUnits) >= 0.01f)
        box->SetAnchoredPosition({box->anchoredPosition().x, riseUnits});
    // The arrow keeps to the tip as far as the box's side reaches.
    if (engine::SceneObject* arrow = popup.Find("Menu/Arrow")) {
        const float reach = std::max(0.0f, box->rect().height * 0.5f - 16.0f);
        arrow->transform()->SetLocalPosition({0, -std::clamp(riseUnits, -reach, reach), 0});
    }
}

}  // namespace Tavo
