#pragma once
#include <cstdint>

namespace engine {

// What a render device keeps for one texture, mesh, shader or render target (GL names and the like).
// The owner holds it and frees it with itself; the device compares `version` with the owner's to
// know when to upload again.
struct GpuResource {
    virtual ~GpuResource() = default;
    std::uint64_t version = 0;
};

}  // namespace engine
