#pragma once

namespace engine {

class Object;

// Destroys a scene object (with its children) or a component at the end of the current frame.
void Destroy(Object* object);
// Destroys it now. Called from inside another destroy callback it waits for the frame end instead.
void DestroyImmediate(Object* object);

}  // namespace engine
