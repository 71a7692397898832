#pragma once

namespace Tavo {

// Which groups of rows a part's statistics drawing includes.
struct PartDrawSettings {
    bool drawTitle = false;
    bool buildStats = false;  // editable rows of the build scene
    bool worldStats = false;  // rows meant for flight
    bool drawDescription = false;
    bool showAllSeats = false;  // a crew part lists its empty seats too

    // Shared presets: parts in the picker, on the build grid, in flight. Not constant: a crew part's
    // menu sets `showAllSeats` on the preset it opens with, and the preset keeps it.
    static PartDrawSettings PickGrid;
    static PartDrawSettings Build;
    static PartDrawSettings World;
};

}  // namespace Tavo
