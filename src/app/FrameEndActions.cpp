#include "src/app/FrameEndActions.h"

namespace Tavo {

void FrameEndActions::OnCreate() {
    main = this;
}

void FrameEndActions::OnFrameEnd() {
    if (onBeforeFrameEnd_Once.Empty()) return;
    // A throwing action skips those after it, as any event does, and the list is emptied all the same, so
    // the failure cannot repeat every frame. The engine logs the exception.
    try {
        onBeforeFrameEnd_Once.Invoke();
    } catch (...) {
        onBeforeFrameEnd_Once.Clear();
        throw;
    }
    onBeforeFrameEnd_Once.Clear();
}

}  // namespace Tavo
