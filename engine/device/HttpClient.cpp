#include "engine/device/HttpClient.h"

#include "engine/core/AsciiCase.h"
#include "engine/core/Log.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <new>
#include <string_view>
#include <utility>

namespace engine {

namespace {

void InitializeCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Where the answer goes; past `limit` bytes the transfer stops, so an endless answer costs no memory.
struct AnswerSink {
    std::vector<std::uint8_t>* body;
    std::optional<std::size_t> limit;
    bool overLimit = false;
};

std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* target) {
    auto* sink = static_cast<AnswerSink*>(target);
    const std::size_t bytes = size * count;
    if (sink->limit && bytes > *sink->limit - sink->body->size()) {
        sink->overLimit = true;
        return 0;  // short: libcurl aborts the transfer
    }
    sink->body->insert(sink->body->end(), data, data + bytes);
    return bytes;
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

// An HTTP token: what a method or a header name may be made of.
bool IsToken(std::string_view text) {
    constexpr std::string_view kMarks = "!#$%&'*+-.^_`|~";
    return !text.empty() && std::all_of(text.begin(), text.end(), [&](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               kMarks.find(c) != std::string_view::npos;
    });
}

// A value with a line break in it would start a header of its own.
bool IsHeaderValue(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

bool HasHeader(const HttpRequest& request, std::string_view name) {
    return std::any_of(request.headers.begin(), request.headers.end(),
                       [&](const auto& header) { return AsciiCase::Equal(header.first, name); });
}

// The request's own headers, in its order. libcurl would add a form Content-Type to a body and an
// "Expect: 100-continue" to a large one; "Name:" removes a header libcurl adds itself.
curl_slist* HeaderList(const HttpRequest& request) {
    curl_slist* list = nullptr;
    const auto append = [&](const std::string& line) {
        curl_slist* longer = curl_slist_append(list, line.c_str());
        if (!longer) throw std::bad_alloc();
        list = longer;
    };
    try {
        for (const auto& [name, value] : request.headers)
            append(value.empty() ? name + ";" : name + ": " + value);  // "Name;" sends an empty value
        if (!HasHeader(request, "Content-Type")) append("Content-Type:");
        if (!HasHeader(request, "Expect")) append("Expect:");
    } catch (...) {
        curl_slist_free_all(list);
        throw;
    }
    return list;
}

HttpResponse Refused(std::string why) {
    HttpResponse response;
    response.error = std::move(why);
    return response;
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
    HttpRequest request;
    request.url = std::move(url);
    request.timeout = timeout;
    Send(std::move(request), std::move(done));
}

void HttpClient::Send(HttpRequest request, Completion done) {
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
    std::thread thread([this, request = std::move(request), done = std::move(done), finished] {
        HttpResponse response = SendNow(request, &cancelled_);
        try {
            if (done) done(std::move(response));
        } catch (const std::exception& e) {
            // Nobody above a worker could catch it.
            Log::Exception(e);
        } catch (...) {
            Log::Error("HTTP completion for " + request.url + " threw");
        }
        *finished = true;
    });
    workers_.push_back({std::move(thread), std::move(finished)});
}

HttpResponse HttpClient::GetNow(const std::string& url, std::optional<std::chrono::milliseconds> timeout,
                                const std::atomic<bool>* cancel) {
    HttpRequest request;
    request.url = url;
    request.timeout = timeout;
    return SendNow(request, cancel);
}

HttpResponse HttpClient::SendNow(const HttpRequest& request, const std::atomic<bool>* cancel) {
    if (!IsToken(request.method)) return Refused("Not an HTTP method: '" + request.method + "'");
    for (const auto& [name, value] : request.headers)
        if (!IsToken(name) || !IsHeaderValue(value)) return Refused("Malformed header '" + name + "'");

    InitializeCurlOnce();
    HttpResponse response;
    curl_slist* headers = HeaderList(request);
    CURL* curl = curl_easy_init();
    if (!curl) {
        curl_slist_free_all(headers);
        return Refused("Could not start a web request");
    }
    const std::string noProxy = NoProxyList();
    AnswerSink sink{&response.body, request.maxAnswerBytes};
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // time-outs on worker threads must not use signals
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, request.headers.empty() ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");          // whatever compression the build supports
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "KestrelOrbiter");  // a request's own User-agent replaces it
    curl_easy_setopt(curl, CURLOPT_NOPROXY, noProxy.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CheckCancel);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(cancel));
    if (request.method == "HEAD") {
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    } else if (request.method != "GET" || !request.body.empty()) {
        // The body goes out as it is, with its length (never chunked).
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS,
                         request.body.empty() ? static_cast<const void*>("")
                                              : static_cast<const void*>(request.body.data()));
        if (request.method != "POST") curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
    if (request.timeout) {
        // 0 would mean "no limit" to libcurl; a zero time-out is the shortest one instead.
        const long milliseconds =
            request.timeout->count() > 0 ? static_cast<long>(request.timeout->count()) : 1L;
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, milliseconds);
    }

    const CURLcode result = curl_easy_perform(curl);
    if (result == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    } else {
        response.status = 0;
        response.body.clear();
        response.body.shrink_to_fit();
        response.error =
            sink.overLimit ? "The answer is larger than " + std::to_string(*request.maxAnswerBytes) + " bytes"
            : result == CURLE_ABORTED_BY_CALLBACK ? "Cancelled"
            : errorText[0]                        ? errorText
                                                  : curl_easy_strerror(result);
    }
    curl_easy_cleanup(curl);
    curl_slist_free_all(headers);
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
