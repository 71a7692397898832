#pragma once

namespace engine {

// The number of times the app has been started on this device (the analytics session count), kept in the
// data folder. Marker files, tutorials and the home screen read it.
class AppSessions {
public:
    // Counts this run, once; the start-up calls it. Pointing the data folder elsewhere (tests do) counts the
    // run again there.
    static void RecordStart();
    // App starts so far, this one included (counted now if RecordStart has not run yet). At least 1.
    static int Count();
};

}  // namespace engine
