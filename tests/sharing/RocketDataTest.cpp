// The rocket data's encoding: JSON text to gzip to Base64 and back, and what a download may bring instead.
#include "src/sharing/RocketData.h"

#include "src/foundation/io/Base64.h"
#include "src/foundation/io/GzipBytes.h"
#include "src/foundation/io/JsonFiles.h"
#include "tests/sharing/SharingFixtures.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Tavo {
namespace {

// Base64 of one gzip member of zeros.
std::string ZerosAsRocketData(std::size_t size) {
    // Whole mebibytes are passed on as a count, so 1 GiB becomes 1024 and is not laid out as a
    // plain buffer here. Other sizes are compressed from memory.
    if (size % (1u << 20) == 0) return Base64::Encode(testing::ZerosGzip(size >> 20));
    const std::vector<std::uint8_t> zeros(size, 0);
    return Base64::Encode(GzipBytes::Compress(zeros));
}

// The figure is the highest the process has reached and does not fall when memory is freed. On
// Linux it is in kilobytes.
long PeakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST(RocketData, EncodeThenDecodeGivesBackTheJsonInBase64Text) {
    const std::string json = JsonFiles::ToJson(testing::SharedDesign(300));
    ASSERT_GT(json.size(), 30000u);
    const std::string encoded = RocketData::Encode(json);
    EXPECT_EQ(encoded.size() % 4, 0u);
    EXPECT_EQ(encoded.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    // Base64 writes four characters for three bytes, so this holds only if the gzip is under three
    // quarters of the JSON's size.
    EXPECT_LT(encoded.size(), json.size()) << "compressed";
    EXPECT_EQ(RocketData::Decode(encoded), json);
    EXPECT_EQ(RocketData::Decode(RocketData::Encode("")), "");
}

TEST(RocketData, DataThatIsNotEncodedRocketDataGivesNothing) {
    const std::string good = RocketData::Encode("{\"parts\":[]}");
    const std::optional<std::vector<std::uint8_t>> goodBytes = Base64::Decode(good);
    ASSERT_TRUE(goodBytes);
    struct Case {
        const char* name;
        std::string text;
    };
    // A gzip member ends in eight bytes of checksum and length, so cutting six leaves the data
    // whole but its trailer incomplete.
    const Case cases[] = {
        {"not Base64", "not base64!"},
        {"Base64 one character short", good.substr(0, good.size() - 1)},
        {"Base64 of plain text", Base64::Encode(std::vector<std::uint8_t>{'{', '}'})},
        {"gzip cut short", Base64::Encode(std::span(*goodBytes).first(goodBytes->size() - 6))},
        {"one byte past the bound", ZerosAsRocketData(RocketData::kMaxDecodedBytes + 1)},
    };
    for (const Case& c : cases) EXPECT_FALSE(RocketData::Decode(c.text)) << c.name;
    EXPECT_EQ(RocketData::Decode(ZerosAsRocketData(RocketData::kMaxDecodedBytes))->size(),
              RocketData::kMaxDecodedBytes)
        << "exactly at the bound is still read";
}

// A gzip of 1 GiB of zeros is about a megabyte of text; reading it must stop at the bound, not inflate it.
TEST(RocketData, AGibibyteOfZerosIsRefusedWithinBoundedMemory) {
    const std::string bomb = ZerosAsRocketData(std::size_t(1) << 30);
    // The text itself is shorter than the bound, so its length alone cannot be the reason for
    // refusing it.
    ASSERT_LT(bomb.size(), RocketData::kMaxDecodedBytes);
    // Taken once the text is built, so the memory spent on building it is already part of the
    // peak.
    const long before = PeakResidentKilobytes();
    EXPECT_FALSE(RocketData::Decode(bomb));
    // The limit is 512 MiB, half of what the zeros would fill if they were all unpacked.
    EXPECT_LT(PeakResidentKilobytes() - before, 512L * 1024) << "kilobytes more at the peak";
}

}  // namespace
}  // namespace Tavo
