#pragma once
#include <future>
#include <memory>
#include <optional>
#include <string>

namespace Tavo {

// A save read ahead on the save worker, or kept from the last write: whether it read, the value and the
// messages of the read. Read `result` only after Wait.
template <class T>
struct PreloadResult {
    struct Result {
        bool ok = false;
        std::shared_ptr<const T> value;  // never changed once published; copies share it
        std::optional<std::string> log;
    };

    std::shared_future<void> thread;  // the job filling `result`; none for a kept value
    Result result;

    void Wait() const {
        if (thread.valid()) thread.wait();
    }

    // None when `keep` is false; else (true, value, none) without a job.
    static std::shared_ptr<PreloadResult> FromValue(std::shared_ptr<const T> value, bool keep) {
        if (!keep) return nullptr;
        auto kept = std::make_shared<PreloadResult>();
        kept->result = Result{true, std::move(value), std::nullopt};
        return kept;
    }
};

}  // namespace Tavo
