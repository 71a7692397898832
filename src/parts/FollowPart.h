#pragma once
#include "src/ui/widgets/AttachWithArrow.h"

namespace Tavo {

class Part;

// Keeps a popup beside the centre of a part's outline as the part moves.
AttachWithArrow::PositionGetter FollowPart(Part& part);

}  // namespace Tavo
