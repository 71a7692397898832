/*
 * Runs the stored callback list on destruction, skipping an empty one.
 */
#include "src/foundation/util/DestroyableBehaviour.h"

namespace Tavo {

void DestroyableBehaviour::OnDestroy() {
    if (!onDestroy.Empty()) onDestroy.Invoke();
}

}  // namespace Tavo
