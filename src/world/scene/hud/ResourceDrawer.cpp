/*
 * Draws the fuel and resource bars of the current player. UpdateTarget turns the player into a
 * target, and OnTargetChange binds to it: an astronaut's single row is drawn once, while a
 * rocket's bars are worked out again at each frame's end. Redraw fills nextState_, merges it and
 * compares it with drawnState; Rebuild runs only when the layout differs or a redraw is forced.
 * Between rebuilds the fills move through handlers on the sources' percent variables. Each binding
 * made for a row leaves its undo step in onClear_, which Clear runs before new rows are taken from
 * the pools.
 */
#include "src/world/scene/hud/ResourceDrawer.h"

#include "src/app/services/WorldTime.h"
#include "src/parts/PartHolder.h"
#include "src/parts/ResourceType.h"
#include "src/parts/modules/BoosterModule.h"
#include "src/parts/modules/ResourceModule.h"
#include "src/translations/TranslationState.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/ProgressBar.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world/Rocket.h"
#include "src/world/RocketResources.h"
#include "src/world/scene/CrewModule.h"
#include "src/world/scene/I_ResourceBarSource.h"
#include "src/world/scene/PlayerController.h"
#include "src/world/scene/eva/Astronaut_EVA.h"
#include "src/world/scene/eva/Astronaut_Resources.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/ui/RectTransform.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace Tavo::World {
namespace {

// Without a WorldTime the scene counts as running in real time, so the rows still show.
bool RealtimePhysics() {
    return !WorldTime::main || WorldTime::main->realtimePhysics.Value();
}

void Show(engine::SceneObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

// Takes the text to sit directly under its row, so the parent is what gets shown, hidden and
// reordered. A text with no parent stands for its own row.
engine::SceneObject* RowOf(TextAdapter& text) {
    engine::Transform* parent = text.transform()->parent();
    return parent ? parent->sceneObject() : text.sceneObject();
}

}  // namespace

// --- bar state -------------------------------------------------------------------------------------------

std::int64_t ResourceDrawer::KeyNumber(double value) {
    // Casting NaN or an out-of-range number is undefined: such a value keys as 0 or at the range's end.
    if (!std::isfinite(value)) return 0;
    // Just inside the range of a 64-bit integer (about 9.22e18), so the cast below cannot
    // overflow.
    constexpr double kLimit = 9.0e18;
    // Four decimals are kept: 0.50004 becomes 5000.4 and keys as 5000, the same as 0.5, so tanks
    // that differ by rounding noise can still share a bar.
    return static_cast<std::int64_t>(std::nearbyint(std::clamp(value * 10000.0, -kLimit, kLimit)));
}

// Empties the state but keeps the bar lists in spare_, so that the next AddSource calls reuse
// their storage; this runs each frame for a rocket.
void ResourceDrawer::BarState::Reset() {
    for (auto& [type, bars] : types) {
        bars.clear();
        spare_.push_back(std::move(bars));
    }
    types.clear();
    counter = 0;
    stackResourceBarsAtAll = false;
    forceRedraw = false;
}

// A linear search, since the types stay in the order they were first met, which is also the order
// of their rows on screen. Null is a valid type to look for.
const ResourceDrawer::TypeBars* ResourceDrawer::BarState::Find(const ResourceType* type) const {
    for (const auto& [met, bars] : types)
        if (met == type) return &bars;
    return nullptr;
}

ResourceDrawer::TypeBars* ResourceDrawer::BarState::Find(const ResourceType* type) {
    for (auto& [met, bars] : types)
        if (met == type) return &bars;
    return nullptr;
}

void ResourceDrawer::BarState::AddSource(I_ResourceBarSource& source) {
    std::int64_t first = 0;
    // The flag must be set before the first source is added, because it decides the key. When it
    // is on, sources of one type with equal percent and wet mass fall on one key: three at 0.5 and
    // mass 2 all give {5000, 20000} and make one bar with count 3. When it is off, the running
    // counter gives each source a key of its own, so nothing stacks.
    if (stackResourceBarsAtAll)
        first = KeyNumber(source.PercentVariable().Value());
    else
        first = counter++;
    const Key key{first, KeyNumber(static_cast<double>(source.WetMass()))};
    const ResourceType* type = source.ResourceType();
    TypeBars* bars = Find(type);
    if (!bars) {
        TypeBars fresh;
        if (!spare_.empty()) {
            fresh = std::move(spare_.back());
            spare_.pop_back();
        }
        bars = &types.emplace_back(type, std::move(fresh)).second;
    }
    // Inserting at the lower bound keeps the bars sorted by key, which MergeStacks relies on. An
    // entry that already exists keeps its first source and only gains in count.
    auto at = std::lower_bound(bars->begin(), bars->end(), key,
                               [](const auto& bar, const Key& wanted) { return bar.first < wanted; });
    if (at == bars->end() || at->first != key) at = bars->insert(at, {key, Entry{&source, 0}});
    ++at->second.count;
}

// Once there are enough bars, drops the wet mass from the keys, so tanks of different size but
// equal percent share a bar. With counter keys each first number is unique, and the runs are one
// bar long.
void ResourceDrawer::BarState::MergeStacks() {
    if (EntryCount() < kMergeFrom) return;
    // Bars are in key order, so the ones sharing a first number stand together: each run becomes one
    // bar, in place.
    for (auto& [type, bars] : types) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < bars.size(); ++kept) {
            const std::int64_t first = bars[i].first.first;
            Entry merged;
            for (; i < bars.size() && bars[i].first.first == first; ++i) {
                merged.source = bars[i].second.source;  // the last merged in
                ++merged.count;
            }
            // `kept` is below `i` here, as the run just read held at least one bar, so the write
            // cannot overwrite a bar still to be read.
            bars[kept] = {Key{first, 0}, merged};
        }
        bars.resize(kept);
    }
}

std::size_t ResourceDrawer::BarState::EntryCount() const {
    std::size_t count = 0;
    for (const auto& [type, bars] : types) count += bars.size();
    return count;
}

// Compares the types in order, the number of bars and their counts, but neither keys nor sources.
// A changing percent alone therefore causes no rebuild, and a swap of sources behind an equal
// layout goes unnoticed, which is why such changes force a redraw.
bool ResourceDrawer::BarState::LayoutDiffers(const BarState& drawn) const {
    if (types.size() != drawn.types.size()) return true;
    auto a = types.begin();
    auto b = drawn.types.begin();
    for (; a != types.end(); ++a, ++b) {
        if (a->first != b->first || a->second.size() != b->second.size()) return true;
        auto x = a->second.begin();
        auto y = b->second.begin();
        for (; x != a->second.end(); ++x, ++y)
            if (x->second.count != y->second.count) return true;
    }
    return false;
}

// --- life ------------------------------------------------------------------------------------------------

void ResourceDrawer::OnStart() {
    engine::Transform* holder = resourcesHolder ? resourcesHolder->transform() : transform();
    // The pools come before the subscriptions, since drawing a target takes its rows from them.
    // Each pool gets one function that makes an item and one that hides it on reset.
    textPool_.emplace(
        [this, holder]() -> TextAdapter* {
            engine::SceneObject* row = titleRowTemplate ? engine::CloneObject(*titleRowTemplate.Get(), holder)
                                                        : engine::SceneObject::Create("Title", holder);
            auto* text = row->GetComponentInChildren<TextAdapter>(true);
            if (!text) text = row->AddComponent<TextAdapter>();
            return text;
        },
        [](TextAdapter*& text) {
            if (text) Show(RowOf(*text), false);
        });
    barPool_.emplace(
        [this, holder]() -> ProgressBar* {
            if (barTemplate) return engine::CloneObject(*barTemplate.Get(), holder);
            return engine::SceneObject::Create("Bar", holder)->AddComponent<ProgressBar>();
        },
        [](ProgressBar*& bar) {
            if (bar) Show(bar->sceneObject(), false);
        });

    subscribed_ = true;
    if (PlayerController* controller = PlayerController::main.Get())
        controller->player.OnChange() += engine::Handler<>::Bind(this, &ResourceDrawer::UpdateTarget);
    if (WorldTime* time = WorldTime::main.Get())
        time->realtimePhysics.OnChange() += engine::Handler<>::Bind(this, &ResourceDrawer::UpdateTarget);
    // With no controller there is no player change to bring the target up to date, so it is done
    // here.
    if (!PlayerController::main) UpdateTarget();
    target.OnChange() +=
        engine::Handler<const engine::Ref<DestroyableBehaviour>&,
                        const engine::Ref<DestroyableBehaviour>&>::Bind(this,
                                                                        &ResourceDrawer::OnTargetChange);
}

void ResourceDrawer::OnDestroy() {
    if (subscribed_) {
        if (PlayerController* controller = PlayerController::main.Get())
            controller->player.OnChange() -= engine::Handler<>::Bind(this, &ResourceDrawer::UpdateTarget);
        if (WorldTime* time = WorldTime::main.Get())
            time->realtimePhysics.OnChange() -= engine::Handler<>::Bind(this, &ResourceDrawer::UpdateTarget);
        // Handlers are removed by building an equal one from the same object and method, so both
        // must match the pair used in OnStart.
        target.OnChange() -=
            engine::Handler<const engine::Ref<DestroyableBehaviour>&,
                            const engine::Ref<DestroyableBehaviour>&>::Bind(this,
                                                                            &ResourceDrawer::OnTargetChange);
        if (auto* resources = dynamic_cast<RocketResources*>(target.Value().Get()))
            resources->onGroupsSetup -= engine::Handler<>::Bind(this, &ResourceDrawer::ForcedRedraw);
    }
    // Runs the undo steps directly instead of through Clear, which would also reset the pooled
    // rows.
    for (const std::function<void()>& undo : onClear_) undo();
    onClear_.clear();
}

Player* ResourceDrawer::CurrentPlayer() const {
    return PlayerController::main ? PlayerController::main->player.Value().Get() : nullptr;
}

// Also runs when real-time physics switches. The target then stays the same and only the flag
// button changes here; the rocket's rows follow at the next frame's end.
void ResourceDrawer::UpdateTarget() {
    Player* player = CurrentPlayer();
    auto* rocket = dynamic_cast<Rocket*>(player);
    auto* astronaut = dynamic_cast<Astronaut_EVA*>(player);
    // Set before the target, because the target's change handler can lead to Rebuild, which reads
    // the crew seats through rocket_.
    rocket_ = rocket;
    if (rocket)
        target.SetValue(rocket->resources.Get());
    else if (astronaut)
        target.SetValue(astronaut);
    else
        target.SetValue(nullptr);
    if (Button* button = plantFlagButton.Get()) Show(button->sceneObject(), RealtimePhysics() && astronaut);
}

void ResourceDrawer::OnTargetChange(const engine::Ref<DestroyableBehaviour>& old,
                                    const engine::Ref<DestroyableBehaviour>& now) {
    // The old rocket is let go first, so that its group changes no longer redraw a panel that
    // shows another target.
    if (auto* resources = dynamic_cast<RocketResources*>(old.Get()))
        resources->onGroupsSetup -= engine::Handler<>::Bind(this, &ResourceDrawer::ForcedRedraw);
    const bool any = now.Get() != nullptr;
    Show(resourcesHolder.Get(), any);
    SetEnabled(any);
    if (!any) SetAttachPoint(kAttachLow);

    if (auto* resources = dynamic_cast<RocketResources*>(now.Get())) {
        resources->onGroupsSetup += engine::Handler<>::Bind(this, &ResourceDrawer::ForcedRedraw);
        // Forced, since two rockets can have equal layouts: with one fuel bar each, LayoutDiffers
        // would say no and the bar would stay bound to the old rocket's tank.
        Redraw(true);
    } else if (auto* astronaut = dynamic_cast<Astronaut_EVA*>(now.Get())) {
        Clear();
        // Emptied so that it doesn't describe bars that are no longer on screen. Redraw leaves at
        // once for an astronaut, so the row added here stays until the target changes.
        drawnState = {};
        AddFuelRow(astronaut->resources);
        SetAttachPoint(kAttachHigh);
    }
}

void ResourceDrawer::Update() {
    if (Button* button = plantFlagButton.Get()) {
        auto* astronaut = dynamic_cast<Astronaut_EVA*>(CurrentPlayer());
        // The flag button can be pressed only while the astronaut touches the ground; UpdateTarget
        // decides whether it is seen at all.
        const bool standing = astronaut && astronaut->airtime == 0;
        if (button->isEnabled != standing) button->SetEnabled(standing);
    }
}

void ResourceDrawer::OnFrameEnd() {
    Redraw(false);
}

// --- drawing ---------------------------------------------------------------------------------------------

void ResourceDrawer::Redraw(bool forceRedraw) {
    auto* resources = dynamic_cast<RocketResources*>(target.Value().Get());
    if (!resources) return;
    BarState& state = nextState_;
    state.Reset();
    state.forceRedraw = forceRedraw;
    // Only the groups count towards the limit; boosters are stacked with them but don't trigger
    // it.
    state.stackResourceBarsAtAll = static_cast<int>(resources->localGroups.size()) > kStackAbove;
    // On rails the rocket's resources stand still: no rows for them.
    if (RealtimePhysics()) {
        for (ResourceModule* group : resources->localGroups)
            if (group) state.AddSource(*group);
        for (BoosterModule* booster : resources->boosters)
            if (booster) state.AddSource(*booster);
    }
    // Merged before the comparison because drawnState was merged too; otherwise a merged panel
    // would look different and be rebuilt each frame.
    state.MergeStacks();
    if (state.forceRedraw || state.LayoutDiffers(drawnState)) Rebuild(state);
}

std::string ResourceDrawer::FuelTitle() {
    Tavo_Translation& texts = TranslationState::current();
    return texts.Resource_Bars_Title().Inject(texts.Astronaut_Fuel(), "resource_name").GetText();
}

void ResourceDrawer::Clear() {
    if (textPool_) textPool_->ResetAll();
    if (barPool_) barPool_->ResetAll();
    // The steps are moved out first, so the loop walks a list that nothing else can change. The
    // clear() after it is needed because a moved-from vector has no promised content.
    std::vector<std::function<void()>> undo = std::move(onClear_);
    onClear_.clear();
    for (const std::function<void()>& step : undo) step();
}

// Needs the pool to exist, which AddBarRow and Rebuild check first. Moving the row to the end
// makes the screen order follow the order of the calls, whichever pooled item comes back.
TextAdapter& ResourceDrawer::TakeTitle() {
    TextAdapter* text = textPool_->Get();
    engine::SceneObject* row = RowOf(*text);
    Show(row, true);
    row->transform()->SetAsLastSibling();
    return *text;
}

ProgressBar& ResourceDrawer::TakeBar() {
    ProgressBar* bar = barPool_->Get();
    Show(bar->sceneObject(), true);
    bar->transform()->SetAsLastSibling();
    return *bar;
}

// Takes a function instead of a string, so that a language change can ask for the title again in
// the new words.
void ResourceDrawer::BindTitle(TextAdapter& text, std::function<std::string()> name) {
    engine::Ref<TextAdapter> label = &text;
    const engine::Handler<> handler =
        engine::Handler<>::Owned(*this, engine::HandlerKey(this, ++nextKey_), [label, name] {
            if (label) label->SetText(name());
        });
    TranslationState::onChange() += handler;
    onClear_.push_back([handler] { TranslationState::onChange() -= handler; });
}

void ResourceDrawer::AddBarRow(std::function<std::string()> name,
                               std::function<void(engine::Handler<double>)> registerFill,
                               std::function<void(const engine::Handler<double>&)> unregisterFill) {
    if (!textPool_ || !barPool_) return;
    BindTitle(TakeTitle(), std::move(name));
    ProgressBar& bar = TakeBar();
    // A pooled bar may still carry a count such as "3x" from its last use.
    if (TextAdapter* count = bar.countText.Get()) count->SetText("");
    engine::Ref<ProgressBar> shown = &bar;
    const engine::Handler<double> fill =
        engine::Handler<double>::Owned(*this, engine::HandlerKey(this, ++nextKey_), [shown](double value) {
            if (shown) shown->UpdatePercent(static_cast<float>(value));
        });
    registerFill(fill);
    onClear_.push_back([unregisterFill, fill] { unregisterFill(fill); });
}

void ResourceDrawer::AddFuelRow(engine::Ref<Astronaut_Resources> resources) {
    AddBarRow(
        &ResourceDrawer::FuelTitle,
        [resources](engine::Handler<double> fill) {
            if (resources) resources->fuelPercent.OnChange() += std::move(fill);
        },
        [resources](const engine::Handler<double>& fill) {
            if (resources) resources->fuelPercent.OnChange() -= fill;
        });
}

void ResourceDrawer::BindFill(ProgressBar& bar, I_ResourceBarSource& source) {
    // The source is a part module; it may be gone by the time the panel is cleared.
    engine::Ref<engine::Component> owner = dynamic_cast<engine::Component*>(&source);
    // A plain pointer, so the undo step below follows it only while `owner` is still there.
    Variables::Double_Reference* percent = &source.PercentVariable();
    engine::Ref<ProgressBar> shown = &bar;
    const engine::Handler<double> fill =
        engine::Handler<double>::Owned(*this, engine::HandlerKey(this, ++nextKey_), [shown](double value) {
            if (shown) shown->UpdatePercent(static_cast<float>(value));
        });
    percent->OnChange() += fill;
    onClear_.push_back([owner, percent, fill] {
        if (owner) percent->OnChange() -= fill;
    });
}

void ResourceDrawer::SetAttachPoint(float y) {
    if (engine::RectTransform* point = temperatureMenuAttachPoint.Get())
        point->transform()->SetLocalPosition({0, y, 0});
}

void ResourceDrawer::Rebuild(BarState& state) {
    Clear();
    // From here on `state` holds the old layout and its storage for the next frame's reuse, so the
    // code below must read drawnState.
    std::swap(drawnState, state);
    if (!textPool_ || !barPool_) return;

    int crewRows = 0;
    PartHolder* holder = rocket_ ? rocket_->partHolder.Get() : nullptr;
    if (holder) {
        for (CrewModule* module : holder->GetModules<CrewModule>()) {
            engine::Ref<CrewModule> crew = module;
            for (std::size_t i = 0; i < module->seats.size(); ++i) {
                Seat& seat = module->seats[i];
                if (seat.externalSeat && seat.HasAstronaut()) {
                    AddFuelRow(seat.resources);
                    ++crewRows;
                }
                // Boarding or leaving any seat redraws; the subscription's own first call does not.
                auto first = std::make_shared<bool>(true);
                // The flag is shared because the handler is copied, and all copies must see the
                // same one. The first call clears it and returns; without that, subscribing would
                // redraw, which would subscribe again without end.
                const engine::Handler<> changed =
                    engine::Handler<>::Owned(*this, engine::HandlerKey(this, ++nextKey_), [this, first] {
                        if (std::exchange(*first, false)) return;
                        Redraw(true);
                    });
                seat.astronaut.OnChange() += changed;
                // Holds the module and an index rather than the seat's address, so that the step
                // can check that the module and the seat still exist.
                onClear_.push_back([crew, i, changed] {
                    if (crew && i < crew->seats.size()) crew->seats[i].astronaut.OnChange() -= changed;
                });
            }
        }
    }

    // An empty title serves as a gap between the crew's rows and the rocket's own, so it is taken
    // only when both are there.
    if (crewRows > 0 && drawnState.types.size() > 0) TakeTitle().SetText("");

    for (const auto& [type, bars] : drawnState.types) {
        // A named copy, since lambdas cannot capture a structured binding before C++20.
        const ResourceType* shownType = type;
        BindTitle(TakeTitle(), [shownType] {
            Tavo_Translation& texts = TranslationState::current();
            if (!shownType) return texts.Resource_Bars_Title().InjectText("", "resource_name").GetText();
            return texts.Resource_Bars_Title()
                .InjectVariable(shownType->displayName, "resource_name")
                .GetText();
        });
        for (const auto& [key, entry] : bars) {
            ProgressBar& bar = TakeBar();
            // Written for a single source too, as an empty text, to wipe what the pooled bar
            // showed before.
            if (TextAdapter* count = bar.countText.Get())
                count->SetText(entry.count >= 2 ? fmt::format("{}x", entry.count) : std::string());
            // A stacked bar follows just one of its sources. If their percents drift apart, their
            // keys split, the layout differs and the next frame's end rebuilds the bars.
            if (entry.source) BindFill(bar, *entry.source);
        }
    }
    // Crew rows count too, so an attached astronaut's fuel alone is enough to raise the
    // temperature menu's attach point.
    SetAttachPoint(drawnState.types.size() > 0 || crewRows > 0 ? kAttachHigh : kAttachLow);
}

}  // namespace Tavo::World
