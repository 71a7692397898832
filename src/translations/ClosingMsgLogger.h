#pragma once
#include "src/foundation/logging/MsgLogger.h"

#include <functional>
#include <string_view>

namespace Tavo {

// Stands in for a message box until the menus exist: shows nothing, writes the message to the log and then
// counts as closed at once, running its close action (once), so whoever waits for the box goes on.
class ClosingMsgLogger : public MsgLogger {
public:
    explicit ClosingMsgLogger(std::function<void()> onClose) : onClose_(std::move(onClose)) {}

    void Log(std::string_view text) override;

private:
    std::function<void()> onClose_;
};

}  // namespace Tavo
