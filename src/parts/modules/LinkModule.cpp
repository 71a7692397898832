/*
 * Subscribes to a computed input and writes its value to the output variable.
 */
#include "src/parts/modules/LinkModule.h"

namespace Tavo {

void LinkModule::OnCreate() {
    input.OnChange() += engine::Handler<>::Bind(this, &LinkModule::Apply);
}

void LinkModule::Apply() {
    output.SetValue(input.Value());
}

}  // namespace Tavo
