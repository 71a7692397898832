/*
 * Builds the plain serializer on the first call and returns that same object ever after.
 */
#include "src/mods/JsonFileHelpers.h"

namespace Tavo {

const PackSerializer& JsonFileHelpers::GetDefaultSerializer() {
    static const PackSerializer serializer;
    return serializer;
}

}  // namespace Tavo
