/*
 * Fills one row of the worlds list from a world's saved settings. Setup keeps its own reference to
 * the world, writes the name and the info text, and readies the row's buttons; InfoText builds the
 * text from the settings and a given time alone, touching no row. Setup must run before World or
 * Name give anything useful.
 */
#include "src/menus/WorldElement.h"

#include "src/menus/ClipboardExport.h"
#include "src/foundation/util/LocalClock.h"
#include "src/parts/Units.h"
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"
#include "src/ui/layout/HorizontalLayoutElement.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world_base/WorldSettings.h"

#include "engine/core/SceneObject.h"

#include <cmath>
#include <string>

namespace Tavo {

std::string WorldElement::InfoText(const WorldSettings& settings, std::int64_t nowTicks) {
    Tavo_Translation& texts = TranslationState::current();
    std::string text = texts.World_Mode_Name().InjectText(settings.mode.GetModeName(), "value").GetText();
    text += '\n';
    text += texts.World_Difficulty_Name().InjectText(settings.difficulty.GetDisplayName(), "value").GetText();
    // The quicksaves line appears just for worlds that forbid them.
    if (!settings.mode.allowQuicksaves) {
        text += '\n';
        text += texts.Allow_Quicksaves_Name().InjectText(texts.Off().ToText(), "value").GetText();
    }
    text += "<size=25>\n\n</size>";
    // A world that never recorded a time was just made.
    const std::int64_t last = settings.playtime.lastPlayedTime_Ticks;
    // Zero stands for no recorded time, so it must not be subtracted: the whole clock value would
    // show as the time since the last play. With a record 90 seconds old, the division below gives
    // a span of 90.0.
    const std::int64_t elapsed = last == 0 ? 0 : nowTicks - last;
    text += Units::FormatLastPlayed(
        Units::Span(static_cast<double>(elapsed) / static_cast<double>(LocalClock::kTicksPerSecond)));
    text += '\n';
    // An infinite or NaN total counts as 0, and fractions are dropped, so 59.9 becomes 59.
    const double played = settings.playtime.totalPlayTime_Seconds;
    text += Units::FormatTimePlayed(Units::Span(std::isfinite(played) ? std::trunc(played) : 0.0));
    return text;
}

void WorldElement::Setup(const WorldReference& world) {
    // Made anew from the name, since the caller's reference may be a temporary that ends with this
    // call.
    world_ = std::make_shared<const WorldReference>(world.worldName);
    if (TextAdapter* name = worldNameText.Get()) name->SetText(world.worldName);
    const WorldSettings settings = world.LoadSettings();
    if (TextAdapter* info = infoText.Get()) info->SetText(InfoText(settings, LocalClock::NowTicks()));
    if (Button* resume = resumeGameButton.Get()) resume->SetEnabled(world.HasPlayer());
    // Runs after the texts are set, so the layouts work with the new content.
    for (HorizontalLayoutElement* layout :
         sceneObject()->GetComponentsInChildren<HorizontalLayoutElement>(true))
        layout->UpdateHierarchy();
    if (Button* rename = renameButton.Get()) ClipboardExport::AttachWorldExport(*rename, *world_);
}

}  // namespace Tavo
