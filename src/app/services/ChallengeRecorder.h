#pragma once
#include <memory>
#include <vector>

namespace Tavo {

class Challenge;

// What one vehicle's history achieved of the open world's challenges. Holds only the completed ones until
// the career's progress recording arrives.
class ChallengeRecorder {
public:
    // In the order they were completed; each at most once.
    std::vector<std::shared_ptr<Challenge>> completed;

    const std::vector<std::shared_ptr<Challenge>>& GetCompleted() const { return completed; }
};

}  // namespace Tavo
