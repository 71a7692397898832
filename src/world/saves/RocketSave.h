#pragma once
#include "src/world/saves/JointSave.h"
#include "src/world/staging/StageSave.h"

#include "src/app/services/LocationData.h"
#include "src/app/services/RecordConverter.h"
#include "src/foundation/io/JsonField.h"
#include "src/parts/PartSave.h"

#include <string>
#include <tuple>
#include <vector>

namespace Tavo {

class Rocket;

// The saved form of one rocket of a world save. Read forgivingly (RecordConverter): a bad member keeps its
// default and the rest of the rocket still loads.
struct RocketSave {
    std::string rocketName;
    LocationData location;
    float rotation = 0.0f;  // degrees about the view axis
    float angularVelocity = 0.0f;
    bool throttleOn = false;
    float throttlePercent = 0.0f;
    bool RCS = false;
    std::vector<PartSave> parts;  // in the order of the rocket's part holder
    std::vector<JointSave> joints;
    std::vector<StageSave> stages;
    bool staging_EditMode = false;
    int branch = -1;  // flight-history branch; -1 for none

    // The save of a live rocket: joints and stages name its parts by their index in the part holder.
    static RocketSave FromRocket(const Rocket& rocket);

    static constexpr auto JsonMembers() {
        return std::tuple{JsonField("rocketName", &RocketSave::rocketName),
                          JsonField("location", &RocketSave::location),
                          JsonField("rotation", &RocketSave::rotation),
                          JsonField("angularVelocity", &RocketSave::angularVelocity),
                          JsonField("throttleOn", &RocketSave::throttleOn),
                          JsonField("throttlePercent", &RocketSave::throttlePercent),
                          JsonField("RCS", &RocketSave::RCS),
                          JsonField("parts", &RocketSave::parts),
                          JsonField("joints", &RocketSave::joints),
                          JsonField("stages", &RocketSave::stages),
                          JsonField("staging_EditMode", &RocketSave::staging_EditMode),
                          JsonField("branch", &RocketSave::branch)};
    }
};

template <>
struct JsonCodec<RocketSave> : RecordConverter<RocketSave> {};

}  // namespace Tavo
