/*
 * Answers GET requests with files read from a folder at the moment of the request, so a file that
 * Put writes between two requests shows up in the second. One prefix handler on "/" leads to
 * Answer, which runs on the connection's thread.
 */
#include "tools/loopback/NotificationFileServer.h"

#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

namespace engine::testing {
namespace {

std::string ContentType(const std::filesystem::path& file) {
    const std::string extension = file.extension().string();
    if (extension == ".png") return "image/png";
    if (extension == ".jpg" || extension == ".jpeg") return "image/jpeg";
    if (extension == ".json") return "application/json";
    return "text/plain; charset=utf-8";
}

}  // namespace

NotificationFileServer::NotificationFileServer(std::filesystem::path folder) : folder_(std::move(folder)) {
    // server_ is declared after folder_, so it is destroyed first and its threads end while
    // folder_ still exists.
    server_.HandlePrefix("/", [this](const LoopbackRequest& request) { return Answer(request); });
}

void NotificationFileServer::Put(const std::string& path, const std::string& bytes) const {
    // Drops the leading slash, because appending an absolute path would replace folder_ instead of
    // extending it.
    const std::filesystem::path file = folder_ / std::filesystem::path(path).relative_path();
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

LoopbackReply NotificationFileServer::Answer(const LoopbackRequest& request) const {
    const LoopbackReply missing = LoopbackReply::Status(404, "Not found");
    if (request.method != "GET") return LoopbackReply::Status(405, "Only GET");
    const std::filesystem::path relative = std::filesystem::path(request.path).relative_path();
    // Refuses dot parts wherever they stand, so "a/../b.png" is a 404 although it would end inside
    // the folder.
    for (const std::filesystem::path& part : relative)
        if (part == ".." || part == ".") return missing;
    const std::filesystem::path file = folder_ / relative;
    std::error_code error;
    if (relative.empty() || !std::filesystem::is_regular_file(file, error)) return missing;
    std::ifstream in(file, std::ios::binary);
    if (!in) return missing;
    LoopbackReply reply = LoopbackReply::Status(
        200, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    reply.contentType = ContentType(file);
    return reply;
}

}  // namespace engine::testing
