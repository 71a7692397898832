/*
 * Pools of gauges and lines are refilled at every frame end from the list of running transfers. A
 * change of player selects that rocket's resources, and a change of resources switches the
 * behaviour on or off. Each draw rewinds both pools, takes one gauge per transfer and perhaps one
 * line, then hides whatever was not taken again. The pools exist only once OnStart has run, so
 * drawing and resetting test for them first.
 */
#include "src/world/scene/hud/ResourceTransferDrawer.h"

#include "src/world/scene/hud/TransferGauge.h"
#include "src/world/scene/hud/TransferLine.h"

#include "src/parts/modules/ResourceModule.h"
#include "src/world/Rocket.h"
#include "src/world/RocketResources.h"
#include "src/world/maps/Map.h"
#include "src/world/maps/MapManager.h"
#include "src/world/scene/PlayerController.h"

#include "engine/core/Handler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace Tavo::World {
namespace {

// Accepts null, and calls SetActive only on a real change, so running it every frame over items
// already hidden costs just a test.
void Hide(engine::Component* item) {
    if (item && item->sceneObject()->activeSelf()) item->sceneObject()->SetActive(false);
}

void Show(engine::Component& item) {
    if (!item.sceneObject()->activeSelf()) item.sceneObject()->SetActive(true);
}

// Without a map manager the map counts as closed.
bool MapOpen() {
    const MapManager* map = Map::manager.Get();
    return map && map->mapMode.Value();
}

}  // namespace

// Gauges and lines share this one parent, which is what makes their local positions comparable
// when the line is laid between two gauges. The drawer's own transform serves when no holder is
// set.
engine::Transform* ResourceTransferDrawer::Holder() {
    return transferHolder ? transferHolder->transform() : transform();
}

void ResourceTransferDrawer::OnStart() {
    // The pools come before the subscriptions below, so the handlers already find them whenever a
    // change arrives.
    gauges_.emplace(
        [this]() -> engine::Ref<TransferGauge> {
            if (gaugeTemplate) return engine::CloneObject(*gaugeTemplate.Get(), Holder());
            // With no template, a bare object carrying only a gauge and its rect is built, so
            // drawing still has an item to work with.
            auto* gauge =
                engine::SceneObject::Create("Transfer Gauge", Holder())->AddComponent<TransferGauge>();
            gauge->holder = gauge->sceneObject()->AddComponent<engine::RectTransform>();
            return gauge;
        },
        [](engine::Ref<TransferGauge>& gauge) { Hide(gauge.Get()); });
    lines_.emplace(
        [this]() -> engine::Ref<TransferLine> {
            TransferLine* line = nullptr;
            if (lineTemplate) {
                line = engine::CloneObject(*lineTemplate.Get(), Holder());
            } else {
                line = engine::SceneObject::Create("Transfer Line", Holder())->AddComponent<TransferLine>();
                line->holder = line->sceneObject()->AddComponent<engine::RectTransform>();
            }
            // Under the gauges.
            line->transform()->SetAsFirstSibling();
            return line;
        },
        [](engine::Ref<TransferLine>& line) { Hide(line.Get()); });

    subscribed_ = true;
    if (PlayerController* controller = PlayerController::main.Get())
        controller->player.OnChange() +=
            engine::Handler<>::Bind(this, &ResourceTransferDrawer::OnPlayerChange);
    else
        OnPlayerChange();
    resources.OnChange() += engine::Handler<>::Bind(this, &ResourceTransferDrawer::OnResourcesChange);
}

void ResourceTransferDrawer::OnDestroy() {
    // If OnStart never ran there is no subscription to take back.
    if (!subscribed_) return;
    if (PlayerController* controller = PlayerController::main.Get())
        controller->player.OnChange() -=
            engine::Handler<>::Bind(this, &ResourceTransferDrawer::OnPlayerChange);
    resources.SetValue(nullptr);
}

void ResourceTransferDrawer::OnPlayerChange() {
    Player* player = PlayerController::main ? PlayerController::main->player.Value().Get() : nullptr;
    // The cast gives null both for no player and for a player that is not a rocket, so either case
    // ends with empty resources.
    auto* rocket = dynamic_cast<Rocket*>(player);
    resources.SetValue(rocket ? rocket->resources : engine::Ref<RocketResources>());
}

void ResourceTransferDrawer::OnResourcesChange() {
    const bool any = resources.Value().Get() != nullptr;
    SetEnabled(any);
    // Once the behaviour is off, no later frame end would clear the last gauges, so they are reset
    // here.
    if (!any) ResetPools();
}

void ResourceTransferDrawer::ResetPools() {
    if (gauges_) gauges_->ResetAll();
    if (lines_) lines_->ResetAll();
}

void ResourceTransferDrawer::OnFrameEnd() {
    Draw();
}

void ResourceTransferDrawer::Draw() {
    // Draw is public and may be called before OnStart has made the pools.
    if (!gauges_ || !lines_) return;
    // Everything not drawn again this frame ends hidden; items drawn again stay shown throughout instead of
    // being switched off and on.
    gauges_->Rewind();
    lines_->Rewind();
    DrawTransfers();
    // This has to follow DrawTransfers, as the used counts tell what was drawn. When that method
    // returns early the counts are still zero after the rewind, so everything gets hidden.
    HideUnused(*gauges_);
    HideUnused(*lines_);
}

void ResourceTransferDrawer::DrawTransfers() {
    const PlayerController* controller = PlayerController::main.Get();
    // The limit itself still draws: at a distance of 1000 the gauges show, beyond it they do not.
    if ((controller && controller->cameraDistance.Value() > kMaxCameraDistance) || MapOpen()) return;
    const RocketResources* rocketResources = resources.Value().Get();
    if (!rocketResources) return;

    const std::vector<RocketResources::Transfer>& transfers = rocketResources->transfers;
    // Keeps the gauges of the first two transfers, whose positions become the ends of the line.
    TransferGauge* drawn[2] = {nullptr, nullptr};
    for (std::size_t i = 0; i < transfers.size(); ++i) {
        TransferGauge* gauge = gauges_->Get().Get();
        if (!gauge) continue;
        gauge->DrawFuelPercent(transfers[i]);
        Show(*gauge);
        if (i < 2) drawn[i] = gauge;
    }

    // A line needs exactly two transfers. Three give three gauges and no line, since there would
    // be no single pair to join.
    if (transfers.size() != 2 || !drawn[0] || !drawn[1]) return;
    // Order matters: the first transfer is the group being emptied and the second the one being
    // filled, which sets the direction of the line.
    const ResourceModule* source = transfers[0].group;
    const ResourceModule* target = transfers[1].group;
    if (!source || !target || source->resourceType != target->resourceType) return;
    TransferLine* line = lines_->Get().Get();
    if (!line) return;
    Show(*line);
    const engine::Vector3 from = drawn[0]->transform()->localPosition();
    const engine::Vector3 to = drawn[1]->transform()->localPosition();
    const float dx = to.x - from.x, dy = to.y - from.y;
    if (engine::RectTransform* rect = line->holder.Get()) rect->Sync();  // as for the gauges
    line->transform()->SetLocalPosition(from);
    // The line starts at the source gauge, is turned towards the target and takes the distance as
    // its width. For an offset of (30, 40) the angle is about 53.13 degrees and the width 50. The
    // factor turns the radians of atan2 into degrees.
    line->transform()->SetLocalRotation(
        engine::Quaternion::Euler(0.0f, 0.0f, std::atan2(dy, dx) * 57.29577951f));
    if (engine::RectTransform* rect = line->holder.Get())
        rect->SetSizeDelta({std::sqrt(dx * dx + dy * dy), 0.0f});
    // An empty source or a full target leaves the line visible but still.
    line->SetAnimating(source->ResourceAmount() > 0.0 && target->ResourceSpace() > 0.0);
}

template <class T>
void ResourceTransferDrawer::HideUnused(ObjectPool<engine::Ref<T>>& pool) {
    // Items from the used count on were not handed out in this draw: with five items and two used,
    // indices 2, 3 and 4 are hidden.
    const auto& items = pool.Items();
    for (std::size_t i = static_cast<std::size_t>(pool.UsedCount()); i < items.size(); ++i)
        Hide(items[i].Get());
}

}  // namespace Tavo::World
