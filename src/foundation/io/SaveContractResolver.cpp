/*
 * Tests writability first, so the property filter sees only members that can be set.
 */
#include "src/foundation/io/SaveContractResolver.h"
#include "src/foundation/io/JsonPropertyFilter.h"

namespace Tavo {

bool SaveContractResolver::Keeps(const JsonMemberInfo& member) {
    return member.writable && !JsonPropertyFilter::IsExcluded(member);
}

}  // namespace Tavo
