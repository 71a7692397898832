/*
 * Builds the parenthesised text of a vector from the shortest form of each component.
 */
#include "src/foundation/util/Double3.h"

#include "src/foundation/util/NumberText.h"

namespace Tavo {

std::string Double3::ToString() const {
    return "(" + NumberText::Shortest(x) + ", " + NumberText::Shortest(y) + ", " + NumberText::Shortest(z) +
           ")";
}

}  // namespace Tavo
