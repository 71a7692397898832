/*
 * Breaks a part into fragment copies and pushes them apart. A use first swaps every affected piece
 * for its copies inside the rocket's joint group, then rebuilds the rockets once from the joints
 * that remain, and leaves the pushes to the event raised when the use is finished. The fragment
 * name carries the state throughout: it blocks a second split, selects the objects to show and
 * finds the force to push with.
 */
#include "src/parts/modules/SplitModule.h"

#include "src/app/Base.h"
#include "src/parts/Part.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/geometry/SurfaceData.h"
#include "src/parts/geometry/SurfaceUtility.h"
#include "src/parts/geometry/TransformUtility.h"
#include "src/parts/rendering/BurnMark.h"
#include "src/parts/stats/StatChange.h"
#include "src/parts/stats/StatsMenu.h"
#include "src/translations/TranslationState.h"
#include "src/world/PartJoint.h"
#include "src/world/UsePartData.h"
#include "src/world/scene/PartDrawSettings.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <memory>

namespace Tavo {

namespace {

constexpr std::int32_t kSliderPriority = 0;
constexpr std::int32_t kStatsRowPriority = 70;
constexpr std::int32_t kToggleRowPriority = 0;
constexpr float kImmunitySeconds = 0.1f;  // s
constexpr float kShakePerForce = 1.0f / 200.0f;
// Fragment copies are drawn like every rocket part, on the rockets' render sorting layer.
constexpr const char* kSortingLayer = "Rockets";

}  // namespace

void SplitModule::Initialize() {
    part = PartOf(*this);
    // A module that already carries a name when it is initialized gets its fragment's look back
    // here.
    if (!FragmentName().empty()) ApplyFragment();
}

SplitModule::Fragment* SplitModule::CurrentFragment() {
    const std::string name = FragmentName();
    const auto found = std::find_if(fragments.begin(), fragments.end(),
                                    [&](const Fragment& fragment) { return fragment.fragmentName == name; });
    // The pointer leads into `fragments` and is valid only until that vector changes. The split
    // marker yields null unless a definition uses the same name.
    return found == fragments.end() ? nullptr : &*found;
}

void SplitModule::ApplyFragment() {
    const Fragment* fragment = CurrentFragment();
    if (!fragment) return;
    for (const engine::Ref<engine::SceneObject>& object : fragment->toEnable)
        if (object) object->SetActive(true);
    // Hiding comes second, so an object in both lists ends up hidden.
    for (const engine::Ref<engine::SceneObject>& object : fragment->toDisable)
        if (object) object->SetActive(false);
}

void SplitModule::Split(UsePartData& data) {
    if (!FragmentName().empty()) return;
    Rocket* owner = rocket.Get();
    if (!owner || !part || !Base::partsLoader) return;
    // Player state and view anchor are read before the joint group changes, because the rebuild
    // below can alter the rocket they describe.
    const bool wasPlayer = owner->isPlayer.Value();
    const Double2 anchor = ViewAnchor(*owner);

    const std::vector<SplitModule*> pieces =
        fairing ? owner->jointsGroup.CollectSplitModules(part.Get(), this) : std::vector<SplitModule*>{this};
    std::vector<SplitModule*> made;
    for (SplitModule* piece : pieces)
        // A fragment met on the walk is already open; splitting it again would double it.
        if (piece == this || piece->FragmentName().empty()) piece->SplitPart(made);

    std::vector<Rocket*> children;
    // The rebuild waits until all pieces are replaced, so connected fairings come apart in one
    // pass rather than one rebuild per piece.
    JointGroup::RecreateRockets(*owner, children);
    if (wasPlayer) {
        // The old rocket first, as a decoupler asks: on a tie it stays the player.
        std::vector<Rocket*> candidates{owner};
        candidates.insert(candidates.end(), children.begin(), children.end());
        FollowBestControllable(candidates, anchor);
    }
    // The handler holds a checked reference, so a fragment destroyed before the event is skipped.
    // The push looks up its rocket when it runs, after the rebuild.
    for (SplitModule* fragment : made)
        data.shared->onAllUsed += engine::Handler<>::Keyed(engine::HandlerKey(fragment),
                                                           [module = engine::Ref<SplitModule>(fragment)] {
                                                               if (SplitModule* live = module.Get())
                                                                   live->Push();
                                                           });
}

void SplitModule::SplitPart(std::vector<SplitModule*>& made) {
    Rocket* owner = rocket.Get();
    Part* own = part.Get();
    if (!owner || !own) return;
    // Marking the part first makes a repeated use return early in `Split`, even one triggered from
    // `onDeploy`.
    fragmentName.SetValue(kSplitName);
    onDeploy.Invoke();
    owner->EnableCollisionImmunity(kImmunitySeconds);

    // The joints are copied out before the part leaves the group, since the loop below still needs
    // them to reconnect the fragments. For a later piece of a connected fairing, they can already
    // lead to copies of an earlier one.
    const std::vector<JointGroup::Joint> joints = owner->jointsGroup.GetJoints(own);
    owner->jointsGroup.RemovePart(own);
    for (std::size_t i = 0; i < fragments.size(); ++i) {
        SplitModule* copy = CreateFragment(i);
        if (!copy) continue;
        Part* copyPart = copy->part.Get();
        owner->jointsGroup.parts.push_back(copyPart);
        made.push_back(copy);
        const Fragment& fragment = copy->fragments[i];
        // Joints are made to old neighbours and not between the copies themselves. Two fragments
        // therefore stay on one rocket only if something still links them, such as a neighbour
        // that both touch.
        for (const JointGroup::Joint& joint : joints) {
            Part* other = joint->GetOtherPart(own);
            const bool touches = std::any_of(
                fragment.attachmentSurfaces.begin(), fragment.attachmentSurfaces.end(),
                [&](const engine::Ref<SurfaceData>& surface) {
                    float overlap = 0.0f;
                    engine::Vector2 point;
                    return surface && SurfaceUtility::SurfacesConnect(*other, *surface, overlap, point);
                });
            if (!touches) continue;
            if (fairing && detachEdges.Value()) {
                // Only the neighbour's first split module decides whether it counts as a fairing;
                // a neighbour without one is let go.
                const std::vector<SplitModule*>& otherModules = other->GetModules<SplitModule>();
                if (otherModules.empty() || !otherModules.front()->fairing) continue;
            }
            owner->jointsGroup.AddJoint(std::make_shared<PartJoint>(copyPart, other, joint->GetAnchor(own)));
        }
    }
    // The original goes last because each copy takes its parent, placement and burn from it.
    own->DestroyPart(false, false, DestructionReason::Intentional);
}

SplitModule* SplitModule::CreateFragment(std::size_t index) {
    Part* own = part.Get();
    const std::vector<Part*> copies = Base::partsLoader->DuplicateParts(kSortingLayer, {own});
    Part* copyPart = copies.empty() ? nullptr : copies.front();
    if (!copyPart) return nullptr;
    // The copy's module sits where this one sits in the part.
    const std::vector<SplitModule*>& ownModules = own->GetModules<SplitModule>();
    const std::vector<SplitModule*>& copyModules = copyPart->GetModules<SplitModule>();
    const auto position = std::find(ownModules.begin(), ownModules.end(), this) - ownModules.begin();
    // An index past the copy's modules means there is no counterpart, so the duplicate is
    // destroyed rather than left in the scene.
    if (position >= static_cast<std::ptrdiff_t>(copyModules.size())) {
        copyPart->DestroyPart(false, false, DestructionReason::Intentional);
        return nullptr;
    }
    SplitModule* copy = copyModules[static_cast<std::size_t>(position)];
    if (const SplitModule* original = templateModule.Get())
        copy->sceneObject()->SetName(original->sceneObject()->name());

    engine::Transform* placed = copyPart->transform();
    // The parent is set without keeping the world placement, and the local position and rotation
    // are then copied, so the fragment lands where the original stands. The surface tests in
    // `SplitPart` rely on this.
    placed->SetParent(own->transform()->parent(), false);
    placed->SetLocalPosition(own->transform()->localPosition());
    placed->SetLocalRotation(own->transform()->localRotation());
    if (const BurnMark* burnt = own->burnMark.Get()) {
        BurnMark* mark = copyPart->burnMark.Get();
        // The original's burn is carried over, so a scorched part does not turn into fresh
        // fragments; the mark is created first if the copy has none.
        if (!mark) {
            mark = copyPart->sceneObject()->AddComponent<BurnMark>();
            copyPart->burnMark = mark;
            mark->Initialize();
        }
        mark->burn = burnt->burn;
        mark->ApplyEverything();
    }
    // The name must be set before the look is applied, because `ApplyFragment` finds its fragment
    // by that name.
    copy->fragmentName.SetValue(fragments[index].fragmentName);
    copy->ApplyFragment();
    return copy;
}

void SplitModule::Push() {
    Fragment* fragment = CurrentFragment();
    Rocket* owner = rocket.Get();
    Part* own = part.Get();
    // A fragment no definition names has no force to push with.
    if (!fragment || !owner || !own) return;
    const engine::Vector2 force = fragment->separationForce.Value() * ForceMultiplier();
    if (engine::RigidBody* body = owner->rb2d.Get()) {
        const engine::Vector2 centre = own->centerOfMass.Value();
        const engine::Vector3 world = own->transform()->TransformPoint({centre.x, centre.y, 0.0f});
        // The impulse acts at the part's centre of mass, not the rocket's, so a fragment that is
        // off-centre on its rocket also starts to spin.
        body->AddImpulseAtPosition(TransformUtility::LocalToWorldDirection(*transform(), force), world.XY());
    }
    // The shake grows with the force after the multiplier: a magnitude of 100 gives 0.5. It also
    // happens when the rocket has no body to push.
    Shake(*owner, force.Magnitude() * kShakePerForce);
}

void SplitModule::ToggleDetachEdges(const std::vector<SeparatorBase*>& modules) {
    // The new value is fixed once from this module, so a mixed selection ends up uniform instead
    // of each fairing flipping its own.
    const bool value = !detachEdges.Value();
    StatChange::Record(
        StatChange::PartsOf(modules),
        [modules, value] {
            for (SeparatorBase* module : modules)
                if (auto* split = dynamic_cast<SplitModule*>(module); split && split->fairing)
                    split->detachEdges.SetValue(value);
        },
        true);
}

void SplitModule::Draw(const std::vector<SeparatorBase*>& modules, StatsMenu& menu,
                       const PartDrawSettings& settings) {
    float force = 0.0f;
    // Magnitudes are added, not vectors: two halves pushed 3 left and 3 right show 6, where a
    // vector sum would show 0.
    for (Fragment& fragment : fragments) force += fragment.separationForce.Value().Magnitude();
    const std::function<float()> multiplier = [this] { return ForceMultiplier(); };
    if (settings.buildStats && showForceMultiplier)
        DrawForceSlider(menu, kSliderPriority, modules, force, multiplier, forceMultiplier);
    else
        DrawForceStat(menu, kStatsRowPriority, force * ForceMultiplier());

    if (!fairing || !(settings.buildStats || settings.worldStats)) return;
    menu.DrawToggle(
        kToggleRowPriority, [] { return TranslationState::current().Detach_Edges_Label().ToText(); },
        [this, modules] { ToggleDetachEdges(modules); }, [this] { return detachEdges.Value(); },
        [this](const engine::Handler<>& refresh) { detachEdges.OnChange() += refresh; },
        [this](const engine::Handler<>& refresh) { detachEdges.OnChange() -= refresh; });
}

}  // namespace Tavo
