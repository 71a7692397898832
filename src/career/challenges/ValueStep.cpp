#include "src/career/challenges/ValueStep.h"

namespace Tavo {

bool ValueStep::IsCompleted(const Location& /*location*/, const StatsRecorder& /*recorder*/,
                            std::optional<std::string>& /*progress*/) const {
    return false;
}

}  // namespace Tavo
