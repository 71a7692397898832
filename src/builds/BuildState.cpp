#include "src/builds/BuildState.h"

namespace Tavo {

void BuildState::OnCreate() {
    main = this;
}

}  // namespace Tavo
