#include "src/builds/HoldGrid.h"

#include "src/parts/geometry/ConvexPolygon.h"

namespace Tavo {

void HoldGrid::SnapBySurfaces(engine::Vector2) {}

void HoldGrid::ApplyMove(const HoldMove&) {}

bool HoldGrid::MoveOverlaps(const HoldMove&, const std::vector<ConvexPolygon>&) {
    return false;
}

std::vector<engine::Vector2Int> HoldGrid::GetCellsOfSegment(const Line2&, float, float) {
    return {};
}

HoldGrid::SurfaceCells HoldGrid::BuildSurfaceCells(const std::vector<SurfaceData*>&, float, float) {
    return {};
}

void HoldGrid::CollectSurfaceMoves(std::vector<HoldMove>&) {}

void HoldGrid::CollectSurfaceMoves(std::vector<HoldMove>&, const std::vector<Part*>&,
                                   const std::vector<Part*>&) {}

void HoldGrid::MatchSurfacePair(std::vector<HoldMove>&, const Line2&, const Line2&) {}

void HoldGrid::CollectAdaptMoves(std::vector<HoldMove>&) {}

void HoldGrid::CollectAdaptMoves(std::vector<HoldMove>&, const std::vector<Part*>&,
                                 const std::vector<Part*>&) {}

engine::Vector2 HoldGrid::PointAlongLine(const Line2&, float) {
    return {};
}

float HoldGrid::SurfaceAngleDelta(const std::pair<Line2, Line2>&) {
    return 0.0f;
}

}  // namespace Tavo
