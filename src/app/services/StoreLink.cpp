/*
 * Reads the community links afresh on each call, opens their store page, then requests quitting if
 * asked.
 */
#include "src/app/services/StoreLink.h"

#include "src/app/CommunityLinks.h"

#include "engine/core/Engine.h"

namespace Tavo {

void StoreLink::OpenStore(bool quit) {
    CommunityLinks::OpenPage(CommunityLinks::Read().storePage);
    if (!quit) return;
    if (engine::Engine* engine = engine::Engine::main()) engine->RequestQuit();
}

}  // namespace Tavo
