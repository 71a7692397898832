#pragma once
#include "src/foundation/io/JsonMemberInfo.h"

namespace Tavo {

// The member rules of every saved file: two-float vectors keep "x" and "y", colours "r", "g", "b" and "a",
// Double3 "x", "y" and "z". A member is dropped when any rule excludes it.
class JsonPropertyFilter {
public:
    static bool IsExcluded(const JsonMemberInfo& member);
};

}  // namespace Tavo
