#pragma once
#include "tools/loopback/LoopbackHttpServer.h"

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine::testing {

// The rocket-sharing service, kept in memory on a loopback server: anonymous logins, linked uploads and
// downloads. It checks both tokens the way the real service does (the User-agent it was made with, a
// Login-token it issued) and can be told, per endpoint, to misbehave. Other paths of the same service
// are added with `Handle` (tokens checked) or straight on `server()`.
class SharingStandIn {
public:
    enum class Endpoint {
        Login,     // POST "/api/users/create"
        Upload,    // POST "/api/rockets/linked-upload"
        Download,  // GET "/api/rockets/<id>"
        News,      // GET "/api/peaks/getdata"
    };
    // How an endpoint answers a request whose tokens passed.
    enum class Answer {
        AsUsual,     // 201 for login and upload; download 200, or 404 for an unknown id
        Ok200,       // the usual body with status 200
        Created201,  // the usual body with status 201
        NotFound404,
        ServerError500,
        MalformedJson,    // the usual status, a body cut off mid-JSON
        UndecodableData,  // the usual status and well-formed JSON whose content cannot be used
        Slowly,           // as usual, after `SetSlowDelay`
        Never,            // keeps the connection open without a word until the stand-in stops
    };
    struct Rocket {
        std::string data;     // "rocket_data" as uploaded
        std::string version;  // "version" as uploaded
        std::string previewUrl;
    };

    static constexpr const char* kLoginPath = "/api/users/create";
    static constexpr const char* kUploadPath = "/api/rockets/linked-upload";
    static constexpr const char* kDownloadPrefix = "/api/rockets/";
    static constexpr const char* kNewsPath = "/api/peaks/getdata";

    // `userAgent`: the only User-agent accepted. `site`: the host name its share links use.
    explicit SharingStandIn(std::string userAgent, std::string site = "share.kestrel.test");
    SharingStandIn(const SharingStandIn&) = delete;
    SharingStandIn& operator=(const SharingStandIn&) = delete;

    void SetAnswer(Endpoint endpoint, Answer answer);
    void SetSlowDelay(std::chrono::milliseconds delay);

    // "http://127.0.0.1:<port>", the address the client's requests go to.
    std::string BaseUrl() const { return server_.BaseUrl(); }
    // "https://<site>", what the share links start with.
    std::string SiteUrl() const { return "https://" + site_; }
    // The share link of a rocket id: SiteUrl() + "/r/" + id.
    std::string LinkFor(const std::string& id) const { return SiteUrl() + "/r/" + id; }

    // Another path of the same service: `handler` answers once the User-agent (and, with `needsLogin`, a
    // Login-token it issued) passed. It runs without the stand-in's lock, so it may call the stand-in.
    void Handle(const std::string& path, LoopbackHttpServer::Handler handler, bool needsLogin = false);

    // Requests that reached the endpoint (or a path given to `Handle`), refused ones included.
    int Requests(Endpoint endpoint) const { return Requests(PathOf(endpoint)); }
    int Requests(const std::string& path) const;
    // Requests refused there for a wrong User-agent or Login-token (403).
    int Refused(Endpoint endpoint) const { return Refused(PathOf(endpoint)); }
    int Refused(const std::string& path) const;

    // The development news packet the news endpoint answers with (200; 404 until one is set). Any JSON
    // text, so tests can also serve broken packets.
    void SetNewsPacket(std::string packet);

    // Stores a rocket as if uploaded, for downloads of data a test chooses; returns its id.
    std::string AddRocket(Rocket rocket);
    void PutRocket(const std::string& id, Rocket rocket);
    std::optional<Rocket> FindRocket(const std::string& id) const;
    // Ids in the order they were stored.
    std::vector<std::string> RocketIds() const;
    // Login tokens issued so far, in order.
    std::vector<std::string> IssuedTokens() const;
    // The "platform_id" of each login, in order.
    std::vector<std::string> LoginIdentities() const;

    LoopbackHttpServer& server() { return server_; }
    const LoopbackHttpServer& server() const { return server_; }

private:
    struct Counts {
        int requests = 0;
        int refused = 0;
    };
    LoopbackReply Login(const LoopbackRequest& request);
    LoopbackReply Upload(const LoopbackRequest& request);
    LoopbackReply Download(const LoopbackRequest& request);
    LoopbackReply News(const LoopbackRequest& request);
    static std::string PathOf(Endpoint endpoint);
    // The tokens checked and the request counted under `path`; the refusal to send, if any. With the lock.
    std::optional<LoopbackReply> Check(const std::string& path, const LoopbackRequest& request,
                                       bool needsLogin);
    // Turns the usual answer into the one the endpoint was told to give; with the lock held.
    LoopbackReply Shape(Endpoint endpoint, int usualStatus, const std::string& usualBody,
                        const std::string& undecodableBody) const;
    std::string NewId();

    const std::string userAgent_;
    const std::string site_;
    mutable std::mutex mutex_;
    std::map<Endpoint, Answer> answers_;
    std::map<std::string, Counts> counts_;  // by path
    std::chrono::milliseconds slowDelay_{300};
    std::optional<std::string> newsPacket_;
    std::map<std::string, Rocket> rockets_;
    std::vector<std::string> rocketIds_;
    std::vector<std::string> tokens_;
    std::vector<std::string> identities_;
    std::map<std::string, std::string> users_;  // platform id to user id
    std::uint64_t nextId_ = 1;
    // Last, so it stops (and its handlers end) before the state they use goes away.
    LoopbackHttpServer server_;
};

}  // namespace engine::testing
