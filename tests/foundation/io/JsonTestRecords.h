/*
 * Sample records that give JSON code something to read and write. A record lists its mapped
 * members in a static JsonMembers tuple, pairing a JSON name with a member pointer or with a
 * getter and setter, so mapping code can walk the tuple without knowing the struct. The smaller
 * records nest inside EveryKind, and LargeRecord fills one of those with as many parts as the
 * caller asks for.
 */
#pragma once
#include "src/foundation/io/JsonField.h"
#include "src/foundation/io/JsonProperty.h"
#include "src/foundation/util/Double2.h"
#include "src/foundation/util/Double3.h"
#include "src/foundation/util/OrderedMap.h"

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

// Saved records for the JSON tests and the JSON benchmark, declared the way game records declare theirs.
namespace Tavo::testing {

enum class Mode { Sandbox = 0, Career = 1, Challenge = 2 };

// Short JSON names of its own, and a temperature that is "-Infinity" until heated.
struct PartRecord {
    // LargeRecord fills this struct from a brace list in declaration order, so moving or inserting
    // a member here changes what those values land in.
    std::string name;
    engine::Vector2 position;
    float temperature = -std::numeric_limits<float>::infinity();
    std::map<std::string, double> numbers;

    static constexpr auto JsonMembers() {
        return std::tuple{JsonField("n", &PartRecord::name), JsonField("p", &PartRecord::position),
                          JsonField("t", &PartRecord::temperature), JsonField("N", &PartRecord::numbers)};
    }
};

struct JointRecord {
    // LargeRecord stores positions in the parts vector here, so the numbers hold only while the
    // order of parts stays the same.
    int partA = 0;
    int partB = 0;

    static constexpr auto JsonMembers() {
        return std::tuple{JsonField("a", &JointRecord::partA), JsonField("b", &JointRecord::partB)};
    }
};

struct BurnRecord {
    float angle = 0.0f;
    std::string top;

    static constexpr auto JsonMembers() {
        return std::tuple{JsonField("angle", &BurnRecord::angle), JsonField("top", &BurnRecord::top)};
    }
};

// One member of every kind the saved files use.
struct EveryKind {
    bool enabled = true;
    int count = 3;
    std::int64_t big = 0;
    std::uint32_t flags = 0;
    float volume = 0.5f;
    // NaN compares unequal even to itself, so a check of this default needs isnan rather than ==.
    double mass = std::numeric_limits<double>::quiet_NaN();
    std::string title = "untitled";
    std::optional<std::string> note;  // left out while empty
    Mode mode = Mode::Career;
    engine::Vector2 position{1.0f, 2.0f};
    engine::Color tint{1.0f, 0.5f, 0.25f, 1.0f};
    Double2 velocity{3.0, 4.0};
    Double3 camera{0.0, 0.0, -10.0};
    std::vector<PartRecord> parts;
    std::vector<JointRecord> joints;
    OrderedMap<std::string, bool> toggles;
    std::map<int, std::string> byIndex;
    BurnRecord burn;  // written only once burned
    // Has no entry of its own in JsonMembers; it is there as the condition handed to WhenFlag for
    // "burn".
    bool burned = false;

    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    static constexpr auto JsonMembers() {
        return std::tuple{
            JsonField("enabled", &EveryKind::enabled),
            JsonField("count", &EveryKind::count),
            JsonField("big", &EveryKind::big),
            JsonField("flags", &EveryKind::flags),
            JsonField("volume", &EveryKind::volume),
            JsonField("mass", &EveryKind::mass),
            JsonField("title", &EveryKind::title),
            JsonField("note", &EveryKind::note),
            JsonField("mode", &EveryKind::mode),
            JsonField("position", &EveryKind::position),
            JsonField("tint", &EveryKind::tint),
            JsonField("velocity", &EveryKind::velocity),
            JsonField("camera", &EveryKind::camera),
            JsonField("parts", &EveryKind::parts),
            JsonField("joints", &EveryKind::joints),
            JsonField("toggles", &EveryKind::toggles),
            JsonField("byIndex", &EveryKind::byIndex),
            JsonField("burn", &EveryKind::burn).WhenFlag(&EveryKind::burned),
            JsonProperty("speed", &EveryKind::speed, &EveryKind::SetSpeed),
        };
    }

private:
    // Mapped through speed() and SetSpeed() instead of a member pointer. Being private, it also
    // stops EveryKind from being an aggregate, so callers default-construct one and then assign
    // members.
    float speed_ = 0.0f;
};

// A rocket-save-sized record: `parts` parts with a few saved variables each, and a joint between neighbours.
// About 110 bytes of compact JSON per part.
inline EveryKind LargeRecord(std::size_t parts) {
    EveryKind record;
    record.parts.reserve(parts);
    record.joints.reserve(parts);
    for (std::size_t i = 0; i < parts; ++i) {
        const float f = static_cast<float>(i);
        PartRecord part{
            "Fuel Tank " + std::to_string(i % 40), {f * 0.5f, f * -0.25f + 0.1f}, 20.0f + f * 0.001f, {}};
        // The fraction falls evenly and stays above zero: with 4 parts it runs 1, 0.75, 0.5, 0.25.
        // With 0 parts the loop body never runs, so nothing is divided by zero.
        part.numbers = {{"fuel_percent", 1.0 - static_cast<double>(i) / static_cast<double>(parts)},
                        {"size", 2.0}};
        // Parts 0, 3, 6 and so on go back to the unheated value, so a large record mixes infinite
        // and ordinary temperatures.
        if (i % 3 == 0) part.temperature = -std::numeric_limits<float>::infinity();
        record.parts.push_back(std::move(part));
        // Part 0 has no earlier neighbour, so n parts give n - 1 joints: 3 parts give {0, 1} and
        // {1, 2}.
        if (i > 0) record.joints.push_back({static_cast<int>(i - 1), static_cast<int>(i)});
    }
    return record;
}

// A member that can't be set is never mapped, either way.
struct FixedVersion {
    // The const member also removes the struct's copy assignment, so a test has to construct a
    // fresh object rather than assign over one.
    const int version = 2;
    int level = 1;

    static constexpr auto JsonMembers() {
        return std::tuple{JsonField("version", &FixedVersion::version),
                          JsonField("level", &FixedVersion::level)};
    }
};

}  // namespace Tavo::testing
