#include "src/ui/widgets/DropTarget.h"

#include "src/input/InputStayData.h"
#include "src/ui/widgets/Button.h"

#include "engine/core/Transform.h"

namespace Tavo {

void DropTarget::OnStart() {
    if (!button) return;
    button->onHold += engine::Handler<const InputStayData&>::Owned(
        *this, engine::HandlerKey(this, 1), [this](const InputStayData& data) {
            if (!draggable) return;
            // The screen delta is applied as is: on the screen-space overlay a pixel is a world unit.
            const engine::Vector2 d = data.delta.deltaPixel;
            transform()->SetPosition(transform()->position() + engine::Vector3{d.x, d.y, 0});
        });
    button->onUp +=
        engine::Handler<>::Owned(*this, engine::HandlerKey(this, 2), [this] { OnDropAction.Invoke(); });
}

}  // namespace Tavo
