/*
 * Connects the rocket fixture types to the engine's registries, so that their members can be
 * reached by string name, and gives Nozzle and Probe the bodies that need SceneObject. Probe's
 * lifecycle hooks append to one static trace, which callers reach through Trace(). RegisterTypes
 * does its work on the first call only.
 */
#include "TemplateTestTypes.h"

#include "engine/core/Destroy.h"
#include "engine/core/templates/FieldRegistry.h"
#include "engine/core/SceneObject.h"

namespace rocket {

// Hands out a reference to the one static list, so callers can clear it as well as read it.
// Nothing here empties it: entries from an earlier test in the same process stay until a caller
// does.
std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

std::filesystem::path DataFolder() {
    // Absolute, from the build: __FILE__ can be relative (compiler caches rewrite it).
    return KESTREL_CORE_TEST_DATA_DIR;
}

void Nozzle::SelfDestruct() {
    // Logged first, because the next call destroys the scene object this component belongs to;
    // members must not be touched after it.
    calls.push_back("SelfDestruct");
    engine::DestroyImmediate(sceneObject());
}

void Probe::OnCreate() {
    // Samples the reference at this moment and keeps the answer: a sibling filled in only after
    // OnCreate still reads as false.
    siblingSetAtCreate = static_cast<bool>(sibling);
    Trace().push_back(sceneObject()->name() + ":Create");
}

void Probe::OnStart() {
    Trace().push_back(sceneObject()->name() + ":Start");
}

void RegisterTypes() {
    // The static's initialiser runs once, even with concurrent callers; later calls skip the
    // lambda.
    static const bool registered = [] {
        using engine::FieldRegistry;
        FieldRegistry::Enum<Stage>(
            {{"Idle", Stage::Idle}, {"Burning", Stage::Burning}, {"Spent", Stage::Spent}});
        FieldRegistry::Register<Segment>()
            .Field("stage", &Segment::stage)
            .Field("offset", &Segment::offset)
            .Field("transform", &Segment::transform)
            .Field("curve", &Segment::curve);
        FieldRegistry::Register<FuelType>()
            .Field("displayName", &FuelType::displayName)
            .Field("density", &FuelType::density);
        FieldRegistry::Register<Tank>()
            .Field("mass", &Tank::mass)
            .Field("volume", &Tank::volume)
            .Field("count", &Tank::count)
            .Field("small", &Tank::small)
            .Field("open", &Tank::open)
            .Field("label", &Tank::label)
            .Field("stage", &Tank::stage)
            .Field("size", &Tank::size)
            .Field("offset", &Tank::offset)
            .Field("extra", &Tank::extra)
            .Field("tint", &Tank::tint)
            .Field("area", &Tank::area)
            .Field("curve", &Tank::curve)
            .Field("gradient", &Tank::gradient)
            .Field("levels", &Tank::levels)
            .Field("segments", &Tank::segments)
            .Field("spare", &Tank::spare)
            .Field("nozzle", &Tank::nozzle)
            .Field("target", &Tank::target)
            .Field("pivot", &Tank::pivot)
            .Field("spark", &Tank::spark)
            .Field("notes", &Tank::notes)
            .Field("fuel", &Tank::fuel)
            .Field("fill", &Tank::fill)
            .Field("onEmpty", &Tank::onEmpty)
            .Field("onUsed", &Tank::onUsed)
            .Field("onReport", &Tank::onReport);
        // calls and pointedAt have no entry: the methods write them as a record of what was
        // invoked.
        FieldRegistry::Register<Nozzle>()
            .Field("thrust", &Nozzle::thrust)
            .Field("tank", &Nozzle::tank)
            .Method("Fire", &Nozzle::Fire)
            .Method("FireWith", &Nozzle::FireWith)
            .Method("Inspect", &Nozzle::Inspect)
            .Method("Point", &Nozzle::Point)
            .Method("SetThrust", &Nozzle::SetThrust)
            .Method("SelfDestruct", &Nozzle::SelfDestruct);
        // Base<Nozzle>() ties this entry to Nozzle's, so only the added field is named here.
        FieldRegistry::Register<BigNozzle>().Base<Nozzle>().Field("gimbal", &BigNozzle::gimbal);
        FieldRegistry::Register<Probe>().Field("sibling", &Probe::sibling);
        // Welded has no default constructor and no named fields, so it gets a type entry alone.
        engine::TypeRegistry::Of<Welded>();
        return true;
    }();
    (void)registered;
}

}  // namespace rocket
