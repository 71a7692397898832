/*
 * Copies each reference as it stands when the object is created, so one left unset leaves its
 * handle empty.
 */
#include "src/app/BaseInitializer.h"

namespace Tavo {

void BaseInitializer::OnCreate() {
    Base::language = language;
    Base::sceneLoader = sceneLoader;
    Base::worldBase = worldBase;
    Base::sound = sound;
    Base::planetLoader = planetLoader;
    Base::partsLoader = partsLoader;
    Base::inputManager = inputManager;
    Base::screenTracker = screenTracker;
    Base::saver = saver;
}

}  // namespace Tavo
