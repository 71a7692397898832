/*
 * Records analytics events in one process-wide store that a mutex guards. The logging calls differ
 * only in the channel and parameters they fill in; they all go through Keep, which drops the
 * oldest events beyond the limit.
 */
#include "engine/device/Analytics.h"

#include <deque>
#include <mutex>
#include <utility>

namespace engine {
namespace {

struct Store {
    std::mutex mutex;
    std::deque<Analytics::Event> events;
    bool collectionEnabled = false;
};

// Built on first use, which C++ makes thread-safe, so events can be logged even during static
// initialisation.
Store& TheStore() {
    static Store store;
    return store;
}

void Keep(Analytics::Event event) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    // Added first and trimmed after: with 256 events kept, the 257th pushes out the oldest.
    store.events.push_back(std::move(event));
    while (store.events.size() > Analytics::kept) store.events.pop_front();
}

}  // namespace

void Analytics::LogEvent(std::string_view name, std::vector<Parameter> parameters) {
    Keep({Channel::Platform, std::string(name), std::move(parameters)});
}

void Analytics::LogEvent(std::string_view name) {
    Keep({Channel::Platform, std::string(name), {}});
}

void Analytics::SendCustomEvent(std::string_view name, std::vector<Parameter> table) {
    Keep({Channel::EngineCustom, std::string(name), std::move(table)});
}

void Analytics::SetCollectionEnabled(bool enabled) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.collectionEnabled = enabled;
}

bool Analytics::CollectionEnabled() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.collectionEnabled;
}

std::vector<Analytics::Event> Analytics::Recent() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    // A copy made under the lock, so the caller can walk through it while other threads log.
    return {store.events.begin(), store.events.end()};
}

void Analytics::ClearRecent() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.events.clear();
}

}  // namespace engine
