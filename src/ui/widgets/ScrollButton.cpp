/*
 * Turns wheel input on a button into moves of a scroll element, `speed` times the amount, so an
 * amount of 2 at speed 30 moves it 60 units.
 */
#include "src/ui/widgets/ScrollButton.h"

#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/ScrollElement.h"

namespace Tavo {

void ScrollButton::OnStart() {
    if (!button) return;
    // Subscribing makes the button a wheel target.
    button->onScroll += engine::Handler<float>::Owned(*this, engine::HandlerKey(this, 1),
                                                      [this](float amount) { OnWheel(amount); });
}

void ScrollButton::OnWheel(float amount) {
    if (!scrollElement) return;
    const float step = static_cast<float>(speed) * amount;
    // An element open on both axes gets the same step on each, as two separate moves.
    if (scrollElement->vertical) scrollElement->Move({0, step});
    if (scrollElement->horizontal) scrollElement->Move({step, 0});
}

}  // namespace Tavo
