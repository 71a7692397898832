/*
 * Loads the use counts once, hides the tips, shows at most one that is due, and saves the counts
 * on destruction. Showing a tip and using the feature raise the same count, and a count above zero
 * rules the tip out.
 */
#include "src/builds/BuildTutorialPopups.h"

#include "src/app/services/PlaytimeTracker.h"
#include "src/app/services/RemoteConfig.h"
#include "src/builds/BuildSceneManager.h"
#include "src/foundation/io/FileLocations.h"
#include "src/foundation/io/JsonFiles.h"
#include "src/ui/widgets/PopupAnimation.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <exception>
#include <string>

namespace Tavo {

namespace {

int Key(BuildFeature feature) {
    return static_cast<int>(feature);
}

}  // namespace

void BuildTutorialPopups::OnCreate() {
    main = this;
}

void BuildTutorialPopups::OnStart() {
    Start();
}

void BuildTutorialPopups::Start() {
    if (started) return;
    // Set before the rest because Initialize calls Start again; without the flag the two could
    // recurse.
    started = true;
    // A missing or damaged file starts every count at zero; the close writes a sound one.
    JsonFiles::TryLoad(FileLocations::GetMarkerFile(kFileName), state);
    for (const Popup& entry : popups)
        if (PopupAnimation* popup = entry.popup.Get()) popup->sceneObject()->SetActive(false);
    if (!BuildSceneManager::main) Initialize();
}

void BuildTutorialPopups::Initialize() {
    Start();
    if (!RemoteConfig::GetBool(kRemoteSwitch, true) || !BuildSceneManager::main) return;
    // Stops at the first tip shown, so others that are due wait for a later call.
    for (const Tip& tip : kSchedule)
        if (TryShowTip(tip.feature, tip.hours)) return;
}

bool BuildTutorialPopups::TryShowTip(BuildFeature feature, double hours) {
    // Hours become seconds: 1.5 needs 5400, and exactly 5400 is enough.
    if (hours * 3600.0 > PlaytimeTracker::GetPlaytime().gameTimeSeconds) return false;
    if (TimesUsed(feature) > 0) return false;
    for (const Popup& entry : popups) {
        PopupAnimation* popup = entry.popup.Get();
        if (entry.type != feature || !popup) continue;
        popup->sceneObject()->SetActive(true);
        // A tip shown counts as a use, so it never comes again.
        CountUse(feature, false);
        return true;
    }
    // No live popup for the feature: nothing is counted, and the schedule goes on to the next tip.
    return false;
}

int BuildTutorialPopups::TimesUsed(BuildFeature feature) const {
    const auto found = state.features.find(Key(feature));
    return found == state.features.end() ? 0 : found->second.timesUsed;
}

void BuildTutorialPopups::MarkUsed(BuildFeature feature, bool closeTip) {
    // Without a live instance the use is not counted.
    if (BuildTutorialPopups* tips = main.Get()) tips->CountUse(feature, closeTip);
}

void BuildTutorialPopups::CountUse(BuildFeature feature, bool closeTip) {
    // A missing entry is created at zero, so the first use reads 1.
    ++state.features[Key(feature)].timesUsed;
    if (!closeTip) return;
    for (const Popup& entry : popups) {
        PopupAnimation* popup = entry.popup.Get();
        if (entry.type == feature && popup && popup->sceneObject()->activeSelf()) {
            popup->Disable();
            return;
        }
    }
}

void BuildTutorialPopups::OnDestroy() {
    // Another instance may have taken `main` since; its reference must stay.
    if (main.Get() == this) main = nullptr;
    // The counts were never loaded in this case, and saving would replace the stored ones with an
    // empty state.
    if (!started) return;
    try {
        JsonFiles::SaveJson(FileLocations::GetMarkerFile(kFileName), state, true);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Could not save the feature use counts: ") + error.what());
    }
}

}  // namespace Tavo
