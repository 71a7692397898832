#pragma once

namespace Tavo {

class Part;
class PolygonData;

// A part and the polygon of it found under a pointer.
class PartPolygonHit {
public:
    PartPolygonHit(Part* part, PolygonData* polygon) : part(part), polygon(polygon) {}

    Part* part;
    PolygonData* polygon;
};

}  // namespace Tavo
