#pragma once
#include <type_traits>

namespace Tavo {

// How a value travels to change handlers: numbers, booleans, enumerations and pointers by value,
// anything larger by const reference. Handlers of a holder of T take `HandlerArg<T>`.
template <class T>
using HandlerArg = std::conditional_t<std::is_scalar_v<T>, T, const T&>;

}  // namespace Tavo
