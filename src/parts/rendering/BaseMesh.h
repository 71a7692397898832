#pragma once
#include "engine/core/Behaviour.h"

#include <string>

namespace Tavo {

// Base of the modules that build a part's mesh from its shape. The mesh modules themselves come later;
// until then nothing is drawn and these do nothing.
class BaseMesh : public engine::Behaviour {
public:
    // Puts the module's renderers on the named sorting layer.
    virtual void SetSortingLayer(const std::string& layerName);
    // Builds the mesh again from the part's current shape.
    virtual void GenerateMesh();
};

}  // namespace Tavo
