#pragma once
#include "engine/render/Resolution.h"

#include <vector>

namespace engine {

// What the system reports of the main display: every mode it offers, in the system's order (SDL lists
// larger sizes first, each size once per refresh rate), and its native (desktop) mode. Opens the video
// subsystem for the question when nothing else has; empty, respectively zero, when there is no display.
class DisplayModes {
public:
    static std::vector<Resolution> Read();
    static Resolution Native();
};

}  // namespace engine
