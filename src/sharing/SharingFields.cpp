#include "src/sharing/SharingFields.h"

#include "src/menus/MenusFields.h"
#include "src/sharing/DeepLinkHandler.h"
#include "src/sharing/SharingMenu.h"

#include "engine/core/templates/FieldRegistry.h"

namespace Tavo {
namespace {

using engine::FieldRegistry;

// The sharing client is plain objects, no template fields: nothing to register yet.
void RegisterClient() {}

// The sharing menu and the app-link handler.
void RegisterMenus() {
    FieldRegistry::Register<SharingMenu>();
    FieldRegistry::Register<DeepLinkHandler>();
}

}  // namespace

void SharingFields::Register() {
    static bool done = false;
    if (done) return;
    done = true;

    MenusFields::Register();
    RegisterClient();
    RegisterMenus();
}

}  // namespace Tavo
