#pragma once
#include "src/tutorials/TutorialBase.h"

#include "engine/core/Ref.h"

#include <array>
#include <memory>

namespace engine {
class RawImage;
class SceneObject;
}  // namespace engine

namespace Tavo {

class PartHolder;
class PickCategory;
class PickGrid;

// The first-build tutorial: once per installation, for a new player in one of the first app sessions, it
// points at the basic parts to drag onto the build grid, one kind after the other (capsule, engine and
// fuel tank, separator, parachute), each hint beside its part's icon in the picker.
class BuildTutorial : public TutorialBase {
public:
    static constexpr const char* kDoneMarker = "Tut_Basic_Build";
    static constexpr const char* kFirstTimeMarker = "First_Time_Playing";
    static constexpr const char* kInfiniteAreaMarker = "Tut_InfiniteBuildArea";
    static constexpr int kLastSession = 3;  // app starts after which it no longer begins

    // The hint popups, from the scene.
    engine::Ref<engine::SceneObject> capsulePopup;
    engine::Ref<engine::SceneObject> parachutePopup;
    engine::Ref<engine::SceneObject> fuelTankPopup;
    engine::Ref<engine::SceneObject> enginePopup;
    engine::Ref<engine::SceneObject> separatorPopup;
    engine::Ref<engine::SceneObject> descriptionPopup;
    engine::Ref<engine::SceneObject> infiniteArea;
    std::shared_ptr<const PickCategory> basicCategory;  // the picker category of the basic parts

    // Per run.
    engine::Ref<PartHolder> hold;    // the parts being dragged
    engine::Ref<PartHolder> active;  // the parts on the active build grid
    bool heldEngine = false;
    bool heldFuelTank = false;

    // Which icon each part hint points at: a part name and which of its icons (0 the first).
    struct IconTarget {
        const char* partName;
        int occurrence;
        engine::Ref<engine::SceneObject> BuildTutorial::*popup;
    };
    static constexpr std::array<IconTarget, 5> kIconTargets{{
        {"Capsule", 0, &BuildTutorial::capsulePopup},
        {"Engine Hawk", 0, &BuildTutorial::enginePopup},
        {"Fuel Tank", 1, &BuildTutorial::fuelTankPopup},
        {"Separator", 0, &BuildTutorial::separatorPopup},
        {"Parachute", 0, &BuildTutorial::parachutePopup},
    }};

    // Finds each hint's icon among the picker's current icons; a hint whose icon is missing has none.
    void FindIcons();
    // Brings each hint with an icon level with it, while the basic category is open.
    void AlignPopups();
    bool BasicOpen() const;

protected:
    void OnStart() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Begin();
    void QueueSteps();
    PickGrid* Picker() const;
    void KeepClearOfStatistics(engine::SceneObject& popup) const;
    void KeepClearAboveAndBelow(engine::SceneObject& popup) const;

    std::array<engine::Ref<engine::RawImage>, kIconTargets.size()> icons_;
    engine::Ref<PickGrid> subscribed_;
};

}  // namespace Tavo
