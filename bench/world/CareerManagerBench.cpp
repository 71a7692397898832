// The career's part answers in a career world where everything is unlocked (one variant of every part
// bought, three packs bought, the tree not complete): HasPart of every variant, as the picker lists them,
// and of every part of a 500-part design, beside a plain hash-set lookup of the available part names.
// Both give the same answers, checked once before timing.
#include "bench/world/CheckedMain.h"
#include "src/career/CareerManager.h"
#include "src/career/PartsUnlockAsset.h"

#include "src/app/Base.h"
#include "src/app/GameIcons.h"
#include "src/parts/Part.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/VariantRef.h"
#include "src/world_base/WorldEntryManager.h"
#include "src/world_base/WorldSettings.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace Tavo {
namespace {

constexpr int kTemplates = 60;
constexpr int kVariants = 4;  // per template
constexpr int kDesignParts = 500;
// Four packs of five cover templates 0 to 19; the other 40 templates are opened by one bought
// variant each.
constexpr int kPackSize = 5;

// The world all benchmarks here share: a career-mode world, a parts list made by hand, and what
// has been bought, kept both in the career's state and as a flat set of names.
struct Career {
    engine::HeadlessDriver driver;
    CareerManager* career = nullptr;
    PartsLoader* loader = nullptr;
    std::vector<VariantRef> variants;  // the picker's list
    std::vector<Part*> design;
    std::unordered_set<std::string> available;  // the plain answer's part names

    Career() {
        auto* world = engine::SceneObject::Create("World")->AddComponent<WorldEntryManager>();
        world->settings = std::make_shared<WorldSettings>();
        // The mode and the Base pointers are set before the CareerManager is added, so it starts
        // in a career world with its loader known.
        world->settings->mode.mode = WorldMode::Mode::Career;
        Base::worldBase = world;
        // Logging is silenced only while the loader is added; whatever that fills in is cleared
        // right after and replaced by the templates below.
        engine::Log::SetDefaultSinkEnabled(false);
        loader = engine::SceneObject::Create("Parts")->AddComponent<PartsLoader>();
        engine::Log::SetDefaultSinkEnabled(true);
        loader->parts.clear();
        loader->partVariants.clear();
        Base::partsLoader = loader;
        auto* icons = engine::SceneObject::Create("Icons")->AddComponent<GameIcons>();
        career = engine::SceneObject::Create("Career")->AddComponent<CareerManager>();

        std::vector<Part*> templates;
        for (int t = 0; t < kTemplates; ++t) {
            auto* part = engine::SceneObject::Create("Part " + std::to_string(t))->AddComponent<Part>();
            templates.push_back(part);
            loader->parts[part->sceneObject()->name()] = part;
            for (int v = 0; v < kVariants; ++v) {
                // The four values of v give the index pairs (0,0), (0,1), (1,0) and (1,1), 240
                // variants over all templates.
                const VariantRef variant(part, v / 2, v % 2);
                loader->partVariants[variant.GetNameID()] = variant;
            }
        }
        for (const auto& [id, variant] : loader->partVariants) variants.push_back(variant);

        // "Basics" and three bought packs hold the first templates; one variant of each other one is bought.
        int next = 0;
        for (const char* name : {"Basics", "Pack A", "Pack B", "Pack C"}) {
            auto pack = std::make_shared<PartsUnlockAsset>();
            pack->name = name;
            for (int i = 0; i < kPackSize; ++i) pack->parts.emplace_back(templates[next++], 0, 1);
            icons->partPacks[name] = pack;
            // Basics is not recorded as bought, yet Check requires its parts to be available.
            if (pack->name != "Basics") career->state->unlocked_Upgrades.push_back(name);
        }
        // No pack here has this name, so it adds nothing to the plain set.
        career->state->unlocked_Upgrades.push_back("Liquids 1");
        // Only variant (1,0) is bought, while Check expects all four variants of the part to be
        // available.
        for (; next < kTemplates; ++next)
            career->state->unlocked_Parts.push_back(VariantRef(templates[next], 1, 0).GetNameID());

        // 7 and 60 share no factor, so the design steps through all 60 templates before repeating:
        // eight full rounds and 20 parts more.
        for (int i = 0; i < kDesignParts; ++i) design.push_back(templates[(i * 7) % kTemplates]);
        // The plain side gathers what the record opens into one set, as a cache of answers would.
        for (const auto& [name, pack] : icons->partPacks)
            for (const VariantRef& variant : pack->parts)
                available.insert(variant.part->sceneObject()->name());
        // The ids were made by GetNameID on the same variants that key partVariants, so at() finds
        // them; an unknown id would throw.
        for (const std::string& id : career->state->unlocked_Parts)
            available.insert(loader->partVariants.at(id).part->sceneObject()->name());
    }
};

// Built on first use and shared from then on. Check makes that first call, which keeps the
// building out of the timings.
Career& TheCareer() {
    static Career career;
    return career;
}

// Looks at the part's name alone, so all variants of a part get the same answer.
bool Plain(const Career& c, const Part& part) {
    return c.available.contains(part.sceneObject()->name());
}

// Both sides must say yes for each variant and each design part; agreeing on no is a failure too,
// since everything here is meant to be unlocked.
void Check() {
    Career& c = TheCareer();
    for (const VariantRef& variant : c.variants)
        if (c.career->HasPart(variant) != Plain(c, *variant.part) || !c.career->HasPart(variant)) {
            std::fprintf(stderr, "The answers differ for %s\n", variant.GetNameID().c_str());
            std::exit(1);
        }
    for (const Part* part : c.design)
        if (!c.career->HasPart(*part) || !Plain(c, *part)) {
            std::fprintf(stderr, "A design part is not available\n");
            std::exit(1);
        }
}

void BM_HasPart_Variants_Game(benchmark::State& state) {
    const Career& c = TheCareer();
    for (auto _ : state)
        for (const VariantRef& variant : c.variants) benchmark::DoNotOptimize(c.career->HasPart(variant));
    // Counting each variant as an item makes the reported rate one of single answers, comparable
    // between lists of different length.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(c.variants.size()));
}
BENCHMARK(BM_HasPart_Variants_Game)->Unit(benchmark::kMicrosecond);

// Same list and order as the game benchmark, and the time includes fetching the part's name as
// well as the lookup.
void BM_HasPart_Variants_Plain(benchmark::State& state) {
    const Career& c = TheCareer();
    for (auto _ : state)
        for (const VariantRef& variant : c.variants) benchmark::DoNotOptimize(Plain(c, *variant.part));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(c.variants.size()));
}
BENCHMARK(BM_HasPart_Variants_Plain)->Unit(benchmark::kMicrosecond);

// Asks with the Part itself and not a VariantRef, so this times the other overload of HasPart.
void BM_HasPart_Design_Game(benchmark::State& state) {
    const Career& c = TheCareer();
    for (auto _ : state)
        for (const Part* part : c.design) benchmark::DoNotOptimize(c.career->HasPart(*part));
    state.SetItemsProcessed(state.iterations() * kDesignParts);
}
BENCHMARK(BM_HasPart_Design_Game)->Unit(benchmark::kMicrosecond);

void BM_HasPart_Design_Plain(benchmark::State& state) {
    const Career& c = TheCareer();
    for (auto _ : state)
        for (const Part* part : c.design) benchmark::DoNotOptimize(Plain(c, *part));
    state.SetItemsProcessed(state.iterations() * kDesignParts);
}
BENCHMARK(BM_HasPart_Design_Plain)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Tavo

int main(int argc, char** argv) {
    return Tavo::RunCheckedBenchmarks(argc, argv, Tavo::Check);
}
