#include "src/parts/rendering/BaseMesh.h"

namespace Tavo {

void BaseMesh::SetSortingLayer(const std::string&) {}

void BaseMesh::GenerateMesh() {}

}  // namespace Tavo
