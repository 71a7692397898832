#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <functional>
#include <vector>

namespace Tavo {

class BuildCamera;
class BuildGrid;
class BuildMenus;
class BuildSelector;
class MsgLogger;
class Part;
struct Blueprint;

// The build scene's keeper of the design in progress: turns the build grid into a blueprint and back,
// writes the world's persistent build and restores it when the scene opens. `main` is present only while
// the build scene is loaded.
class BuildState : public engine::Behaviour {
public:
    static inline engine::Ref<BuildState> main;

    // The build camera's default distance from the area, and the bounds' height it fits a design into.
    static constexpr float kDefaultCameraDistance = 20.0f;
    static constexpr float kCameraDistancePerHeight = 1.8f;
    static constexpr const char* kNotAllUnlocked = "Not all parts are unlocked\n\nDisabled not owned parts";

    engine::Ref<BuildCamera> buildCamera;
    engine::Ref<BuildMenus> buildMenus;  // the build's staging
    engine::Ref<BuildGrid> buildGrid;
    engine::Ref<BuildSelector> selector;

    // The active grid's parts in grid order with their staging; the inactive grid is not saved.
    Blueprint GetBlueprint(bool resetRotation) const;
    // Kept in the saving cache for the next scene and written to the world's "BlueprintPersistent".
    void UpdatePersistent(bool resetRotation);
    // The same, dropping the cached copy: the periodic save while the scene is open.
    void UpdatePersistent_NoCache();
    // The world's persistent build into the empty area, when there is one that reads.
    void LoadPersistent();
    // Replaces the build with the blueprint (its `offset` is added to its part positions in place). A
    // design saved against another centre line is moved onto this one, or centred with `centerInArea`.
    void LoadBlueprint(Blueprint& blueprint, MsgLogger& logger, bool centerInArea, bool recordUndo,
                       engine::Vector2 offset, const std::function<void()>& onLoaded);
    // Empties the build area: seats, stages, selection and both grids; with `recordUndo` as one
    // "Clear" step that brings it all back.
    virtual void Clear(bool recordUndo);
    // Frames the parts' build bounds, or the area's default view when there are none.
    void CenterCameraOnParts(const std::vector<Part*>& parts);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    // The parts in blueprint order: unlocked ones on the active grid, the others on the inactive one.
    std::vector<Part*> CreateAndAddParts(const Blueprint& blueprint, bool recordUndo, MsgLogger& logger);
};

}  // namespace Tavo
