#pragma once

namespace engine {

// Registers the fields of the toolkit's components with the field registry, so interface templates can
// be read from files and cloned with their values: rectangles, graphics, texts, layout, widgets. Call
// once at start-up, before any template naming them is read; later calls do nothing. Fonts, materials
// and raw textures are not among them: the registry reads only shared constant assets by name, so
// code sets those on the copy.
class UIFields {
public:
    static void Register();
};

}  // namespace engine
