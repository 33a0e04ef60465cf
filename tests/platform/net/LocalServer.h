#pragma once

#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// An HTTP server on a free loopback port for the client's tests. Routes:
//   POST /echo           answers 200 with "<Content-Type>|<Authorization>|<body>" of the request
//   GET  /status/<code>  answers with that status and the body "status <code>"
//   GET  /slow           answers after release() or 5 s
//   GET  /image.png      a 3 x 2 PNG;  GET /not-an-image  text
//   GET  /redirect       302 to /status/200 on the same server
class LocalServer {
public:
    LocalServer();
    ~LocalServer();

    std::string url(const std::string& path) const;
    void release();
    // Requests that reached the server.
    int hits() const;

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool isReleased_ = false;
    int hits_ = 0;
};
