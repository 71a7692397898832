#include "src/ui/widgets/DropTarget.h"

#include "src/input/InputStayData.h"
#include "src/input/Pointcast.h"
#include "src/ui/widgets/Button.h"

#include "engine/core/Transform.h"

namespace Tavo {

void DropTarget::OnStart() {
    if (!button) return;
    button->onHold += engine::Handler<const InputStayData&>::Owned(
        *this, engine::HandlerKey(this, 1), [this](const InputStayData& data) {
            if (!draggable) return;
            // The screen movement as a world movement on the target's own plane, through its canvas's
            // camera when it has one.
            const engine::Vector2 now = data.position.pixel;
            const engine::Vector3 d = Pointcast::ScreenToWorld(now, transform()) -
                                      Pointcast::ScreenToWorld(now - data.delta.deltaPixel, transform());
            transform()->SetPosition(transform()->position() + engine::Vector3{d.x, d.y, 0});
        });
    button->onUp +=
        engine::Handler<>::Owned(*this, engine::HandlerKey(this, 2), [this] { OnDropAction.Invoke(); });
}

}  // namespace Tavo
