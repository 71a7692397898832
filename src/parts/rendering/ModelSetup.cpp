#include "src/parts/rendering/ModelSetup.h"

namespace Tavo {

void ModelSetup::SetSortingLayer(const std::string&) {}

void ModelSetup::SetMesh() {}

}  // namespace Tavo
