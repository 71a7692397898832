#pragma once
#include <string_view>
#include <typeindex>

namespace Tavo {

// One declared member of a saved type, as the member rules see it.
struct JsonMemberInfo {
    std::string_view name;  // the JSON name
    std::type_index declaringType;
    bool writable = true;  // false for a const field
};

}  // namespace Tavo
