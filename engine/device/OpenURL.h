#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Asks the device's browser to open a web page. The address is text from outside the program reaching the
// operating system, so only http and https addresses with a host go through; anything else (empty, file:,
// other schemes, spaces or control characters) is refused with a log line. True when the browser was asked.
bool OpenURL(std::string_view address);

// Whether OpenURL would pass the address on.
bool IsWebAddress(std::string_view address);

// A web address the game may open from data it did not write itself (remote values, settings): https only,
// with a host name before any port, path, query or fragment.
bool IsSecureWebAddress(std::string_view address);

// Tests: while on, IsSecureWebAddress also passes plain http on this device's loopback (127.0.0.1 or
// localhost, any port), where the stand-in servers listen. The one switch for every online client; off
// unless a test turns it on.
void SetLoopbackAllowedForTesting(bool allowed);

// Tests: while a hook is set, OpenURL hands each accepted address to it instead of the browser and returns
// its answer. An empty function puts the browser back. Main thread only.
void SetOpenURLHook(std::function<bool(const std::string& address)> hook);

}  // namespace engine
