#pragma once

namespace engine {

// Dynamic bodies move under forces and contacts; kinematic ones move only by their velocity or their
// transform and push dynamic ones aside; static ones never move by themselves.
enum class RigidBodyType { Dynamic, Kinematic, Static };

}  // namespace engine
