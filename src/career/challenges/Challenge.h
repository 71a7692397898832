#pragma once
#include "src/career/challenges/ChallengeDifficulty.h"
#include "src/career/challenges/ChallengeStep.h"

#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
class Sprite;
class Transform;
}  // namespace engine

namespace Tavo {

class Planet;

// A fixed goal of the open world's solar system, known by its id in progress records and in the world's
// set of completed challenges. Holds no state: progress lives in the flight history.
class Challenge {
public:
    int displayPriority = 0;  // higher first
    std::string id;
    engine::Ref<Planet> owner;
    std::shared_ptr<const engine::Sprite> icon;
    // In the current language, each time they are shown.
    std::function<std::string()> title = [] { return std::string(); };
    std::function<std::string()> description = [] { return std::string(); };
    ChallengeDifficulty difficulty = ChallengeDifficulty::Easy;
    std::vector<std::shared_ptr<ChallengeStep>> steps;  // done in order
    bool returnSafely = false;

    Challenge() = default;
    // One that returns safely ends with a landing on Earth, when the loaded system has an Earth.
    Challenge(int displayPriority, std::string id, engine::Ref<Planet> owner,
              std::shared_ptr<const engine::Sprite> icon, std::function<std::string()> title,
              std::function<std::string()> description, ChallengeDifficulty difficulty,
              std::vector<std::shared_ptr<ChallengeStep>> steps, bool returnSafely);

    // The challenges of the loaded solar system, highest priority first.
    static std::vector<std::shared_ptr<Challenge>> CreateChallenges();

    // A shown copy of the row template under `parent` for the challenge, in the completed look or the
    // dimmed one; returns the row.
    static engine::SceneObject* CreateChallengeElement(const Challenge& challenge, bool complete,
                                                       const engine::SceneObject& rowTemplate,
                                                       engine::Transform* parent, bool showDifficulty);
};

}  // namespace Tavo
