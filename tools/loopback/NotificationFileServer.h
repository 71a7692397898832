#pragma once
#include "tools/loopback/LoopbackHttpServer.h"

#include <filesystem>
#include <string>

namespace engine::testing {

// The notification file server as the game's notification list reads it: a loopback server that serves
// the files of a folder by path, whatever query follows (the game adds a random one), and counts the
// requests. Files may be added or changed while it runs; a missing file, a folder or a path that would
// leave the folder answers 404.
class NotificationFileServer {
public:
    explicit NotificationFileServer(std::filesystem::path folder);
    NotificationFileServer(const NotificationFileServer&) = delete;
    NotificationFileServer& operator=(const NotificationFileServer&) = delete;

    // "http://127.0.0.1:<port>"
    std::string BaseUrl() const { return server_.BaseUrl(); }
    const std::filesystem::path& folder() const { return folder_; }

    // Writes a file below the folder (its folders made), for a test that serves text.
    void Put(const std::string& path, const std::string& bytes) const;

    // Requests of one path, the query not compared; and of every path.
    int Requests(const std::string& path) const { return server_.Requests(path); }
    int TotalRequests() const { return server_.TotalRequests(); }

    LoopbackHttpServer& server() { return server_; }

private:
    LoopbackReply Answer(const LoopbackRequest& request) const;

    std::filesystem::path folder_;
    LoopbackHttpServer server_;
};

}  // namespace engine::testing
