/*
 * Tests BuildManager::main at each call, so the tint follows the scene without being refreshed.
 */
#include "src/parts/rendering/BuildColor.h"

#include "src/app/services/BuildManager.h"

namespace Tavo {

engine::Color BuildColor::GetColor() const {
    return BuildManager::main ? buildColor : engine::Color::White();
}

}  // namespace Tavo
