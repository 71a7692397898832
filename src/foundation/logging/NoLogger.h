#pragma once
#include "src/foundation/logging/MsgLogger.h"

namespace Tavo {

// Discards: for checks that must run without telling the player why they failed.
class NoLogger : public MsgLogger {
public:
    void Log(std::string_view) override {}
};

}  // namespace Tavo
