#pragma once

namespace Tavo::World::Drag {

// The shape settings of one re-entry flame mesh, shared by its straight and curved kinds. A profile is a
// list of (spread, depth) points: how far the flame leans sideways at full lean, and how far it trails
// downstream of the surface.
struct BasicMeshData {
    float top_Move = 0.0f;  // the whole mesh shifts this far upstream (flow-frame +y)
    float top_Fade = 0.1f;  // profile depth over which the flame fades in from the surface
    bool extend = false;    // fade out beyond each chain end instead of inside it
    float side_FadeX = 0.3f;
    float side_FadeM = 0.3f;  // change of lean over which an inner side fade ends
    float textureWidth = 2.0f;
    bool randomizeHorizontalUV = false;
    bool startTexAfterTopFade = false;
    bool skipSurfaces = false;  // drop chain points inside the tail of another point
    bool reduceIfBelow = false;
    int tail_Resolution = 12;
};

}  // namespace Tavo::World::Drag
