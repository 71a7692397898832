#include "src/builds/GLDrawer.h"

#include <algorithm>

namespace Tavo {

void GLDrawer::OnCreate() {
    main = this;
}

void GLDrawer::Register(LineDrawer* drawer) {
    if (GLDrawer* self = main.Get()) self->drawers.push_back(drawer);
}

void GLDrawer::Unregister(LineDrawer* drawer) {
    GLDrawer* self = main.Get();
    if (!self) return;
    const auto found = std::find(self->drawers.begin(), self->drawers.end(), drawer);
    if (found != self->drawers.end()) self->drawers.erase(found);
}

}  // namespace Tavo
