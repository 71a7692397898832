#pragma once

namespace engine {

// What kind of entry the engine log stream carries; subscribers filter and format by it.
enum class LogType { Error, Assert, Warning, Log, Exception };

}  // namespace engine
