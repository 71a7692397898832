#pragma once
#include "src/builds/BuildFeature.h"
#include "src/foundation/io/JsonField.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <map>
#include <tuple>
#include <vector>

namespace Tavo {

class PopupAnimation;

// One tip at a time about a build feature the player has not used yet, once they have played long enough
// for it, and the count of each feature's uses. The counts are kept on the device, so a tip shown or a
// feature used never brings a tip again, in any world.
class BuildTutorialPopups : public engine::Behaviour {
public:
    static inline engine::Ref<BuildTutorialPopups> main;

    static constexpr const char* kFileName = "Feature_Use";
    static constexpr const char* kRemoteSwitch = "Tut_Build_Popups";

    struct Popup {
        BuildFeature type = BuildFeature::Symmetry;
        engine::Ref<PopupAnimation> popup;  // on the tip's object
    };
    struct FeatureTracker {
        int timesUsed = 0;
        static constexpr auto JsonMembers() {
            return std::tuple{JsonField("timesUsed", &FeatureTracker::timesUsed)};
        }
    };
    // Keyed by the feature's integer value, as enums are written; a feature without an entry was never
    // used.
    struct State {
        std::map<int, FeatureTracker> features;
        static constexpr auto JsonMembers() { return std::tuple{JsonField("features", &State::features)}; }
    };
    // The tip schedule, in the order it is tried.
    struct Tip {
        BuildFeature feature;
        double hours;  // of game time played
    };
    static constexpr Tip kSchedule[] = {{BuildFeature::Symmetry, 0.5},
                                        {BuildFeature::Stages, 1.5},
                                        {BuildFeature::AreaSelect, 2.0},
                                        {BuildFeature::DoubleClickSelect, 2.5}};

    std::vector<Popup> popups;
    State state;
    bool started = false;

    // Called once the start question is answered: shows at most one tip.
    void Initialize();
    // Counts one use of the feature; with `closeTip` its tip closes when it is shown.
    static void MarkUsed(BuildFeature feature, bool closeTip);
    // Shows the feature's first tip when enough time was played and the feature was never used.
    bool TryShowTip(BuildFeature feature, double hours);
    int TimesUsed(BuildFeature feature) const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void Start();
    void CountUse(BuildFeature feature, bool closeTip);
};

}  // namespace Tavo
