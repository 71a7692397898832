#pragma once
// Components and records of a small made-up rocket, covering every built-in field kind, a field kind
// of the test's own (as a higher layer adds one) and template-bound events.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/templates/TemplateEvent.h"
#include "engine/core/assets/TextAsset.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/ColorGradient.h"
#include "engine/math/FloatCurve.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rocket {

// Every OnCreate and OnStart of the probes, as "<object>:Create" / "<object>:Start".
std::vector<std::string>& Trace();
std::filesystem::path DataFolder();
// Registers the types below with the type and field registries; safe to call from every test.
void RegisterTypes();

enum class Stage { Idle, Burning, Spent };

struct UseData {
    bool success = true;
    int uses = 0;
};

// An observable holder as the foundation layer has them: files give its initial value; handlers and the
// change count belong to the live object and are never copied.
struct WatchedFloat {
    float value = 0.0f;
    int changes = 0;
};

class Nozzle;

// A record used inside a list field.
struct Segment {
    Stage stage = Stage::Idle;
    float offset = 0.0f;
    engine::Ref<engine::Transform> transform;
    engine::FloatCurve curve;
};

// A data record read from "*.record.json".
struct FuelType {
    std::string displayName;
    double density = 0.0;
};

class Tank : public engine::Behaviour {
public:
    float mass = 1.0f;
    double volume = 0.0;
    int count = 0;
    unsigned char small = 0;
    bool open = false;
    std::string label;
    Stage stage = Stage::Idle;
    engine::Vector2 size;
    engine::Vector3 offset;
    engine::Vector4 extra;
    engine::Color tint = engine::Color::White();
    engine::Rect area;
    engine::FloatCurve curve;
    engine::ColorGradient gradient;
    std::vector<float> levels;
    std::vector<Segment> segments;
    std::optional<Segment> spare;
    engine::Ref<Nozzle> nozzle;
    engine::Ref<engine::SceneObject> target;
    engine::Ref<engine::Transform> pivot;
    engine::Ref<engine::SceneObject> spark;  // usually a template asset
    std::shared_ptr<const engine::TextAsset> notes;
    std::shared_ptr<const FuelType> fuel;
    WatchedFloat fill;
    engine::TemplateEvent<> onEmpty;
    engine::TemplateEvent<UseData&> onUsed;
    engine::TemplateEvent<const UseData&> onReport;
};

// A behaviour that listeners call.
class Nozzle : public engine::Behaviour {
public:
    float thrust = 0.0f;
    engine::Ref<Tank> tank;
    std::vector<std::string> calls;
    engine::Ref<engine::Transform> pointedAt;

    void Fire() { calls.push_back("Fire"); }
    void FireWith(UseData& data) {
        calls.push_back("FireWith");
        ++data.uses;
        data.success = false;
    }
    void Inspect(const UseData& data) { calls.push_back("Inspect " + std::to_string(data.uses)); }
    void Point(engine::Transform* at) {
        calls.push_back("Point");
        pointedAt = at;
    }
    void SetThrust(float value) { thrust = value; }
    void SelfDestruct();
};

// Records its lifecycle in Trace() and whether its fields were set when it was created.
class Probe : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> sibling;
    bool siblingSetAtCreate = false;

protected:
    void OnCreate() override;
    void OnStart() override;
};

// A component that CloneObject cannot make.
class Welded : public engine::Component {
public:
    explicit Welded(int strength) : strength_(strength) {}

private:
    int strength_;
};

// Derived type with registered base fields and methods.
class BigNozzle : public Nozzle {
public:
    float gimbal = 0.0f;
};

}  // namespace rocket

#include "engine/core/templates/FieldKind.h"

template <>
struct engine::FieldKind<rocket::WatchedFloat> {
    static void Read(const JsonValue& value, rocket::WatchedFloat& out, FieldReadContext& context) {
        FieldKind<float>::Read(value, out.value, context);
    }
    static void Copy(const rocket::WatchedFloat& from, rocket::WatchedFloat& to, CloneContext&) {
        to.value = from.value;
    }
};
