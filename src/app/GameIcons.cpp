#include "src/app/GameIcons.h"

namespace Tavo {

void GameIcons::OnCreate() {
    main = this;
}

}  // namespace Tavo
