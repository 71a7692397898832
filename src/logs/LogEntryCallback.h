#pragma once
#include "src/logs/LogId.h"

#include <functional>
#include <string>

namespace Tavo {

// Takes each entry a flight-log builder makes: what was achieved, its reward (funds) and its text. A
// builder calls it at most once.
using LogEntryCallback = std::function<void(const LogId& id, double reward, const std::string& text)>;

}  // namespace Tavo
