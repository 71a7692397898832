#pragma once

namespace engine {

// Registers the drawing components with the field registry, so templates can hold meshes, sprites, world
// texts and particle systems and be cloned with their values: sorting, sprite, tint and mirroring; a text's
// size, colour, alignment and rich-text flag; a particle system's start ranges and curves. Call once at
// start-up, before any template naming them is read; later calls do nothing. Meshes and materials are not
// among them: the registry reads only shared constant assets by name, and both are made or chosen by code
// on the copy.
class RenderFields {
public:
    static void Register();
};

}  // namespace engine
