#pragma once
#include "src/foundation/util/ObjectPool.h"
#include "src/world/Local_Resources.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <optional>

namespace engine {
class RectTransform;
}

namespace Tavo::World {

class TransferGauge;
class TransferLine;

// While the player moves resource between tanks of the rocket: a fill gauge over each tank group taking
// part, and, when exactly two groups of one resource do, a line from the one being emptied to the one
// being filled, animated while resource can still move. Redrawn at the end of every frame; hidden when the
// camera is far out or the map is open.
class ResourceTransferDrawer : public engine::Behaviour {
public:
    static constexpr float kMaxCameraDistance = 1000.0f;  // m

    engine::Ref<engine::RectTransform> transferHolder;
    engine::Ref<TransferGauge> gaugeTemplate;
    engine::Ref<TransferLine> lineTemplate;

    // The player's rocket resources, or none.
    Local_Resources resources;

    // The gauges and the line of the current transfers; everything else hidden.
    void Draw();

    // What is handed out now, for tests and the window checks.
    const ObjectPool<engine::Ref<TransferGauge>>* GaugePool() const { return gauges_ ? &*gauges_ : nullptr; }
    const ObjectPool<engine::Ref<TransferLine>>* LinePool() const { return lines_ ? &*lines_ : nullptr; }

protected:
    void OnStart() override;
    void OnFrameEnd() override;
    void OnDestroy() override;

private:
    void OnPlayerChange();
    void OnResourcesChange();
    void ResetPools();
    void DrawTransfers();
    template <class T>
    static void HideUnused(ObjectPool<engine::Ref<T>>& pool);
    engine::Transform* Holder();

    std::optional<ObjectPool<engine::Ref<TransferGauge>>> gauges_;
    std::optional<ObjectPool<engine::Ref<TransferLine>>> lines_;
    bool subscribed_ = false;
};

}  // namespace Tavo::World
