#pragma once

namespace Tavo {

class Orbit;

// When a transfer orbit and a target orbit each pass their meeting point: a crossing of the two, or the
// closest-approach direction when they do not cross. World times in seconds.
class FlybyTimeData {
public:
    double transferTime;  // the transfer orbit's passage of the meeting point
    double targetTime;    // the target orbit's passage of the same point

    // Of the two crossings, the later passage after transferStartTime is the meeting unless pickEarlier.
    FlybyTimeData(const Orbit& transferOrbit, const Orbit& targetOrbit, double transferStartTime,
                  double targetStartTime, bool pickEarlier);

    // The craft gets there before the target.
    bool IsEarly() const { return transferTime < targetTime; }
    double TimeDifference() const;
};

}  // namespace Tavo
