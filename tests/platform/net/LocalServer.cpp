/*
 * Runs an HTTP server on a thread of its own, so that tests can send real requests over loopback.
 * The constructor adds the routes, binds a port, starts the thread and returns only once the
 * server is running, so url() is usable at once. mutex_ guards the hit count and the release flag,
 * which the request handlers share with the test's thread.
 */
#include "platform/net/LocalServer.h"

#include <chrono>

#include "platform/net/PixelBuffer.h"
#include "platform/net/PngEncoder.h"

LocalServer::LocalServer() {
    // One request per connection, so that stopping never waits for an idle kept-alive connection.
    server_.set_keep_alive_max_count(1);
    // Runs ahead of routing, so requests for unknown paths count too; Unhandled lets the matching
    // route answer.
    server_.set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
        std::lock_guard lock(mutex_);
        ++hits_;
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server_.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(request.get_header_value("Content-Type") + "|" +
                                 request.get_header_value("Authorization") + "|" + request.body,
                             "application/octet-stream");
    });
    server_.Get(R"(/status/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
        response.status = std::stoi(request.matches[1]);
        // A 204 answer carries no body.
        if (response.status != 204)
            response.set_content("status " + std::string(request.matches[1]), "text/plain");
    });
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
        std::unique_lock lock(mutex_);
        // Waiting gives up the mutex, so release() and hits() are not blocked meanwhile, and a
        // release made before the request ends the wait at once.
        released_.wait_for(lock, std::chrono::seconds(5), [this] { return isReleased_; });
        response.set_content("late", "text/plain");
    });
    server_.Get("/image.png", [](const httplib::Request&, httplib::Response& response) {
        std::vector<uint8_t> rgba(3 * 2 * 4);
        for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 10);
        const auto png = engine::net::PngEncoder::Encode(engine::net::PixelBuffer(3, 2, rgba));
        response.set_content(std::string(png.begin(), png.end()), "image/png");
    });
    server_.Get("/not-an-image", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("plain words", "text/plain");
    });
    server_.Get("/redirect", [this](const httplib::Request&, httplib::Response& response) {
        response.set_redirect(url("/status/200"));
    });
    // Bound before the thread starts, so port_ is set before the redirect handler reads it through
    // url().
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LocalServer::~LocalServer() {
    // A request still held in /slow would otherwise delay the shutdown until its 5 s run out.
    release();
    server_.stop();
    thread_.join();
}

std::string LocalServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LocalServer::release() {
    {
        std::lock_guard lock(mutex_);
        isReleased_ = true;
    }
    released_.notify_all();
}

int LocalServer::hits() const {
    std::lock_guard lock(mutex_);
    return hits_;
}
