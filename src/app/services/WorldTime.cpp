#include "src/app/services/WorldTime.h"

namespace Tavo {

void WorldTime::OnCreate() {
    main = this;
}

}  // namespace Tavo
