#pragma once
#include "src/foundation/io/JsonMemberInfo.h"

namespace Tavo {

// Decides that some members of some type are neither written nor read.
class JsonMemberRule {
public:
    virtual ~JsonMemberRule() = default;
    virtual bool IsExcluded(const JsonMemberInfo& member) const = 0;
};

}  // namespace Tavo
