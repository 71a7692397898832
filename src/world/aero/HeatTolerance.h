#pragma once
#include <cstdint>

namespace Tavo::World::Drag {

// How much heat a part or heat module takes before it overheats (see Aero::GetHeatTolerance).
enum class HeatTolerance : std::int32_t { Low = 0, Mid = 1, High = 2 };

}  // namespace Tavo::World::Drag
