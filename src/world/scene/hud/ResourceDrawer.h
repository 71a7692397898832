#pragma once
#include "src/foundation/util/ObjectPool.h"
#include "src/foundation/variables/Local_GenericTarget.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class RectTransform;
class SceneObject;
}  // namespace engine

namespace Tavo {
class Button;
class Player;
class ProgressBar;
class ResourceType;
class Rocket;
class RocketResources;
class TextAdapter;
namespace Variables {
class Double_Reference;
}
}  // namespace Tavo

namespace Tavo::World {

class Astronaut_EVA;
class Astronaut_Resources;
class I_ResourceBarSource;

// The flight HUD's resource panel: per resource type a title and a fill bar per tank group or booster of
// the player's rocket (equal tanks stacked into one bar with a count once the rocket has many groups),
// after a fuel bar per astronaut in an external seat; for an astronaut on EVA its jet-pack fuel and the
// plant-flag button. The panel is rebuilt only when the set of bars changes; the bars follow their fill
// through change events. It also lifts the temperature bars' attach point clear of its rows.
class ResourceDrawer : public engine::Behaviour {
public:
    static constexpr int kStackAbove = 6;         // local groups; more stack equal tanks
    static constexpr std::size_t kMergeFrom = 7;  // bars in all; from here stacks of equal fill merge
    static constexpr float kAttachLow = 2, kAttachHigh = 15;

    // Two whole numbers: fill (or a running counter) and wet mass, each scaled by 10000.
    using Key = std::pair<std::int64_t, std::int64_t>;
    struct Entry {
        I_ResourceBarSource* source = nullptr;  // the first put under the key; the bar shows it
        int count = 0;
    };
    // In key order, each key once. Lists rather than tree maps, so that a state refilled every frame
    // reuses its storage.
    using TypeBars = std::vector<std::pair<Key, Entry>>;
    // Resource types in the order first met, each with its bars in key order.
    struct BarState {
        std::vector<std::pair<const ResourceType*, TypeBars>> types;
        int counter = 0;
        bool stackResourceBarsAtAll = false;
        bool forceRedraw = false;

        // Empty as a fresh state, keeping the lists' storage for the next fill.
        void Reset();
        // The bars of a type met; null for any other.
        const TypeBars* Find(const ResourceType* type) const;
        TypeBars* Find(const ResourceType* type);
        void AddSource(I_ResourceBarSource& source);
        // With 7 or more bars in all: per type, bars of equal first number become one (count = bars merged).
        void MergeStacks();
        std::size_t EntryCount() const;
        // The layout differs: types in order, entries per type, or any entry's count.
        bool LayoutDiffers(const BarState& drawn) const;

    private:
        std::vector<TypeBars> spare_;  // emptied lists of earlier fills
    };
    // A number scaled to a key part, halves to even; a non-finite number keys as 0.
    static std::int64_t KeyNumber(double value);

    engine::Ref<engine::SceneObject> resourcesHolder;
    engine::Ref<engine::SceneObject> titleRowTemplate;  // a row holding a text
    engine::Ref<ProgressBar> barTemplate;
    engine::Ref<engine::RectTransform> temperatureMenuAttachPoint;
    engine::Ref<engine::SceneObject> temperatureHolder, combinedMenuHolder;  // not touched here
    engine::Ref<Button> plantFlagButton;

    Variables::Local_GenericTarget target;
    BarState drawnState;

    // Builds the rocket target's bar state and rebuilds the panel when forced or when its layout changed.
    void Redraw(bool forceRedraw);
    // One title row named by `name` and one bar following a fill variable through `registerFill` /
    // `unregisterFill`.
    void AddBarRow(std::function<std::string()> name,
                   std::function<void(engine::Handler<double>)> registerFill,
                   std::function<void(const engine::Handler<double>&)> unregisterFill);
    // Every row back to its pool, and the gathered unsubscriptions run.
    void Clear();

    // What is shown now, in container order, for tests and the window checks.
    const ObjectPool<TextAdapter*>* TitlePool() const { return textPool_ ? &*textPool_ : nullptr; }
    const ObjectPool<ProgressBar*>* BarPool() const { return barPool_ ? &*barPool_ : nullptr; }

protected:
    void OnStart() override;
    void Update() override;
    void OnFrameEnd() override;
    void OnDestroy() override;

private:
    void UpdateTarget();
    void OnTargetChange(const engine::Ref<DestroyableBehaviour>& old,
                        const engine::Ref<DestroyableBehaviour>& now);
    void ForcedRedraw() { Redraw(true); }
    // Swaps `state` in as the drawn state and draws it.
    void Rebuild(BarState& state);
    TextAdapter& TakeTitle();
    ProgressBar& TakeBar();
    void BindFill(ProgressBar& bar, I_ResourceBarSource& source);
    // An astronaut's jet-pack fuel under the "Fuel" title.
    void AddFuelRow(engine::Ref<Astronaut_Resources> resources);
    void BindTitle(TextAdapter& text, std::function<std::string()> name);
    void SetAttachPoint(float y);
    static std::string FuelTitle();
    Player* CurrentPlayer() const;

    std::optional<ObjectPool<TextAdapter*>> textPool_;
    std::optional<ObjectPool<ProgressBar*>> barPool_;
    std::vector<std::function<void()>> onClear_;
    BarState nextState_;          // refilled by every redraw
    engine::Ref<Rocket> rocket_;  // whose resources are the target
    bool subscribed_ = false;
    std::uint64_t nextKey_ = 0;  // tells the subscriptions of one drawing apart
};

}  // namespace Tavo::World
