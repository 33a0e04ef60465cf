/*
 * Runs real HTTP requests against a local server and checks how each one ends: success, HTTP
 * error, network error, time-out, cancellation or undecodable picture. A request returns a handle
 * at once, its work proceeds elsewhere, and its completion is run on the main thread while frames
 * are stepped. Most tests therefore start a request, wait for its handle to be done and then
 * inspect it. Tests about completions have to control when frames advance, since that decides
 * whether a callback has had its chance.
 */
#include "platform/net/Http.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/engine/MainThread.h"
#include "platform/net/HeldLookup.h"
#include "platform/net/LocalServer.h"
#include "platform/net/PixelBuffer.h"
#include "platform/net/PngEncoder.h"
#include "platform/render/Texture.h"
#include "platform/sdk/SdkTest.h"

using engine::net::Http;
using engine::net::HttpHandle;
using engine::net::HttpOperation;
using engine::net::HttpRequest;
using engine::net::HttpResult;

class HttpTest : public SdkTest {
protected:
    // Waits for the operation and hands it back, so a request can be checked in one expression. It
    // uses EXPECT because ASSERT needs a function that returns void. After a failed wait the
    // caller still gets the unfinished handle.
    HttpHandle finished(HttpHandle operation) {
        EXPECT_TRUE(WaitUntil([&] { return operation->isDone(); })) << operation->url();
        return operation;
    }

    // GoogleTest builds a new fixture for each test, so the hit count starts afresh with this
    // server.
    LocalServer server_;
};

TEST_F(HttpTest, PostSendsRawBodyAndHeadersAndCompletesOnTheMainThreadOnALaterFrame) {
    // The line break and the control byte 0x01 would show any trimming or re-encoding of the body.
    const std::string body = "{\"a\":1}\n\x01 raw";
    bool completed = false;
    bool onMainThread = false;
    auto operation = Http::Post(server_.url("/echo"), body,
                                {{"Content-Type", "application/json"}, {"AUTHORIZATION", "Basic eDp5"}},
                                [&](HttpOperation& done) {
                                    completed = true;
                                    onMainThread = engine::MainThread::IsMainThread();
                                    EXPECT_EQ(done.result(), HttpResult::Success);
                                });
    // The callback must not run inside Post itself, even if the answer is quick.
    EXPECT_FALSE(completed);
    ASSERT_TRUE(WaitUntil([&] { return completed; }));
    EXPECT_TRUE(onMainThread);
    EXPECT_EQ(operation->responseCode(), 200);
    // The echo joins content type, authorization and body with bars. The header sent as
    // AUTHORIZATION arrives under its usual meaning, as header names ignore case.
    EXPECT_EQ(operation->body(), "application/json|Basic eDp5|" + body);
    EXPECT_EQ(operation->error(), "");
    EXPECT_EQ(server_.hits(), 1);
}

TEST_F(HttpTest, StatusCodesSortIntoResults) {
    struct Case {
        int status;
        HttpResult result;
        std::string error;
    };
    for (const Case& c :
         {Case{200, HttpResult::Success, ""}, Case{204, HttpResult::Success, ""},
          Case{404, HttpResult::HttpError, "HTTP 404"}, Case{500, HttpResult::HttpError, "HTTP 500"}}) {
        auto operation = finished(Http::Get(server_.url("/status/" + std::to_string(c.status))));
        EXPECT_EQ(operation->result(), c.result) << c.status;
        EXPECT_EQ(operation->responseCode(), c.status);
        EXPECT_EQ(operation->error(), c.error);
    }
    // The body of an error answer is kept.
    EXPECT_EQ(finished(Http::Get(server_.url("/status/503")))->body(), "status 503");
}

TEST_F(HttpTest, RedirectsAreFollowed) {
    auto operation = finished(Http::Get(server_.url("/redirect")));
    EXPECT_EQ(operation->result(), HttpResult::Success);
    EXPECT_EQ(operation->body(), "status 200");
}

TEST_F(HttpTest, UnreachableServerIsANetworkErrorWithoutCode) {
    // A port that was free a moment ago: bind, note, close without listening.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // The port in the address is zero, so the system picks a free one, and getsockname then tells
    // which.
    ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    const int port = ntohs(address.sin_port);
    close(probe);
    auto operation = finished(Http::Get("http://127.0.0.1:" + std::to_string(port) + "/"));
    EXPECT_EQ(operation->result(), HttpResult::NetworkError);
    // Zero means that no HTTP answer arrived, unlike a 404, which is an HttpError with its code.
    EXPECT_EQ(operation->responseCode(), 0);
    EXPECT_FALSE(operation->error().empty());
    EXPECT_FALSE(operation->timedOut());
}

TEST_F(HttpTest, TimeOutEndsASlowRequest) {
    HttpRequest request;
    request.url = server_.url("/slow");
    request.timeoutSeconds = 0.2;
    auto operation = finished(Http::Send(request));
    EXPECT_EQ(operation->result(), HttpResult::NetworkError);
    EXPECT_TRUE(operation->timedOut());
    EXPECT_EQ(operation->error(), "Request timed out");
}

TEST_F(HttpTest, CancelFinishesTheRequestWithoutItsCompletion) {
    bool completed = false;
    auto operation = Http::Get(server_.url("/slow"), [&](HttpOperation&) { completed = true; });
    // Waits until the server has seen the request, so Cancel meets a transfer that is under way.
    ASSERT_TRUE(WaitUntil([&] { return server_.hits() == 1; }));
    operation->Cancel();
    finished(operation);
    EXPECT_EQ(operation->result(), HttpResult::NetworkError);
    EXPECT_TRUE(operation->cancelled());
    // Gives a wrongly queued completion several frames in which to show itself.
    StepFrames(3);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(WaitUntil([] { return Http::InFlight() == 0; }));

    // Cancelled after the answer came and before its completion ran: the answer stands, the completion
    // stays away.
    auto answered = Http::Get(server_.url("/status/200"), [&](HttpOperation&) { completed = true; });
    // Waited for without stepping frames, which would run the completion.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The limit of five seconds keeps a lost answer from hanging the test; the assertion after the
    // loop then fails.
    while (!answered->isDone() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(answered->isDone());
    answered->Cancel();
    StepFrames(2);
    EXPECT_FALSE(completed);
    // Cancelling after the answer arrived drops the callback but does not rewrite the result.
    EXPECT_EQ(answered->result(), HttpResult::Success);
    EXPECT_FALSE(answered->cancelled());
}

TEST_F(HttpTest, ARequestStuckInItsNameLookupCanStillTimeOutOrBeCancelled) {
    // Holds lookups of its host until it is destroyed at the end of the test.
    HeldLookup lookup;
    const std::string url = std::string("http://") + HeldLookup::kHost + "/";
    HttpRequest request;
    request.url = url;
    request.timeoutSeconds = 0.2;
    auto timed = Http::Send(request);
    auto cancelled = Http::Get(url);
    // Both requests must be inside the lookup before one is cancelled, otherwise the cancellation
    // might act on a request that had not got that far.
    ASSERT_TRUE(WaitUntil([] { return HeldLookup::waiting() == 2; }));
    cancelled->Cancel();
    // Both end while the name server still keeps silent, and other requests go on meanwhile.
    EXPECT_TRUE(WaitUntil([&] { return timed->isDone() && cancelled->isDone(); }));
    EXPECT_TRUE(timed->isDone() && timed->timedOut());
    EXPECT_TRUE(cancelled->isDone() && cancelled->cancelled());
    // The two lookups are still blocked here, so this shows that they do not use up what other
    // requests need.
    auto other = finished(Http::Get(server_.url("/status/200")));
    EXPECT_EQ(other->result(), HttpResult::Success);
}

TEST_F(HttpTest, ImageRequestDecodesOnTheWorkerAndRefusesNonPictures) {
    auto picture = finished(Http::GetImage(server_.url("/image.png")));
    ASSERT_EQ(picture->result(), HttpResult::Success);
    ASSERT_NE(picture->image(), nullptr);
    EXPECT_EQ(picture->image()->width(), 3);
    EXPECT_EQ(picture->image()->height(), 2);
    // With four bytes per pixel, index 5 is the green value of the second pixel.
    EXPECT_EQ(picture->image()->rgba()[5], 50);
    // On the main thread the picture becomes an engine texture, whose PNG decodes to the same pixels.
    const auto texture = picture->texture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->path(), server_.url("/image.png"));
    EXPECT_EQ(texture->width(), 3);
    const auto again = engine::Texture::Decode(engine::net::PngEncoder::Encode(*texture), "again");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->height(), 2);
    EXPECT_EQ(again->bitmap().Pixel(1, 1), texture->bitmap().Pixel(1, 1));
    // The packed order is alpha, red, green, blue: 30 is 1E, 0 is 00, 10 is 0A and 20 is 14.
    EXPECT_EQ(texture->bitmap().Pixel(0, 0), 0x1E000A14u);  // red 0, green 10, blue 20, alpha 30

    auto words = finished(Http::GetImage(server_.url("/not-an-image")));
    EXPECT_EQ(words->result(), HttpResult::DecodeError);
    EXPECT_EQ(words->image(), nullptr);
    // The body survives a failed decode, so the caller can still see what was sent.
    EXPECT_EQ(words->body(), "plain words");

    // Errors stay errors: a missing picture is not reported as undecodable.
    EXPECT_EQ(finished(Http::GetImage(server_.url("/status/404")))->result(), HttpResult::HttpError);
}

TEST_F(HttpTest, FileAddressesServeLocalContent) {
    const auto file = dataDir() / "local.txt";
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // the request reads it.
    std::ofstream(file) << "local content";
    auto read = finished(Http::Get("file://" + file.string()));
    EXPECT_EQ(read->result(), HttpResult::Success);
    EXPECT_EQ(read->responseCode(), 200);
    EXPECT_EQ(read->body(), "local content");

    auto missing = finished(Http::Get("file://" + (dataDir() / "absent.txt").string()));
    EXPECT_EQ(missing->result(), HttpResult::HttpError);
    EXPECT_EQ(missing->responseCode(), 404);

    // File addresses can be read but not posted to.
    auto post = finished(Http::Post("file://" + file.string(), "x", {}));
    EXPECT_EQ(post->result(), HttpResult::NetworkError);
}

TEST_F(HttpTest, SecureOnlyRequestsRefusePlainRemoteAddressesAndPlainRedirects) {
    HttpRequest request;
    request.secureOnly = true;

    request.url = "http://192.0.2.1/register";  // would hang if it were sent at all
    auto remote = finished(Http::Send(request));
    EXPECT_EQ(remote->result(), HttpResult::NetworkError);
    EXPECT_NE(remote->error().find("Refused"), std::string::npos);

    // The secure-only option rules out local files too, although ordinary requests may read them.
    request.url = "file:///etc/hostname";
    EXPECT_EQ(finished(Http::Send(request))->result(), HttpResult::NetworkError);

    request.url = server_.url("/status/200");
    EXPECT_EQ(finished(Http::Send(request))->result(), HttpResult::Success);

    // Loopback http is allowed for the first hop only; a redirect must be https.
    request.url = server_.url("/redirect");
    // The same address succeeds in RedirectsAreFollowed, so the failure here comes from
    // secureOnly.
    EXPECT_EQ(finished(Http::Send(request))->result(), HttpResult::NetworkError);
}
