/*
 * Answers HTTP requests on a thread of its own while the test thread sets the replies and reads
 * the record. Both sides share the maps and the record under `mutex_`, and `released_` wakes
 * handlers that wait on a held path. The constructor returns once the server runs; the destructor
 * frees held requests before it stops and joins.
 */
#include "services/ScriptedHttpServer.h"

#include <chrono>

#include "platform/net/PixelBuffer.h"
#include "platform/net/PngEncoder.h"

ScriptedHttpServer::ScriptedHttpServer() {
    // One request per connection, so that stopping never waits for an idle kept-alive connection.
    server_.set_keep_alive_max_count(1);
    auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        handle(request, response);
    };
    server_.Get(".*", handler);
    server_.Post(".*", handler);
    port_ = server_.bind_to_any_port("127.0.0.1");
    // The port is bound before the thread starts. The loop below waits so that the destructor's
    // stop() meets a running server.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

ScriptedHttpServer::~ScriptedHttpServer() {
    {
        std::lock_guard lock(mutex_);
        // Otherwise a handler on a held path could keep the shutdown waiting for the rest of its
        // 10 seconds.
        held_.clear();
    }
    released_.notify_all();
    server_.stop();
    thread_.join();
}

std::string ScriptedHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void ScriptedHttpServer::Answer(const std::string& path, std::vector<Reply> replies) {
    std::lock_guard lock(mutex_);
    replies_[path] = std::move(replies);
    // A new list starts at its first reply, however many the old one gave.
    next_[path] = 0;
}

void ScriptedHttpServer::Hold(const std::string& path) {
    std::lock_guard lock(mutex_);
    held_[path] = true;
}

void ScriptedHttpServer::Release(const std::string& path) {
    {
        std::lock_guard lock(mutex_);
        held_.erase(path);
    }
    released_.notify_all();
}

int ScriptedHttpServer::Hits(const std::string& path) const {
    std::lock_guard lock(mutex_);
    int hits = 0;
    for (const auto& request : received_) hits += request.path == path ? 1 : 0;
    return hits;
}

std::vector<ScriptedHttpServer::Received> ScriptedHttpServer::Requests() const {
    std::lock_guard lock(mutex_);
    return received_;
}

void ScriptedHttpServer::handle(const httplib::Request& request, httplib::Response& response) {
    std::unique_lock lock(mutex_);
    // Recorded before the wait below, so Hits() also counts a request that is still held.
    received_.push_back({request.method, request.path, request.body, request.get_header_value("Content-Type"),
                         request.get_header_value("Authorization")});
    // The wait gives up the mutex, so Release() and other requests can go on meanwhile.
    released_.wait_for(lock, std::chrono::seconds(10), [&] { return !held_.contains(request.path); });
    const auto replies = replies_.find(request.path);
    if (replies == replies_.end() || replies->second.empty()) {
        response.status = 404;
        return;
    }
    size_t& next = next_[request.path];
    // With the replies 500, 500, 200 the index runs 0, 1, 2, 2 and so on. An empty list was turned
    // away above, so size() - 1 can't wrap.
    const Reply& reply = replies->second[std::min(next, replies->second.size() - 1)];
    ++next;
    response.status = reply.status;
    if (!reply.body.empty()) response.set_content(reply.body, reply.contentType);
}

std::string ScriptedHttpServer::Png(int width, int height, int seed) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    // The cast keeps the low 8 bits; seed 1 starts with 31, 38, 45, 52.
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 7 + seed * 31);
    const auto png = engine::net::PngEncoder::Encode(engine::net::PixelBuffer(width, height, rgba));
    return std::string(png.begin(), png.end());
}
