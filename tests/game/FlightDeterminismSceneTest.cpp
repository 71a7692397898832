// The same flight of a large rocket from the same start, 600 frames with a staging half-way, run twice in
// one process and once in another: every part's body (position, velocity, angle), every tank's fill and
// every part's temperature are the same to the bit in every frame.
#include "src/parts/Part.h"
#include "src/parts/PartHolder.h"
#include "src/parts/modules/ResourceModule.h"
#include "src/world/Rocket.h"
#include "src/world/WorldLocation.h"
#include "tests/game/LargeRocketFlight.h"
#include "tests/game/SecondTestProcess.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace Tavo {
namespace {

constexpr int kParts = 60;  // every kind of the large rocket, small enough for the sanitizer build
constexpr int kFrames = 600;
constexpr int kStagingFrame = 300;
// Set for the second process: where it writes its record.
constexpr const char* kRecordVariable = "KESTREL_FLIGHT_RECORD";
constexpr const char* kRecorder = "FlightDeterminism.DISABLED_RecordsTheFlightForAnotherProcess";

// FNV-1a over the exact bits of each value.
class Hash {
public:
    template <typename T>
    void Add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char byte : bytes) value_ = (value_ ^ byte) * 0x100000001b3ull;
    }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0xcbf29ce484222325ull;
};

struct Frame {
    std::uint64_t hash = 0;
    std::vector<std::string> parts;  // "rocket r part p <name>", in rocket and part order
    std::vector<std::uint64_t> partHashes;
};

Frame Capture() {
    Frame frame;
    Hash all;
    const std::vector<Rocket*> rockets = testing::LargeRocketFlight::Rockets();
    for (std::size_t r = 0; r < rockets.size(); ++r) {
        Rocket& rocket = *rockets[r];
        Hash body;
        if (const engine::RigidBody* rb = rocket.rb2d.Get()) {
            body.Add(rb->position());
            body.Add(rb->velocity());
            body.Add(rb->rotation());
            body.Add(rb->angularVelocity());
        }
        if (rocket.location) {
            body.Add(rocket.location->position.Value());
            body.Add(rocket.location->velocity.Value());
        }
        if (!rocket.partHolder) continue;
        const std::vector<Part*>& parts = rocket.partHolder->parts;
        for (std::size_t p = 0; p < parts.size(); ++p) {
            Part& part = *parts[p];
            Hash one = body;
            one.Add(part.transform()->localPosition());
            one.Add(part.temperature);
            for (ResourceModule* tank : part.GetModules<ResourceModule>())
                one.Add(tank->resourcePercent.Value());
            frame.parts.push_back("rocket " + std::to_string(r) + " part " + std::to_string(p) + " " +
                                  part.sceneObject()->name());
            frame.partHashes.push_back(one.value());
            all.Add(one.value());
        }
    }
    frame.hash = all.value();
    return frame;
}

// The flight, frame by frame; empty with a failure when it could not start.
std::vector<Frame> Fly() {
    testing::LargeRocketFlight flight(kParts);
    EXPECT_EQ(flight.error, "");
    if (!flight.error.empty()) return {};
    std::vector<Frame> frames;
    for (int i = 0; i < kFrames; ++i) {
        if (i == kStagingFrame) testing::LargeRocketFlight::UseNextStage();
        flight.Frame();
        frames.push_back(Capture());
    }
    EXPECT_GT(testing::LargeRocketFlight::Rockets().size(), 1u) << "the staging dropped a piece";
    EXPECT_GT(testing::LargeRocketFlight::PlayerClimb(), 0.0);
    return frames;
}

// The first difference, named; empty when the two records are equal.
std::string FirstDifference(const std::vector<Frame>& a, const std::vector<Frame>& b) {
    if (a.size() != b.size()) return std::to_string(a.size()) + " frames against " + std::to_string(b.size());
    for (std::size_t f = 0; f < a.size(); ++f) {
        if (a[f].hash == b[f].hash && a[f].parts == b[f].parts && a[f].partHashes == b[f].partHashes)
            continue;
        std::ostringstream out;
        out << "frame " << f << ": ";
        const std::size_t n = std::min(a[f].parts.size(), b[f].parts.size());
        for (std::size_t p = 0; p < n; ++p)
            if (a[f].parts[p] != b[f].parts[p] || a[f].partHashes[p] != b[f].partHashes[p]) {
                out << a[f].parts[p] << " against " << b[f].parts[p];
                return out.str();
            }
        out << a[f].parts.size() << " parts against " << b[f].parts.size();
        return out.str();
    }
    return "";
}

void Write(const std::vector<Frame>& frames, const std::string& path) {
    std::ofstream out(path);
    for (const Frame& frame : frames) {
        out << frame.hash << ' ' << frame.parts.size() << '\n';
        for (std::size_t p = 0; p < frame.parts.size(); ++p)
            out << frame.partHashes[p] << ' ' << frame.parts[p] << '\n';
    }
}

std::vector<Frame> Read(const std::string& path) {
    std::ifstream in(path);
    std::vector<Frame> frames;
    Frame frame;
    std::size_t count = 0;
    while (in >> frame.hash >> count) {
        frame.parts.assign(count, "");
        frame.partHashes.assign(count, 0);
        for (std::size_t p = 0; p < count; ++p) {
            in >> frame.partHashes[p];
            in.get();
            std::getline(in, frame.parts[p]);
        }
        frames.push_back(frame);
    }
    return frames;
}

TEST(FlightDeterminism, TheSameStartFliesTheSameTwiceAndInAnotherProcess) {
    // The other process flies beside this one.
    testing::SecondTestProcess other(kRecorder, kRecordVariable, true);
    const std::vector<Frame> first = Fly();
    ASSERT_EQ(first.size(), static_cast<std::size_t>(kFrames));
    EXPECT_NE(first.front().hash, first.back().hash) << "the record follows the flight";
    const std::vector<Frame> second = Fly();
    EXPECT_EQ(FirstDifference(first, second), "") << "second flight in this process";

    ASSERT_EQ(other.Wait(), 0) << other.Output();
    EXPECT_EQ(FirstDifference(first, Read(other.record().string())), "") << "flight in a second process";
}

TEST(FlightDeterminism, NamesTheFirstFrameAndPartThatDiffer) {
    std::vector<Frame> a(3);
    for (Frame& frame : a) {
        frame.parts = {"rocket 0 part 0 Engine", "rocket 0 part 1 Tank"};
        frame.partHashes = {1, 2};
    }
    std::vector<Frame> b = a;
    EXPECT_EQ(FirstDifference(a, b), "");
    b[1].partHashes[1] = 3;
    b[2].partHashes[0] = 3;
    EXPECT_EQ(FirstDifference(a, b), "frame 1: rocket 0 part 1 Tank against rocket 0 part 1 Tank");
    b = a;
    b[2].hash = 9;
    b[2].parts.pop_back();
    b[2].partHashes.pop_back();
    EXPECT_EQ(FirstDifference(a, b), "frame 2: 2 parts against 1");
    b = a;
    b.pop_back();
    EXPECT_EQ(FirstDifference(a, b), "3 frames against 2");
}

// Run by the test above in a second process; writes the flight where the variable says.
TEST(FlightDeterminism, DISABLED_RecordsTheFlightForAnotherProcess) {
    const char* path = testing::SecondTestProcess::RecordPath(kRecordVariable);
    ASSERT_NE(path, nullptr);
    const std::vector<Frame> frames = Fly();
    ASSERT_EQ(frames.size(), static_cast<std::size_t>(kFrames));
    Write(frames, path);
}

}  // namespace
}  // namespace Tavo
