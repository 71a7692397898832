#pragma once

namespace Tavo {

// The key is always exported in the numbered form ("Key{0}"), even with a single variant.
struct NumberedKeysAttribute {};

}  // namespace Tavo
