/*
 * Checks a server that hands out the files of one folder over HTTP, each test working in a fresh
 * temporary folder. Files go in through Put, come back through a GET on the server's base address,
 * and the request counts are compared afterwards. The folder must exist before the server is built
 * and is removed when the fixture goes.
 */
#include "tools/loopback/NotificationFileServer.h"

#include "engine/device/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

using engine::HttpClient;
using engine::HttpResponse;
using engine::testing::NotificationFileServer;
using namespace std::chrono_literals;

namespace {

class NotificationFileServerTest : public ::testing::Test {
protected:
    // Folder() is static because it runs before any member of the fixture exists.
    NotificationFileServerTest() : server(Folder()) {}
    ~NotificationFileServerTest() override {
        // The error_code overload reports a failed removal without throwing, which a destructor
        // must not do.
        std::error_code ignored;
        std::filesystem::remove_all(server.folder(), ignored);
    }
    static std::filesystem::path Folder() {
        std::random_device random;
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("kestrel-files-" + std::to_string(random()));
        // The served folder sits one level down, so its parent is private to the test and can hold
        // a file that lies outside what is served.
        std::filesystem::create_directories(folder / "served");
        return folder / "served";
    }
    HttpResponse Get(const std::string& target) { return HttpClient::GetNow(server.BaseUrl() + target, 5s); }

    NotificationFileServer server;
};

TEST_F(NotificationFileServerTest, ServesTheFolderByPathWhateverTheQuery) {
    server.Put("/Notifications/Notification_IDs.txt", "{\"notifications\": [7]}");
    server.Put("/Notifications/Notification_7.txt", "seven");
    EXPECT_EQ(Get("/Notifications/Notification_IDs.txt?random=0.25").Text(), "{\"notifications\": [7]}");
    EXPECT_EQ(Get("/Notifications/Notification_IDs.txt?random=0.5").Text(), "{\"notifications\": [7]}");
    EXPECT_EQ(Get("/Notifications/Notification_7.txt").Text(), "seven");
    server.Put("/Notifications/Notification_7.txt", "changed");
    // A bare "?x" is cut off like a full query, and the new content shows that the file is not
    // answered from an earlier read.
    EXPECT_EQ(Get("/Notifications/Notification_7.txt?x").Text(), "changed");

    EXPECT_EQ(server.Requests("/Notifications/Notification_IDs.txt"), 2);
    EXPECT_EQ(server.Requests("/Notifications/Notification_7.txt"), 2);
    EXPECT_EQ(server.TotalRequests(), 4);
}

TEST_F(NotificationFileServerTest, NothingOutsideTheFolderOrMissingIsServed) {
    server.Put("/a.txt", "inside");
    // Placed where "/../secret.txt" would lead if the path were simply joined to the folder;
    // "%2e%2e" is the same ".." percent-encoded.
    std::ofstream(server.folder().parent_path() / "secret.txt") << "outside";
    for (const char* target :
         {"/missing.txt", "/", "/Notifications", "/../secret.txt", "/%2e%2e/secret.txt"}) {
        SCOPED_TRACE(target);
        const HttpResponse response = Get(target);
        EXPECT_EQ(response.status, 404);
        EXPECT_EQ(response.Text().find("outside"), std::string::npos);
    }
    // A file inside is still found, so the 404s above do not come from a server that refuses
    // everything.
    EXPECT_EQ(Get("/a.txt").status, 200);
}

}  // namespace
