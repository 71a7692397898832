#pragma once

namespace engine {

// Whether a content fitter sizes an axis, and to what.
enum class ContentFitMode { Unconstrained, PreferredSize };

}  // namespace engine
