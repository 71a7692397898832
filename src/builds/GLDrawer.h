#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Tavo {

class LineDrawer;

// Draws thin overlay lines after the build camera. For now the list of drawers: nothing is drawn yet.
class GLDrawer : public engine::Behaviour {
public:
    static inline engine::Ref<GLDrawer> main;

    std::vector<LineDrawer*> drawers;  // in registration order; one drawer may appear twice

    // Both do nothing while there is no drawer.
    static void Register(LineDrawer* drawer);
    // Removes the first occurrence.
    static void Unregister(LineDrawer* drawer);

protected:
    void OnCreate() override;
};

}  // namespace Tavo
