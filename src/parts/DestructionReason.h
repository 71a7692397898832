#pragma once

namespace Tavo {

// Why a part or rocket was destroyed; the revert menu is offered for every reason but Intentional.
enum class DestructionReason { TerrainCollision = 0, RocketCollision = 1, Overheat = 2, Intentional = 3 };

}  // namespace Tavo
