#pragma once
#include "src/foundation/logging/MsgLogger.h"

#include <string>
#include <string_view>

namespace Tavo {

// Collects every message, each ended by a line break, to show them together (load warnings in one
// message box). Empty when nothing was logged.
class StringLog : public MsgLogger {
public:
    void Log(std::string_view text) override;

    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

}  // namespace Tavo
