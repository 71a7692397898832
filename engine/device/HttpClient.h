#pragma once
#include "engine/device/HttpRequest.h"
#include "engine/device/HttpResponse.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine {

// Speaks HTTP(S) to web services, each request on a worker thread of its own. The completion runs on that
// worker: whoever needs the result on the main thread hands it over there (the game uses its main-thread
// queue). Only http and https are spoken. Redirects are followed, except for requests that carry headers
// of their own: those may hold tokens meant for one host only.
class HttpClient {
public:
    using Completion = std::function<void(HttpResponse response)>;
    // No limit on how long a request may take.
    static constexpr std::optional<std::chrono::milliseconds> kNoTimeout = std::nullopt;

    HttpClient();
    // Cancels what is still running (those complete with status 0) and waits for every worker.
    virtual ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The client the game uses for the whole run.
    static HttpClient& main();

    // Starts a GET (a `Send` of one); `timeout` bounds the whole request, connecting included. Any thread.
    // `done` runs exactly once, on the worker.
    virtual void Get(std::string url, std::optional<std::chrono::milliseconds> timeout, Completion done);

    // Starts any request (method, ordered headers, body, time-out, a bound on the answer). Any thread.
    // `done` runs exactly once, on the worker.
    virtual void Send(HttpRequest request, Completion done);

    // A GET on the calling thread; gives up early once `cancel` turns true.
    static HttpResponse GetNow(const std::string& url, std::optional<std::chrono::milliseconds> timeout,
                               const std::atomic<bool>* cancel = nullptr);
    // Any request on the calling thread. A method or header that could not be sent as given (not a
    // token, a line break inside) is refused unsent, with status 0.
    static HttpResponse SendNow(const HttpRequest& request, const std::atomic<bool>* cancel = nullptr);

    // Blocks until every request started so far has completed. Not from a completion.
    void WaitForAll();

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    void JoinFinished();  // with mutex_ held

    std::mutex mutex_;
    std::list<Worker> workers_;
    std::atomic<bool> cancelled_{false};
};

}  // namespace engine
