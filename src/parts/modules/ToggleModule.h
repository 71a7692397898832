#pragma once
#include "src/translations/TranslationVariable.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace Tavo {

class MoveModule;
class StatsMenu;
struct PartDrawSettings;

// One on/off switch in the statistics menu that plays a part animation (a landing leg, a solar panel)
// to one of its two ends.
class ToggleModule : public engine::Behaviour {
public:
    ToggleModule() { SkipFrameCallbacks(); }

    TranslationVariable label;
    engine::Ref<MoveModule> state;

    // One row for the group (like toggles of all shown parts); a tap sets them all alike.
    void Draw(const std::vector<ToggleModule*>& group, StatsMenu& menu, const PartDrawSettings& settings);
    // Like toggles share their label text.
    std::string GroupKey() const;
    bool IsOn() const;
    // The tap: flips this toggle and gives the whole group its new target.
    void Tap(const std::vector<ToggleModule*>& group);

protected:
    void OnCreate() override;
};

}  // namespace Tavo
