#pragma once
#include "src/world/aero/BasicMeshData.h"

#include "engine/math/Vector2.h"

#include <vector>

namespace Tavo::World::Drag {

// A flame tail that curves away downstream: it leaves the surface along (1, tail_InitialSlope) and bends
// with tail_Acceleration, over as many profile rows as a chain of that many pieces gets.
struct CurvedMesh : BasicMeshData {
    float tail_InitialSlope = 1.0f;
    float tail_InitialVelocity = 1.0f;
    float tail_Acceleration = 1.0f;
    float tail_Scale = 1.0f;

    // tail_Resolution - (int) log base 1.8 of the piece count, at least 5; `out` is replaced.
    void GetPoints(int pieceCount, std::vector<engine::Vector2>& out) const;
    int Resolution(int pieceCount) const;
    // The tail's depth at spread x.
    float TailFunction(float x) const;

private:
    engine::Vector2 InitialVelocity() const;
};

}  // namespace Tavo::World::Drag
