#include "src/parts/PartFields.h"

#include "src/ui/InterfaceFields.h"

namespace Tavo {

void PartFields::Register() {
    static bool done = false;
    if (done) return;
    done = true;

    InterfaceFields::Register();
}

}  // namespace Tavo
