#pragma once
#include "src/foundation/io/JsonMemberInfo.h"

namespace Tavo {

// Which declared members of a saved type are mapped: those that can be set and that no member rule
// excludes. Asked once per member of each type, the first time the type is written or read.
class SaveContractResolver {
public:
    static bool Keeps(const JsonMemberInfo& member);
};

}  // namespace Tavo
