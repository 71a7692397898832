/*
 * Publishes the holder as `main`, then fills its part packs if a reader is installed by then.
 */
#include "src/app/GameIcons.h"

namespace Tavo {

void GameIcons::OnCreate() {
    main = this;
    if (loadPartPacks) partPacks = loadPartPacks();
}

}  // namespace Tavo
