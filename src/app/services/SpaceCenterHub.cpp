/*
 * Publishes the hub through `main`; an overriding OnCreate must call this one.
 */
#include "src/app/services/SpaceCenterHub.h"

namespace Tavo {

void SpaceCenterHub::OnCreate() {
    main = this;
}

}  // namespace Tavo
