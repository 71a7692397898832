/*
 * Logs the message, then empties the stored close action before calling it, so it runs once.
 */
#include "src/translations/ClosingMsgLogger.h"

#include "engine/core/Log.h"

#include <utility>

namespace Tavo {

void ClosingMsgLogger::Log(std::string_view text) {
    engine::Log::Info(text);
    if (auto close = std::exchange(onClose_, nullptr)) close();
}

}  // namespace Tavo
