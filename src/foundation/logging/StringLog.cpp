/*
 * Appends each message and a line break to one growing string.
 */
#include "src/foundation/logging/StringLog.h"

namespace Tavo {

void StringLog::Log(std::string_view text) {
    text_ += text;
    text_ += '\n';
}

}  // namespace Tavo
