/*
 * Answers typed lookups of configuration values from one of two sources: the platform service once
 * OnServicesReady has taken it, or the local defaults table until then. Every value travels as
 * text, so the typed getters are a lookup in ValueText followed by a conversion. Start-up runs as
 * a chain of completions: defaults and fetch are requested together, a successful fetch leads to
 * activation, and activation sets `valuesLoaded`, which switches the two-argument getters from the
 * caller's default to the looked-up value. Each completion passes through OnMainThread, so the
 * component's state is changed on the main thread alone.
 */
#include "src/app/services/RemoteConfig.h"

#include "src/app/MainThreadQueue.h"
#include "src/app/MobileServicesStartup.h"
#include "src/app/services/OnlineServicesData.h"
#include "src/foundation/io/FileLocations.h"
#include "src/foundation/io/JsonFiles.h"

#include "engine/core/Handler.h"
#include "engine/core/Log.h"
#include "engine/device/Analytics.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <limits>
#include <mutex>
#include <system_error>
#include <utility>

namespace Tavo {

// Where the service's completions go: the main-thread queue, while this component lives. Completions may
// come on any thread, even after the component is gone, so they reach the queue only through this.
struct RemoteConfig::Handoff {
    // Guards `queue`, and is held while an action is being queued, so OnDestroy cannot clear the
    // pointer in the middle of that.
    std::mutex mutex;
    MainThreadQueue* queue = nullptr;  // the base scene makes it first, so it outlives us
};

namespace {

using Default = engine::RemoteConfigService::Default;

// The result is a view into the caller's text, valid only as long as that text; text of blanks
// alone becomes empty.
std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// Only `text` is folded, so `lower` must already be in lower case. Folding covers A to Z without
// consulting the locale, and texts of different length never match.
bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
    return std::equal(text.begin(), text.end(), lower.begin(), lower.end(), [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
    });
}

// Whether decimal text that from_chars found out of range is too large (rather than too small): its
// order of magnitude, from the first significant digit and the exponent, is positive.
bool Overflows(std::string_view text) {
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    std::int64_t exponent = 0;
    if (const std::size_t e = text.find_first_of("eE"); e != std::string_view::npos) {
        std::string_view digits = text.substr(e + 1);
        const bool negative = !digits.empty() && digits.front() == '-';
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
        std::uint64_t magnitude = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
        // The cap keeps the negation and the final sum within 64 bits, while 2^40 still outweighs
        // the digit count of any realistic text. An exponent too long for 64 bits gets the same
        // cap.
        const std::uint64_t capped = error == std::errc::result_out_of_range
                                         ? std::uint64_t{1} << 40
                                         : std::min(magnitude, std::uint64_t{1} << 40);
        exponent = negative ? -static_cast<std::int64_t>(capped) : static_cast<std::int64_t>(capped);
        text = text.substr(0, e);
    }
    // Without a point, the end of the text takes its place, so all digits count as standing before
    // it.
    const std::size_t point = std::min(text.find('.'), text.size());
    const std::size_t first = text.find_first_of("123456789");
    if (first == std::string_view::npos) return false;
    // Digits before the point count up from 1; digits after it count down from 0.
    const std::int64_t order = first < point ? static_cast<std::int64_t>(point - first)
                                             : -static_cast<std::int64_t>(first - point - 1);
    // "1e400" has order 1 and exponent 400, giving 401, an overflow. "0.001e-400" has order -2 and
    // exponent -400, giving -402, an underflow.
    return order + exponent > 0;
}

// The text's number, or none when it is not one. Overflow gives an infinity, underflow zero.
// The text without surrounding blanks and one leading '+'; from_chars takes a '-' only.
std::string_view NumberText(std::string_view text) {
    text = Trimmed(text);
    if (text.size() > 1 && text.front() == '+') {
        // Only a sign before the number itself: not before another sign or a blank.
        const char next = text[1];
        // Letters are let through so that "+inf" reads like "inf". In "+-5" the plus stays, and
        // from_chars then rejects the text instead of reading -5.
        if ((next >= '0' && next <= '9') || next == '.' || (next >= 'a' && next <= 'z') ||
            (next >= 'A' && next <= 'Z'))
            text.remove_prefix(1);
    }
    return text;
}

std::optional<double> ParseNumber(std::string_view text) {
    text = NumberText(text);
    if (text.empty()) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "12px" stops at the 'p' and gives none. This can come
    // before the range check because from_chars also moves `end` past a number that is out of
    // range.
    if (end != text.data() + text.size()) return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        const bool negative = text.front() == '-';
        const double magnitude = Overflows(text) ? std::numeric_limits<double>::infinity() : 0.0;
        // from_chars leaves `value` untouched on a range error, so the result is built here:
        // "-1e400" gives minus infinity.
        return negative ? -magnitude : magnitude;
    }
    if (error != std::errc{}) return std::nullopt;
    return value;
}

// Truncated toward zero into [low, high]; NaN gives 0. `high` + 1 is a power of two, exact as a double.
template <class Int>
Int Truncated(double value) {
    // The three guards must precede the cast, since converting NaN or an out-of-range double to an
    // integer is undefined. For 32 bits `limit` is 2147483648, so 2147483647.9 passes and
    // truncates to 2147483647, while 2147483648 is clamped to that same maximum.
    if (std::isnan(value)) return 0;
    constexpr double limit = -static_cast<double>(std::numeric_limits<Int>::min());
    if (value >= limit) return std::numeric_limits<Int>::max();
    if (value <= -limit) return std::numeric_limits<Int>::min();
    return static_cast<Int>(std::trunc(value));
}

std::string BoolText(bool value) {
    return value ? "true" : "false";
}

}  // namespace

// A missing file is accepted silently, while an empty or unreadable one is logged. In each case
// the caller gets an empty record and no exception, so BuildDefaults can go on.
OnlineServicesData RemoteConfig::ReadOnlineServices() {
    try {
        const FilePath file = FileLocations::GetSettingsFile(RemoteConfig::kOnlineServicesFile);
        if (!file.FileExists()) return {};
        if (std::optional<OnlineServicesData> data = JsonFiles::FromJson<OnlineServicesData>(file.ReadText()))
            return std::move(*data);
        engine::Log::Error("The OnlineServices settings are empty; the online services have no addresses");
    } catch (const std::exception&) {
        engine::Log::Error(
            "The OnlineServices settings can't be read; the online services have no addresses");
    }
    return {};
}

// `defaultValue` covers only the time before activation. Afterwards a missing key or unreadable
// text gives the conversion's empty value: GetInt of "abc" answers 0, whatever default was passed.
// The other two-argument getters follow the same pattern.
bool RemoteConfig::GetBool(std::string_view key, bool defaultValue) {
    const RemoteConfig* self = main.Get();
    return self && self->valuesLoaded ? GetBool(key) : defaultValue;
}

std::int32_t RemoteConfig::GetInt(std::string_view key, std::int32_t defaultValue) {
    const RemoteConfig* self = main.Get();
    return self && self->valuesLoaded ? GetInt(key) : defaultValue;
}

std::int64_t RemoteConfig::GetLong(std::string_view key, std::int64_t defaultValue) {
    const RemoteConfig* self = main.Get();
    return self && self->valuesLoaded ? GetLong(key) : defaultValue;
}

double RemoteConfig::GetDouble(std::string_view key, double defaultValue) {
    const RemoteConfig* self = main.Get();
    return self && self->valuesLoaded ? GetDouble(key) : defaultValue;
}

std::string RemoteConfig::GetString(std::string_view key, std::string_view defaultValue) {
    const RemoteConfig* self = main.Get();
    return self && self->valuesLoaded ? GetString(key) : std::string(defaultValue);
}

// A boolean from the defaults table also takes the way through text: BoolText writes "true" or
// "false", and ToBool reads it back.
bool RemoteConfig::GetBool(std::string_view key) {
    return ToBool(GetString(key));
}

std::int32_t RemoteConfig::GetInt(std::string_view key) {
    return ToInt(GetString(key));
}

std::int64_t RemoteConfig::GetLong(std::string_view key) {
    return ToLong(GetString(key));
}

double RemoteConfig::GetDouble(std::string_view key) {
    return ToDouble(GetString(key));
}

std::string RemoteConfig::GetString(std::string_view key) {
    const RemoteConfig* self = main.Get();
    return self ? self->ValueText(key) : std::string();
}

bool RemoteConfig::ToBool(std::string_view text) {
    const std::string_view trimmed = Trimmed(text);
    if (EqualsIgnoringCase(trimmed, "true")) return true;
    if (EqualsIgnoringCase(trimmed, "false")) return false;
    const std::optional<double> number = ParseNumber(trimmed);
    // Any non-zero number counts, so "0.5" is true here although ToInt truncates it to 0. The NaN
    // test is needed because NaN compares unequal to zero.
    return number && !std::isnan(*number) && *number != 0;
}

std::int32_t RemoteConfig::ToInt(std::string_view text) {
    return Truncated<std::int32_t>(ToDouble(text));
}

std::int64_t RemoteConfig::ToLong(std::string_view text) {
    // Whole numbers exactly, beyond a double's 53 bits; the rest as GetInt does it.
    const std::string_view trimmed = NumberText(text);
    std::int64_t whole = 0;
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), whole);
    // "9007199254740993" returns here intact, where a double would round it. "12.9" stops at the
    // point and "9223372036854775808" is out of range, so both fall through to the double path,
    // which gives 12 and the clamped maximum.
    if (error == std::errc{} && end == trimmed.data() + trimmed.size() && !trimmed.empty()) return whole;
    return Truncated<std::int64_t>(ToDouble(text));
}

double RemoteConfig::ToDouble(std::string_view text) {
    return ParseNumber(text).value_or(0.0);
}

std::string RemoteConfig::ValueText(std::string_view key) const {
    // Once the service is taken, the table is not consulted here, even for a key the service does
    // not know.
    if (config) return config->Value(key);
    const auto found = std::find_if(defaults.begin(), defaults.end(),
                                    [key](const Default& entry) { return entry.first == key; });
    if (found == defaults.end()) return {};
    if (const bool* flag = std::get_if<bool>(&found->second)) return BoolText(*flag);
    return std::get<std::string>(found->second);
}

// The handoff and the defaults must exist before the subscription below, because OnServicesReady
// locks the one and sends the other to the service.
void RemoteConfig::OnCreate() {
    main = this;
    handoff_ = std::make_shared<Handoff>();
    BuildDefaults();
    // Always there; it writes only while `debugMessages` is on, which the scene sets after creation.
    valuesLoadedCallback += engine::Handler<>::Owned(*this, engine::HandlerKey(this), [this] {
        if (debugMessages)
            engine::Log::Info("Remote config fetch test:\n\n" + GetString("remote_config_fetch_test"));
    });
    if (MobileServicesStartup* startup = MobileServicesStartup::main.Get())
        startup->initCallback += engine::Handler<bool>::Bind(this, &RemoteConfig::OnServicesReady);
}

void RemoteConfig::OnDestroy() {
    // Once this lock has been taken and the queue cleared, later completions are dropped. Actions
    // already queued are stopped by the reference check in OnMainThread.
    std::lock_guard lock(handoff_->mutex);
    handoff_->queue = nullptr;
}

void RemoteConfig::BuildDefaults() {
    const OnlineServicesData online = ReadOnlineServices();
    defaults = {
        {"ab_test_event", std::string("test")},
        {"remote_config_fetch_test", std::string("local value")},
        {"Custom_Parts", false},
        {"Custom_Skins", false},
        {"Show_Development_Menu", false},
        {"Pick_Language_AB", true},
        {"sharingDomain", online.sharingDomain},
        {"sharingUserAgent", online.sharingUserAgent},
        {"Tut_Build_Popups", true},
        {"Example_Rockets", true},
        {"Video_Tutorials", true},
        {"update_popup_v3", std::string()},
        {"Version_Display_Data", std::string()},
        {"Hard_Game_Msg", true},
        {"Show_Home_Banner", false},
        // A new player's first play opens a world in the build scene, also offline.
        {"Open_Build_On_First_Play", true},
        {"Database_CDN_Domain", online.notificationServer},
    };
}

// `then` is a plain function pointer, so the lambdas passed in cannot capture and get the
// component as an argument. The completion shares ownership of the handoff, which keeps the mutex
// valid after the component is gone, and the component itself is looked up again only when the
// queued action runs.
engine::RemoteConfigService::Completion RemoteConfig::OnMainThread(void (*then)(RemoteConfig&, bool)) {
    return [handoff = handoff_, self = engine::Ref<RemoteConfig>(this), then](bool succeeded) {
        std::lock_guard lock(handoff->mutex);
        if (!handoff->queue) return;
        handoff->queue->QueueAction([self, then, succeeded] {
            if (RemoteConfig* config = self.Get()) then(*config, succeeded);
        });
    };
}

void RemoteConfig::OnServicesReady(bool ready) {
    servicesReady = ready;
    if (!ready) {
        engine::Log::Error("Mobile services are not available: remote config answers with its defaults");
        return;
    }
    MainThreadQueue* queue = MainThreadQueue::main.Get();
    std::shared_ptr<engine::RemoteConfigService> service = engine::RemoteConfigService::Current();
    if (!service || !queue) {
        engine::Log::Error(
            service ? "Remote config needs the main-thread queue"
                    : "The device has no remote-config service: remote config answers with its defaults");
        return;
    }
    {
        std::lock_guard lock(handoff_->mutex);
        // Set before any request is made, since a completion that finds no queue is dropped and
        // would end the start-up chain.
        handoff_->queue = queue;
    }
    // Taken only after both checks, so a failed start leaves ValueText on the defaults table.
    config = std::move(service);
    // The listener may be called on any thread; it carries no result, so `succeeded` is ignored.
    const engine::RemoteConfigService::Completion updated =
        OnMainThread([](RemoteConfig& self, bool) { self.OnConfigUpdated(); });
    config->SetUpdateListener([updated] { updated(true); });
    engine::Analytics::SetCollectionEnabled(true);
    SetDefaults();
    Fetch();
}

void RemoteConfig::SetDefaults() {
    if (!config) return;
    config->SetDefaultsAsync(defaults, OnMainThread([](RemoteConfig& self, bool succeeded) {
                                 // Only records the outcome: Fetch does not wait for it, and no
                                 // getter looks at it.
                                 self.defaultsLoaded = succeeded;
                                 if (self.debugMessages)
                                     engine::Log::Info(succeeded ? "Remote config defaults were set"
                                                                 : "Remote config defaults were not set");
                             }));
}

void RemoteConfig::Fetch() {
    if (!config) return;
    if (debugMessages) engine::Log::Info("Fetching remote config");
    config->FetchAsync(cacheExpiration,
                       OnMainThread([](RemoteConfig& self, bool completed) { self.OnFetched(completed); }));
}

// `completed` and the service's fetch status are separate tests, and both must pass. Failing
// either leaves `valuesLoaded` false and schedules no retry, so callers keep their own defaults.
void RemoteConfig::OnFetched(bool completed) {
    if (!config) return;
    if (!completed) {
        engine::Log::Error("The remote config fetch did not complete");
        return;
    }
    if (config->LastFetchStatus() != engine::RemoteConfigService::FetchStatus::Success) {
        engine::Log::Error("The remote config fetch did not complete successfully");
        return;
    }
    // Whatever activation answers, the values it leaves are the ones to use.
    config->ActivateAsync(OnMainThread([](RemoteConfig& self, bool) { self.OnActivated(); }));
}

void RemoteConfig::OnActivated() {
    if (valuesLoaded) return;
    // Set before the handlers run, so a two-argument getter called from one of them already gives
    // the activated value.
    valuesLoaded = true;
    valuesLoadedCallback.Invoke();
    valuesLoadedCallback.Clear();
    if (debugMessages) engine::Log::Info("Values were loaded");
}

void RemoteConfig::OnConfigUpdated() {
    engine::Log::Info("Remote config updated!");
    // The completion does nothing: getters look values up on each call, so new ones show without a
    // signal. `valuesLoaded` is left alone, and an update before the first activation does not set
    // it.
    if (config) config->ActivateAsync(OnMainThread([](RemoteConfig&, bool) {}));
}

}  // namespace Tavo
