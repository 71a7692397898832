#include "src/parts/modules/ActivationSequenceModule.h"

#include <cmath>

namespace Tavo {

void ActivationSequenceModule::Activate(UsePartData& data) {
    const double step = std::nearbyint(static_cast<double>(state.Value()));
    // Once every step ran, further uses do nothing.
    if (!(step >= 0 && step < static_cast<double>(steps.size()))) return;
    steps[static_cast<std::size_t>(step)].Invoke(data);
    state.SetValue(state.Value() + 1.0f);
}

}  // namespace Tavo
