/*
 * Starts the language set-up with an empty callback, so nothing here waits for it to finish.
 */
#include "src/ui/menus/HomeSceneStart.h"

#include "src/ui/menus/LanguageSettings.h"

#include "engine/core/Log.h"

namespace Tavo {

void HomeSceneStart::OnStart() {
    if (LanguageSettings* settings = LanguageSettings::main.Get())
        settings->Initialize([] {});
    else
        engine::Log::Warning("HomeSceneStart: no language settings in the base scene");
}

}  // namespace Tavo
