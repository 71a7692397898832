#include "src/career/CareerFields.h"

#include "src/builds/BuildFields.h"

namespace Tavo {

void CareerFields::Register() {
    static bool done = false;
    if (done) return;
    done = true;

    BuildFields::Register();
}

}  // namespace Tavo
