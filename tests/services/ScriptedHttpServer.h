#pragma once

#include <httplib.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// An HTTP server on a free loopback port whose answers the test sets per path: a list of replies
// given in turn, the last one repeated; a path without replies answers 404. A held path keeps its
// requests waiting (up to 10 s) until released. Every request is recorded. Thread-safe.
class ScriptedHttpServer {
public:
    struct Reply {
        Reply(int status = 200, std::string body = {}, std::string contentType = "application/octet-stream")
            : status(status), body(std::move(body)), contentType(std::move(contentType)) {}
        int status;
        std::string body;
        std::string contentType;
    };
    struct Received {
        std::string method;
        std::string path;
        std::string body;
        std::string contentType;
        std::string authorization;
    };

    ScriptedHttpServer();
    ~ScriptedHttpServer();

    std::string url(const std::string& path) const;
    void Answer(const std::string& path, std::vector<Reply> replies);
    void Hold(const std::string& path);
    void Release(const std::string& path);

    int Hits(const std::string& path) const;
    std::vector<Received> Requests() const;

    // A PNG of width x height pixels, each byte of its RGBA data from `seed`.
    static std::string Png(int width, int height, int seed = 1);

private:
    void handle(const httplib::Request& request, httplib::Response& response);

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    std::map<std::string, std::vector<Reply>> replies_;
    std::map<std::string, size_t> next_;
    std::map<std::string, bool> held_;
    std::vector<Received> received_;
};
