/*
 * Simulates a driven wheel through one shared number, `angularVelocity`. Per frame, UpdateSpin
 * accelerates or brakes it and turns the transform; per physics step in contact, OnCollisionStay
 * passes the contact to ApplyTraction, which pushes the bodies by the slip between rim and ground
 * and then corrects the same spin. Traction needs a body from SetRb2d and does nothing before
 * that, while the spin works without one.
 */
#include "src/parts/modules/WheelModule.h"

#include "src/parts/Part.h"
#include "src/parts/modules/OnOffText.h"
#include "src/parts/modules/OnOffText.h"
#include "src/parts/stats/StatChange.h"
#include "src/parts/stats/StatsMenu.h"
#include "src/translations/TranslationState.h"
#include "src/ui/util/ComponentUtils.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/world/WorldView.h"
#include "src/world/scene/PartDrawSettings.h"
#include "src/world_base/Planet.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tavo {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr std::int32_t kToggleRowPriority = -1;

// Like std::clamp, but a NaN stays NaN so that the caller can still see it.
float ClampKeepingNaN(float value, float low, float high) {
    if (std::isnan(value)) return value;
    return std::clamp(value, low, high);
}

float SurfaceGravity() {
    const WorldView* view = WorldView::main.Get();
    const Planet* planet = view ? view->ViewLocation().planet.Get() : nullptr;
    // Without a view or planet gravity is 0, which makes the grip factor 0 and so removes the
    // contact force.
    return planet ? static_cast<float>(planet->data.basics.gravity) : 0.0f;
}

}  // namespace

void WheelModule::ToggleEnabled() {
    on.SetValue(!on.Value());
    MsgDrawer::MainOrNone().Log(
        TranslationState::current().Wheel_Module_State().Inject(OnOffText(on.Value()), "state").GetText());
}

void WheelModule::SetRb2d(engine::RigidBody* rb2d) {
    rb2d_ = rb2d;
}

void WheelModule::Draw(const std::vector<WheelModule*>& group, StatsMenu& menu,
                       const PartDrawSettings& settings) {
    if (!settings.buildStats && !settings.worldStats) return;
    menu.DrawToggle(
        kToggleRowPriority, [] { return TranslationState::current().Wheel_On_Label().ToText(); },
        [this, group] {
            // Fixed before the loop writes anything: this wheel may be in the group, and reading
            // it there again would see the flipped state.
            const bool value = !on.Value();
            StatChange::Record(
                StatChange::PartsOf(group),
                [group, value] {
                    for (WheelModule* wheel : group) wheel->on.SetValue(value);
                },
                true);
        },
        [this] { return on.Value(); }, [this](const engine::Handler<>& refresh) { on.OnChange() += refresh; },
        [this](const engine::Handler<>& refresh) { on.OnChange() -= refresh; });
}

void WheelModule::Update() {
    UpdateSpin(engine::Time::deltaTime());
}

void WheelModule::UpdateSpin(float dt) {
    float input = 0.0f;
    if (on.Value() && turnAxis_ != 0.0f) {
        // A positive axis spins the wheel clockwise, hence the sign. A switched-off wheel ignores
        // the axis and takes the braking branch.
        input = -turnAxis_;
    } else {
        // The input that would stop the wheel this frame, as far as the brakes reach. A paused frame or
        // a wheel without power makes it NaN, which the reset below catches.
        const float limit = on.Value() ? kBrakeOn : kBrakeOff;
        // With power 1000, dt 0.02 and a spin of 10, a full stop needs -0.5; the limit of 0.25
        // allows a change of -5. The next frame needs exactly -0.25 and ends at 0, so braking does
        // not reverse the wheel.
        input = ClampKeepingNaN(-angularVelocity / dt / power, -limit, limit);
    }
    if (input != 0.0f)
        angularVelocity =
            ClampKeepingNaN(angularVelocity + input * power * dt, -maxAngularVelocity, maxAngularVelocity);
    // A resting wheel gives 0 / 0 when dt or power is 0. A spinning one gives an infinity instead,
    // which is clamped to the limit and then adds 0, so its spin survives a pause.
    if (std::isnan(angularVelocity)) {
        angularVelocity = 0.0f;
        return;
    }
    if (angularVelocity != 0.0f)
        transform()->SetRotation(engine::Quaternion::AngleAxis(angularVelocity * dt, {0.0f, 0.0f, 1.0f}) *
                                 transform()->rotation());
}

float WheelModule::GetGripFactor(float dt) const {
    const float mass = rb2d_ ? rb2d_->mass() : 0.0f;
    const float k = traction / mass * dt * 10.0f;
    const float grip = SurfaceGravity() * 0.1f;
    // Traction 20, mass 1 and dt 0.02 give k = 4, so a quarter of the grip is left; traction 2
    // gives k = 0.4 and the full grip.
    return k > 1.0f ? grip / k : grip;
}

engine::Vector2 WheelModule::Slip(engine::Vector2 tangent, engine::Vector2 relativeVelocity,
                                  float spin) const {
    // The rim speed is in m/s: 180 deg/s on a radius of 0.5 is about 1.57. Rolling without slip
    // gives a zero vector.
    return relativeVelocity - tangent * (spin * kDegToRad * wheelSize);
}

void WheelModule::OnCollisionStay(const engine::Collision& collision) {
    if (collision.contacts.empty()) return;
    const engine::ContactPoint& contact = collision.contacts.front();
    ApplyTraction(contact.normal, collision.relativeVelocity, contact.point, collision.otherRigidBody,
                  engine::Time::fixedDeltaTime());
}

void WheelModule::ApplyTraction(engine::Vector2 normal, engine::Vector2 relativeVelocity,
                                engine::Vector2 point, engine::RigidBody* other, float dt) {
    engine::RigidBody* body = rb2d_.Get();
    if (!body) return;
    const engine::Vector2 tangent{normal.y, -normal.x};  // the normal turned by -90°
    const float q = GetGripFactor(dt);
    const engine::Vector2 slip = Slip(tangent, relativeVelocity, angularVelocity);
    const engine::Vector2 force = slip * traction * q;
    const engine::Vector3 at = transform()->position();
    // The wheel's body is pushed at the wheel's centre, the other body at the contact point.
    body->AddForceAtPosition(force, {at.x, at.y});
    if (other) other->AddForceAtPosition(force * -1.0f, point);

    const float d = q * slip.Magnitude() * traction;
    const float faster = Slip(tangent, relativeVelocity, angularVelocity + d).Magnitude();
    const float slower = Slip(tangent, relativeVelocity, angularVelocity - d).Magnitude();
    // Both directions were tried with the same step, and the one that leaves less slip wins.
    // Without slip d is 0 and the spin stays.
    angularVelocity += faster > slower ? -d : d;
}

}  // namespace Tavo
