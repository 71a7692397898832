#pragma once

namespace Tavo {

// The key is never written to an exported language file, and never reported as missing from one.
struct UnexportedAttribute {};

}  // namespace Tavo
