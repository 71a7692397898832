/*
 * Fills in the example pack's record, leaving the engine name empty and the icon null.
 */
#include "src/mods/PackData.h"

namespace Tavo {

PackData PackData::CreateExample() {
    PackData data;
    data.DisplayName = "Example Textures";
    data.Version = "1.0";
    data.Description = "Example pack with game textures";
    data.Author = "Kestrel Orbiter";
    data.ShowIcon = false;
    return data;
}

}  // namespace Tavo
