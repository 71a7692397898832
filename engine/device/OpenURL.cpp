/*
 * Vets addresses by text checks alone, with no name lookup, before SDL or a test hook receives
 * them. OpenURL applies only IsWebAddress; the stricter IsSecureWebAddress is a separate question
 * for callers to ask first. The hook and the loopback flag are process-wide, and of the two only
 * the flag is atomic.
 */
#include "engine/device/OpenURL.h"

#include "engine/core/AsciiCase.h"
#include "engine/core/Log.h"

#include <SDL.h>

#include <atomic>
#include <utility>

namespace engine {
namespace {

std::function<bool(const std::string&)>& hook() {
    static std::function<bool(const std::string&)> instance;
    return instance;
}

std::atomic<bool> loopbackAllowed{false};

// Plain http whose host is 127.0.0.1 or localhost (no user part that could hide another host).
bool IsLoopbackHttp(std::string_view address) {
    if (!AsciiCase::StartsWith(address, "http://")) return false;
    std::string_view authority = address.substr(7);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // Must come before the cut at the colon: "localhost:80@other" would otherwise yield the host
    // "localhost".
    if (authority.find('@') != std::string_view::npos) return false;
    const std::string_view host = authority.substr(0, authority.find(':'));
    return host == "127.0.0.1" || AsciiCase::Equal(host, "localhost");
}

}  // namespace

bool IsWebAddress(std::string_view address) {
    std::string_view rest;
    if (AsciiCase::StartsWith(address, "https://"))
        rest = address.substr(8);
    else if (AsciiCase::StartsWith(address, "http://"))
        rest = address.substr(7);
    else
        return false;
    // A host must follow; "http:///x" or "http://" alone would leave the handler to guess.
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;
    // Scans the whole address, path and query included. Without the unsigned cast, UTF-8 bytes
    // from 0x80 up would be negative where char is signed and be refused as control characters.
    for (const char c : address) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F) return false;  // spaces and control characters
    }
    return true;
}

bool IsSecureWebAddress(std::string_view address) {
    if (loopbackAllowed && IsWebAddress(address) && IsLoopbackHttp(address)) return true;
    if (!IsWebAddress(address) || !AsciiCase::StartsWith(address, "https://")) return false;
    std::string_view authority = address.substr(8);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // Drops the user part up to the last '@', so "user@:443" leaves ":443", whose host is empty
    // and is refused.
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    const std::string_view host = authority.substr(0, authority.find(':'));
    return !host.empty();
}

bool OpenURL(std::string_view address) {
    if (!IsWebAddress(address)) {
        Log::Warning(address.empty() ? std::string("There is no web address to open")
                                     : "Not a web address, not opened: '" + std::string(address) + "'");
        return false;
    }
    // SDL takes a null-terminated string, which a string_view doesn't guarantee.
    const std::string text(address);
    // Comes after the address check, so a hook never sees a refused address.
    if (const auto& test = hook()) return test(text);
    if (SDL_OpenURL(text.c_str()) != 0) {
        Log::Warning("The browser could not be asked to open " + text + ": " + SDL_GetError());
        return false;
    }
    return true;
}

void SetLoopbackAllowedForTesting(bool allowed) {
    loopbackAllowed = allowed;
}

void SetOpenURLHook(std::function<bool(const std::string& address)> replacement) {
    hook() = std::move(replacement);
}

}  // namespace engine
