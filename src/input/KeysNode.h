#pragma once
#include "src/input/KeyActionMap.h"
#include "src/input/KeyAxis.h"

#include <functional>
#include <utility>
#include <vector>

namespace Tavo {

class InputKey;
namespace Variables {
class Float_Local;
}

// One game screen's key actions and key axes, dispatched every frame while the screen is current.
class KeysNode {
public:
    using Actions = std::vector<std::function<void()>>;

    KeyActionMap<Actions> onKeyDownActions;
    KeyActionMap<Actions> onKeyActions;
    KeyActionMap<Actions> onKeyUpActions;
    std::vector<std::pair<Variables::Float_Local*, KeyAxis>> axis;  // in first-use order

    void AddOnKeyDown(InputKey* key, std::function<void()> action);
    void AddOnKey(InputKey* key, std::function<void()> action);
    void AddOnKeyUp(InputKey* key, std::function<void()> action);
    // Several pairs may feed one variable; the variable must outlive this node.
    Variables::Float_Local& AddAxis(std::pair<InputKey*, InputKey*> negativePositive,
                                    Variables::Float_Local& variable);

    void Dispatch(const KeyActionMap<std::function<void()>>& globalKeyDownActions);
};

}  // namespace Tavo
