#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <vector>

namespace Tavo {

class Part;

// The selected parts, in the order they were selected, with one change callback per operation. Parts are
// held weakly: a destroyed part simply drops out.
class PartSelection : public engine::Behaviour {
public:
    std::vector<engine::Ref<Part>> selected;  // no repeats; may hold handles of destroyed parts
    // Called after every operation, also when the set did not change.
    std::function<void()> onSelectedChange;

    void Select(const std::vector<Part*>& parts);
    void Deselect(const std::vector<Part*>& parts);
    void ToggleSelected(Part* part);
    void DeselectAll();

    bool IsSelected(const Part* part) const;
    // The live selected parts in selection order.
    std::vector<Part*> GetSelectedParts() const;

private:
    void Changed();
};

}  // namespace Tavo
