#pragma once

namespace Tavo {

// Registers the template fields of the shell's components (menu background, screen fitting, icons, platform
// objects) and the picture kind that interface templates name: a PNG or JPEG of the built-in resources read
// as an engine::Sprite. Safe to call more than once.
class ShellFields {
public:
    static void Register();
};

}  // namespace Tavo
