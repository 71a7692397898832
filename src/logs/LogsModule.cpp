#include "src/logs/LogsModule.h"

namespace Tavo {

// Placeholders until the flight log's builders land: nothing is logged.
void LogsModule::LogLanded(const LogEntryCallback&, bool, const Planet&, double, bool) {}
void LogsModule::LogDock(const LogEntryCallback&, const Planet&, bool, State_Orbit) {}
void LogsModule::LogChangedSOI(const LogEntryCallback&, const Planet&, const Planet&) {}
void LogsModule::LogLeftCapsule(const LogEntryCallback&, const Planet&, bool, State_Orbit) {}
void LogsModule::LogCrash(const LogEntryCallback&, const Planet&) {}
void LogsModule::LogCollectedRock(const LogEntryCallback&, const Planet&, double) {}
void LogsModule::LogReentry(const LogEntryCallback&, const Planet&, double) {}
void LogsModule::LogAtmosphere(const LogEntryCallback&, const Planet&, State_Atmosphere, State_Atmosphere,
                               bool) {}
void LogsModule::LogFlag(const LogEntryCallback&, const Planet&, double) {}
void LogsModule::LogOrbit(const LogEntryCallback&, const Planet&, State_Orbit, State_Orbit, State_Orbit) {}
void LogsModule::LogHeight(const LogEntryCallback&, double) {}

}  // namespace Tavo
