#pragma once
#include <vector>

namespace engine {
class SceneObject;
}

namespace Tavo {

// A piece of interface that gives itself its size from its content, at its start or every frame. Pieces
// built during a tap start only the next frame: the screen that built them asks them to size themselves
// at once, so the frame that first draws them shows them sized, not at their template's size.
class SizesItself {
public:
    virtual void SizeNow() = 0;

    // Every active piece under `built` (itself included) sizes itself now, in tree order. `found` is the
    // caller's kept list, emptied again afterwards.
    static void SizeAllNow(engine::SceneObject& built, std::vector<SizesItself*>& found);

protected:
    ~SizesItself() = default;
};

}  // namespace Tavo
