// The development news menu built from a 300-element packet (the packet and its nested messages read,
// DevelopmentMenu::BuildContent cloning a template per element, sizing pictures and videos and filling
// texts) beside a plain parse of the same packet that reads the same texts and sizes into a vector. Both
// give the same elements, checked once before timing. The pictures' addresses are not secure, so no
// request leaves the process; the elements a build leaves for the frame end are cleared outside the
// timed part.
#include "bench/world/CheckedMain.h"
#include "src/app/GameLayers.h"
#include "src/app/GeneratedAssets.h"
#include "src/notifications/DevelopmentMenu.h"
#include "src/notifications/Packet.h"
#include "src/ui/widgets/TextAdapter.h"
#include "tests/engine/device/ScopedDataFolder.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace Tavo;

constexpr int kElements = 300;

struct Built {
    std::string text;             // of a text element
    float width = 0, height = 0;  // of a picture or video
    friend bool operator==(const Built&, const Built&) = default;
};

std::string MakePacket() {
    nlohmann::json messages = nlohmann::json::array();
    for (int m = 0; m < kElements / 10; ++m) {
        nlohmann::json elements = nlohmann::json::array();
        for (int e = 0; e < 10; ++e) {
            const int i = m * 10 + e;
            if (e < 6)
                elements.push_back(
                    {{"type", 0}, {"data", "News line " + std::to_string(i) + " about rockets"}});
            else if (e == 6)
                elements.push_back({{"type", 0}, {"data", "*"}});
            else if (e < 9)
                elements.push_back({{"type", 1},
                                    {"data", std::to_string(400 + i * 7) + "," + std::to_string(300 + i) +
                                                 ",http://p.invalid/" + std::to_string(i) + ".png"}});
            else
                elements.push_back(
                    {{"type", 2},
                     {"data", std::to_string(1600 + i) + ",900,http://t.invalid/" + std::to_string(i) +
                                  ".png,https://v.example/" + std::to_string(i)}});
        }
        messages.push_back({{"elements", elements}});
    }
    return nlohmann::json{{"version", "15"}, {"peakData", nlohmann::json{{"messages", messages}}.dump()}}
        .dump();
}

// The same reading without objects: every text, and every picture's size by the same rule.
std::vector<Built> PlainParse(const std::string& text) {
    std::vector<Built> out;
    const nlohmann::json packet = nlohmann::json::parse(text);
    const nlohmann::json data = nlohmann::json::parse(packet.at("peakData").get<std::string>());
    for (const nlohmann::json& message : data.at("messages"))
        for (const nlohmann::json& element : message.at("elements")) {
            const int type = element.at("type").get<int>();
            const std::string& field = element.at("data").get_ref<const std::string&>();
            if (type == 0) {
                out.push_back({field == "*" ? std::string() : field});
                continue;
            }
            int width = 0, height = 0;
            const char* end = field.data() + field.size();
            const auto [afterWidth, e1] = std::from_chars(field.data(), end, width);
            std::from_chars(afterWidth + 1, end, height);
            float w = static_cast<float>(width);
            float h = static_cast<float>(height);
            if (w > 1300) {
                h = h * 1300 / w;
                w = 1300;
            }
            if (w * h > 1000000) {
                const float scale = 1000 / std::sqrt(w * h);
                w *= scale;
                h *= scale;
            }
            out.push_back({"", w, h});
        }
    return out;
}

struct Scene {
    Scene() {
        engine::Log::SetDefaultSinkEnabled(false);  // every picture logs its refused address
        GameLayers::RegisterFields();
        GeneratedAssets::AddResourceRoot();
        engine::SceneObject* home = engine::SceneObject::Create("Home");
        menu = DevelopmentMenu::AddToHome(*home->transform(), nullptr);
        if (!menu) {
            std::fprintf(stderr, "no development menu template\n");
            std::exit(1);
        }
        driver.StepFrames(2);
    }
    bool Build() {
        const std::optional<Packet> read = Packet::Parse(packet);
        const std::optional<PeakData> data = read ? read->ReadPeakData() : std::nullopt;
        return data && menu->BuildContent(*data);
    }
    std::vector<Built> Elements() const {
        std::vector<Built> out;
        for (const engine::Ref<engine::SceneObject>& element : menu->builtElements) {
            if (const auto* text = element->GetComponent<TextAdapter>()) {
                out.push_back({const_cast<TextAdapter*>(text)->Text()});
            } else if (!element->GetComponent<engine::RawImage>()) {
                out.push_back({});  // a spacer
            } else {
                const engine::Vector2 size = element->GetComponent<engine::RectTransform>()->sizeDelta();
                out.push_back({"", size.x, size.y});
            }
        }
        return out;
    }

    engine::testing::ScopedDataFolder data;
    engine::HeadlessDriver driver;
    DevelopmentMenu* menu = nullptr;
    const std::string packet = MakePacket();
};

Scene& TheScene() {
    static Scene* scene = new Scene();  // lives to the end of the run
    return *scene;
}

void Check() {
    Scene& scene = TheScene();
    const bool built = scene.Build();
    const std::vector<Built> elements = scene.Elements();
    if (!built || elements.size() != static_cast<size_t>(kElements) || elements != PlainParse(scene.packet)) {
        std::fprintf(stderr, "the menu and the plain parse differ (%zu elements)\n", elements.size());
        std::exit(1);
    }
    scene.driver.Step();
}

void BM_BuildContent_Game(benchmark::State& state) {
    Scene& scene = TheScene();
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.Build());
        state.PauseTiming();
        scene.driver.Step();  // the old elements go at the frame end
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildContent_Game)->Unit(benchmark::kMillisecond);

void BM_BuildContent_Plain(benchmark::State& state) {
    const std::string packet = TheScene().packet;
    for (auto _ : state) benchmark::DoNotOptimize(PlainParse(packet));
}
BENCHMARK(BM_BuildContent_Plain)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return Tavo::RunCheckedBenchmarks(argc, argv, Check);
}
