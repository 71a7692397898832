#include "engine/device/HttpClient.h"

#include "engine/core/Log.h"

#include <curl/curl.h>

#include <cstdlib>
#include <exception>
#include <utility>

namespace engine {

namespace {

void InitializeCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* target) {
    auto* body = static_cast<std::vector<std::uint8_t>*>(target);
    body->insert(body->end(), data, data + size * count);
    return size * count;
}

int CheckCancel(void* cancel, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* flag = static_cast<const std::atomic<bool>*>(cancel);
    return flag && flag->load() ? 1 : 0;  // non-zero aborts the transfer
}

// The device's own loopback never goes through a proxy, whatever the environment names.
std::string NoProxyList() {
    std::string list = "localhost,127.0.0.1,::1";
    for (const char* name : {"NO_PROXY", "no_proxy"}) {
        if (const char* value = std::getenv(name); value && *value) {
            list += ',';
            list += value;
            break;
        }
    }
    return list;
}

}  // namespace

HttpClient::HttpClient() {
    InitializeCurlOnce();
}

HttpClient::~HttpClient() {
    cancelled_ = true;
    WaitForAll();
}

HttpClient& HttpClient::main() {
    static HttpClient client;
    return client;
}

void HttpClient::Get(std::string url, std::optional<std::chrono::milliseconds> timeout, Completion done) {
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::unique_lock lock(mutex_);
    if (cancelled_) {
        // Asked from a completion while the client shuts down: no new worker, but still one answer.
        lock.unlock();
        HttpResponse response;
        response.error = "Cancelled";
        if (done) done(std::move(response));
        return;
    }
    JoinFinished();
    std::thread thread([this, url = std::move(url), timeout, done = std::move(done), finished] {
        HttpResponse response = GetNow(url, timeout, &cancelled_);
        try {
            if (done) done(std::move(response));
        } catch (const std::exception& e) {
            // Nobody above a worker could catch it.
            Log::Exception(e);
        } catch (...) {
            Log::Error("HTTP completion for " + url + " threw");
        }
        *finished = true;
    });
    workers_.push_back({std::move(thread), std::move(finished)});
}

HttpResponse HttpClient::GetNow(const std::string& url, std::optional<std::chrono::milliseconds> timeout,
                                const std::atomic<bool>* cancel) {
    InitializeCurlOnce();
    HttpResponse response;
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "Could not start a web request";
        return response;
    }
    const std::string noProxy = NoProxyList();
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // time-outs on worker threads must not use signals
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");  // whatever compression the build supports
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "KestrelOrbiter");
    curl_easy_setopt(curl, CURLOPT_NOPROXY, noProxy.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CheckCancel);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(cancel));
    if (timeout) {
        // 0 would mean "no limit" to libcurl; a zero time-out is the shortest one instead.
        const long milliseconds = timeout->count() > 0 ? static_cast<long>(timeout->count()) : 1L;
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, milliseconds);
    }

    const CURLcode result = curl_easy_perform(curl);
    if (result == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    } else {
        response.status = 0;
        response.body.clear();
        response.error = result == CURLE_ABORTED_BY_CALLBACK ? "Cancelled"
                         : errorText[0]                      ? errorText
                                                             : curl_easy_strerror(result);
    }
    curl_easy_cleanup(curl);
    return response;
}

void HttpClient::WaitForAll() {
    // Completions may start further requests, so keep going until none is left.
    for (;;) {
        std::list<Worker> workers;
        {
            std::lock_guard lock(mutex_);
            if (workers_.empty()) return;
            workers.swap(workers_);
        }
        for (Worker& worker : workers) worker.thread.join();
    }
}

void HttpClient::JoinFinished() {
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (*it->finished) {
            it->thread.join();
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine

namespace engine {

// Placeholder until requests carry methods, headers and bodies: only the address and time-out are used.
void HttpClient::Send(HttpRequest request, Completion done) {
    Get(std::move(request.url), request.timeout, std::move(done));
}

}  // namespace engine
