#include "src/app/GameIcons.h"

#include "engine/render/Sprite.h"

namespace Tavo {

void GameIcons::OnCreate() {
    main = this;
}

}  // namespace Tavo
