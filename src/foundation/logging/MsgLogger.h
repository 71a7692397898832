#pragma once
#include <string_view>

namespace Tavo {

// Where operations that refuse or half-fail report why: the toast for the player, a collecting log for
// loaders, or nowhere.
class MsgLogger {
public:
    virtual ~MsgLogger() = default;
    virtual void Log(std::string_view text) = 0;
};

}  // namespace Tavo
