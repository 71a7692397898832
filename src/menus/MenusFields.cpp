#include "src/menus/MenusFields.h"

#include "src/career/CareerFields.h"
#include "src/audio/MusicPlayer.h"
#include "src/menus/HomeMenu.h"
#include "src/notifications/DevelopmentMenu.h"
#include "src/notifications/NotificationsManager.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/TextAdapter.h"

#include "engine/core/templates/FieldRegistry.h"

namespace Tavo {
namespace {

using engine::FieldRegistry;

// The worlds list and the world creation dialog.
void RegisterWorlds() {}

// The astronaut menu and its rows.
void RegisterAstronautMenu() {}

// The home menu, with the news panel and the notifications it starts.
void RegisterHome() {
    FieldRegistry::Register<HomeMenu>()
        .Base<BasicMenu>()
        .Field("menuMusic", &HomeMenu::menuMusic)
        .Field("version", &HomeMenu::version)
        .Field("developmentMenu", &HomeMenu::developmentMenu)
        .Field("homeBanner", &HomeMenu::homeBanner)
        .Field("settingsButton", &HomeMenu::settingsButton)
        .Method("OpenCommunity", &HomeMenu::OpenCommunity)
        .Method("OpenTutorials", &HomeMenu::OpenTutorials)
        .Method("OpenCredits", &HomeMenu::OpenCredits)
        .Method("OpenSettings", &HomeMenu::OpenSettings)
        .Method("OpenWebsite", &HomeMenu::OpenWebsite)
        .Method("OpenBannerPage", &HomeMenu::OpenBannerPage)
        .Method("Close", &HomeMenu::Close);
    FieldRegistry::Register<DevelopmentMenu>();
    FieldRegistry::Register<NotificationsManager>();
}

}  // namespace

void MenusFields::Register() {
    static bool done = false;
    if (done) return;
    done = true;

    CareerFields::Register();
    RegisterWorlds();
    RegisterAstronautMenu();
    RegisterHome();
}

}  // namespace Tavo
