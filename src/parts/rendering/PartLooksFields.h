#pragma once

namespace Tavo {

// Registers the part texture records, colour sources and skin modules with the field registry, so that
// templates and "*.record.json" files can name them. Called from PartFields::Register.
class PartLooksFields {
public:
    static void Register();
};

}  // namespace Tavo
