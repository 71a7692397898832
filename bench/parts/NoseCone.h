#pragma once
// The 48-sample curve pipe the part benchmarks rebuild: a nose cone of two curves.
#include "src/parts/geometry/CurvePipe.h"
#include "src/parts/geometry/PipeSurface.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"

namespace bench_parts {

struct ConePart {
    Tavo::CurvePipe* pipe;
    Tavo::PipeSurface* surface;
};

// Two curves: 25 samples of the first and 23 more of the second, whose first sample is the shared end.
inline ConePart MakeCone(bool reduce) {
    using engine::Vector2;
    engine::SceneObject* object = engine::SceneObject::Create("Nose cone");
    auto* pipe = object->AddComponent<Tavo::CurvePipe>();
    for (const Vector2 p : {Vector2(1.25f, 0), Vector2(1.25f, 1.5f), Vector2(1.1f, 2.5f), Vector2(0.8f, 3.5f),
                            Vector2(0.05f, 4.5f)})
        pipe->points.emplace_back(p);
    pipe->pointCount = {25, 24};
    pipe->reduceResolution = reduce;
    auto* surface = object->AddComponent<Tavo::PipeSurface>();
    surface->pipeData = pipe;
    pipe->Initialize();
    surface->Initialize();
    return {pipe, surface};
}

}  // namespace bench_parts
