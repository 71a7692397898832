#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Tavo {

// A fixed goal of the open world's solar system, known by its id in progress records and in the world's
// set of completed challenges. The challenges themselves come with the career.
class Challenge {
public:
    std::string id;

    virtual ~Challenge() = default;

    // The challenges of the open world; none until the career builds them.
    static inline std::function<std::vector<std::shared_ptr<Challenge>>()> CreateChallenges = [] {
        return std::vector<std::shared_ptr<Challenge>>{};
    };
};

}  // namespace Tavo
