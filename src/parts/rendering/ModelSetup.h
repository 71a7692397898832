#pragma once
#include "engine/core/Behaviour.h"

#include <string>

namespace Tavo {

// The 3D model of a part. A stand-in until models are drawn: sorting layer and mesh set-up do nothing.
class ModelSetup : public engine::Behaviour {
public:
    virtual void SetSortingLayer(const std::string& layerName);
    // Sets the model's mesh up again after the part's shape changed.
    virtual void SetMesh();
};

}  // namespace Tavo
