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
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <algorithm>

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
    }
}

// On a narrow screen a hint at the top of the picker would reach over the build statistics: its box
// narrows to the room right of their text.
void BuildTutorial::KeepClearOfStatistics(engine::SceneObject& popup) const {
    constexpr float kGap = 12.0f;  // canvas units
    const BuildSceneManager* manager = BuildSceneManager::main.Get();
    const BuildMenus* menus = manager ? manager->buildMenus.Get() : nullptr;
    const BuildStatsDrawer* drawer = menus ? menus->statsDrawer.Get() : nullptr;
    const engine::TextLabel* stats = drawer ? drawer->stats.Get() : nullptr;
    const engine::RectTransform* box = TutorialPopup::Box(popup);
    if (!stats || !box || !stats->sceneObject()->activeInHierarchy()) return;
    const auto corners = box->GetWorldCorners();
    const float unit = (corners[2].x - corners[0].x) / std::max(box->rect().width, 1.0f);
    const engine::Rect drawn = stats->drawnRect();
    const engine::Vector3 low = stats->transform()->TransformPoint({drawn.xMin(), drawn.yMin(), 0.0f});
    const engine::Vector3 high = stats->transform()->TransformPoint({drawn.xMax(), drawn.yMax(), 0.0f});
    const bool level = low.y < corners[2].y && corners[0].y < high.y;
    const float room = (corners[2].x - high.x) / unit - kGap;
    TutorialPopup::FitBoxWidth(popup, level ? room : TutorialPopup::kBoxSize.x);
}

}  // namespace Tavo
