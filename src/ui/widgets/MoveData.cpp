/*
 * Applies one animation element for a given module time. Apply shifts the time by the element's
 * offset, reads the curves or the gradient there and writes the result to the one kind of target
 * that type selects. It keeps no progress of its own, so the module may jump or run backwards and
 * the values still follow from the time alone.
 */
#include "src/ui/widgets/MoveData.h"

#include "src/audio/AudioSettings.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Tavo {
namespace {

void SetActive(engine::SceneObject& object, bool active) {
    if (object.activeSelf() != active) object.SetActive(active);
}

}  // namespace

void MoveData::Apply(float time) {
    // With an offset of 0.3, a module time of 0.5 reads the curves at 0.2, and times before 0.3
    // read them at negative positions.
    const float t = time - offset;
    engine::Transform* target = transform.Get();
    switch (type) {
        case MoveType::RotationZ:
            if (target) target->SetLocalEulerAngles({0.0f, 0.0f, X.Evaluate(t)});
            break;
        case MoveType::Scale:
            if (target) target->SetLocalScale({X.Evaluate(t), Y.Evaluate(t), 0.0f});
            break;
        case MoveType::Position:
            // Replaces the whole local position, so z becomes 0 whatever it was before.
            if (target) target->SetLocalPosition({X.Evaluate(t), Y.Evaluate(t), 0.0f});
            break;
        case MoveType::CenterOfMass:
        case MoveType::CenterOfDrag:
            break;
        case MoveType::SpriteColor:
            if (engine::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->SetColor(gradient.Evaluate(t));
            break;
        case MoveType::ImageColor:
            if (engine::Image* picture = image.Get()) picture->SetColor(gradient.Evaluate(t));
            break;
        case MoveType::Active: {
            if (!target) break;
            // One curve both switches the object and sets its loudness: 0.5 keeps it active at
            // half the current sound volume, while 0 or less switches it off.
            const float amount = X.Evaluate(t);
            SetActive(*target->sceneObject(), amount > 0.0f);
            if (auto* source = target->sceneObject()->GetComponent<engine::AudioSource>())
                source->SetVolume(amount * AudioSettings::CurrentSoundVolume());
            break;
        }
        case MoveType::Inactive:
            // The opposite test to Active, with no effect on volume.
            if (target) SetActive(*target->sceneObject(), X.Evaluate(t) <= 0.0f);
            break;
        case MoveType::SoundVolume:
            if (engine::AudioSource* source = audioSource.Get())
                source->SetVolume(AudioSettings::CurrentSoundVolume() * X.Evaluate(t));
            break;
        case MoveType::AnchoredPosition:
            if (engine::RectTransform* rect = target ? engine::RectTransform::Of(target) : nullptr)
                rect->SetAnchoredPosition({X.Evaluate(t), Y.Evaluate(t)});
            break;
        case MoveType::RotationXY:
            if (target) target->SetLocalEulerAngles({X.Evaluate(t), Y.Evaluate(t), 0.0f});
            break;
        case MoveType::FloatVariable:
            floatVariable.SetValue(X.Evaluate(t));
            break;
        case MoveType::BoolVariable:
            // Same threshold as Active: 0 itself counts as false.
            boolVariable.SetValue(X.Evaluate(t) > 0.0f);
            break;
    }
}

}  // namespace Tavo
