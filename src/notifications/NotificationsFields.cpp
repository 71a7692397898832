/*
 * Tells the field registry which members of the notification and news components templates can
 * name. The single entry point runs the home screens' registration first, then the receiver and
 * manager, then the popups and the news menu. Each entry ties a text name to a member pointer.
 */
#include "src/notifications/NotificationsFields.h"

#include "src/notifications/AnnouncementMenus.h"
#include "src/notifications/DevelopmentMenu.h"
#include "src/notifications/NotificationsManager.h"
#include "src/notifications/NotificationsReceiver.h"

#include "src/menus/MenusFields.h"
#include "src/input/BasicMenu.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/ScrollElement.h"
#include "src/ui/widgets/TextAdapter.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

#include "engine/core/templates/FieldRegistry.h"

namespace Tavo {
namespace {

using engine::FieldRegistry;

// Push set-up and the notification list.
void RegisterReceiver() {
    // Both types are registered without a field, so the registry knows them but gets no member to
    // fill.
    FieldRegistry::Register<NotificationsReceiver>();
    FieldRegistry::Register<NotificationsManager>();
}

// The announcement popups and the development news.
void RegisterAnnouncements() {
    FieldRegistry::Register<AnnouncementMenus>()
        .Field("videoMenu", &AnnouncementMenus::videoMenu)
        .Field("videoTitle", &AnnouncementMenus::videoTitle)
        .Field("videoThumbnail", &AnnouncementMenus::videoThumbnail)
        .Field("viewVideoButton", &AnnouncementMenus::viewVideoButton)
        .Field("defaultVideoMenu", &AnnouncementMenus::defaultVideoMenu)
        .Field("handmadeAnnounceMenu", &AnnouncementMenus::handmadeAnnounceMenu)
        .Field("updateMenu", &AnnouncementMenus::updateMenu)
        .Field("updateTitle", &AnnouncementMenus::updateTitle)
        .Field("patchNotes", &AnnouncementMenus::patchNotes)
        .Field("updateButton", &AnnouncementMenus::updateButton)
        .Field("playButton", &AnnouncementMenus::playButton)
        .Field("peakMenu", &AnnouncementMenus::peakMenu)
        .Field("peakTitle", &AnnouncementMenus::peakTitle)
        .Field("peakImage", &AnnouncementMenus::peakImage)
        .Field("peakText", &AnnouncementMenus::peakText);
    // Name and pointer have to be kept in step by hand: openButtonText and textPrefab share one
    // type, so swapping their pointers would still compile. The menu's running state, such as
    // builtElements and fetching, is left out.
    FieldRegistry::Register<DevelopmentMenu>()
        .Field("openButtonText", &DevelopmentMenu::openButtonText)
        .Field("menu", &DevelopmentMenu::menu)
        .Field("holder", &DevelopmentMenu::holder)
        .Field("scroller", &DevelopmentMenu::scroller)
        .Field("spacePrefab", &DevelopmentMenu::spacePrefab)
        .Field("textPrefab", &DevelopmentMenu::textPrefab)
        .Field("imagePrefab", &DevelopmentMenu::imagePrefab)
        .Field("videoPrefab", &DevelopmentMenu::videoPrefab);
}

}  // namespace

void NotificationsFields::Register() {
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a call made from inside the registrations below would return
    // at once.
    done = true;

    MenusFields::Register();
    RegisterReceiver();
    RegisterAnnouncements();
}

}  // namespace Tavo
