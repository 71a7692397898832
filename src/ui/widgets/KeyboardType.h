#pragma once

namespace Tavo {

// Layout of the device's on-screen keyboard; each platform maps it to the nearest one it offers.
enum class KeyboardType { Default = 0, ASCIICapable = 1, NumberPad = 4, NamePhonePad = 6, EmailAddress = 7 };

}  // namespace Tavo
