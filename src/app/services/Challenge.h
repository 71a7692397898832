#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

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

    // A shown copy of the row template under `parent` for the challenge, in the completed look or not;
    // returns the row. Until the career draws its rows, the row's first text shows the challenge's id.
    static std::function<engine::SceneObject*(const Challenge& challenge, bool complete,
                                              const engine::SceneObject& rowTemplate,
                                              engine::Transform* parent, bool showDifficulty)>
        CreateChallengeElement;
};

}  // namespace Tavo
