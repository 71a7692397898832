#include "src/input/WidgetTouchable.h"

#include "src/input/Pointcast.h"

namespace Tavo {

WidgetTouchable& WidgetTouchable::instance() {
    static WidgetTouchable widget;
    return widget;
}

bool WidgetTouchable::PointcastElement(const TouchPosition& position) {
    return Pointcast::WidgetUnder(position) != nullptr;
}

}  // namespace Tavo
