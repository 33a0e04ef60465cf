/*
 * Checks the rules that decide which addresses count as secure and which cache names become file
 * paths, plus the test override for reachability. Cache tests pair each result with the log,
 * because a refusal returns no path and also leaves a warning. The log is cleared between cases so
 * the counts stay separate.
 */
#include "platform/net/AddressPolicy.h"

#include <gtest/gtest.h>

#include "platform/net/CachePath.h"
#include "platform/net/Network.h"
#include "support/EngineTest.h"

using engine::net::AddressPolicy;
using engine::net::CachePath;

TEST(AddressPolicy, OnlyHttpsOrLoopbackHttpCountsAsSecure) {
    struct Case {
        const char* url;
        bool secure;
    };
    // The false cases include near misses: 127.0.0.1.example.com only begins like a loopback
    // address, and ftp to a real loopback host still has the wrong scheme.
    for (const Case& c : {
             Case{"https://zgs.example.com/api/users", true},
             Case{"HTTPS://Example.com", true},
             Case{"http://127.0.0.1:47810/api", true},
             Case{"http://127.8.9.10/", true},
             Case{"http://localhost:8080/feedback", true},
             Case{"http://[::1]:9000/", true},
             Case{"http://zgs.example.com/api/users", false},
             Case{"http://127.0.0.1.example.com/", false},
             Case{"http://localhost.example.com/", false},
             Case{"http://10.0.0.1/", false},
             Case{"ftp://127.0.0.1/", false},
             Case{"file:///tmp/x", false},
             Case{"127.0.0.1/api", false},
             Case{"", false},
         }) {
        EXPECT_EQ(AddressPolicy::IsSecureOrLoopback(c.url), c.secure) << c.url;
    }
}

TEST(AddressPolicy, SplitGivesLowerCaseSchemeAndBareHost) {
    const auto parts = AddressPolicy::Split("HTTP://[::1]:80/x");
    EXPECT_EQ(parts.scheme, "http");
    EXPECT_EQ(parts.host, "::1");
    EXPECT_EQ(AddressPolicy::Split("no scheme here").scheme, "");
}

// Uses the engine fixture for its log counters; the address tests need none.
class CachePathTest : public EngineTest {};

TEST_F(CachePathTest, PlainSegmentsStayInsideTheCacheFolder) {
    EXPECT_EQ(CachePath::Resolve("/data/WeeklyEventCache/", "spring24", "bg.png"),
              "/data/WeeklyEventCache/spring24/bg.png");
    EXPECT_EQ(CachePath::Resolve("/data/HolidayOfferCache", "icon.png"), "/data/HolidayOfferCache/icon.png");
    EXPECT_EQ(CountLog("Refused"), 0);
}

TEST_F(CachePathTest, NamesThatWouldLeaveTheFolderAreRefusedWithALogLine) {
    for (const char* name :
         {"..", ".", "", "../prefs.json", "/etc/passwd", "a/b.png", "a\\b.png", "x\n.png"}) {
        ClearLog();
        EXPECT_EQ(CachePath::Resolve("/data/Cache", name), std::nullopt) << name;
        EXPECT_EQ(CachePath::Resolve("/data/Cache", name, "ok.png"), std::nullopt) << name;
        EXPECT_EQ(CachePath::Resolve("/data/Cache", "ok", name), std::nullopt) << name;
        // Three calls per name, one warning each: as sole segment, as folder and as file.
        EXPECT_EQ(CountLog(engine::LogLevel::Warning, "[Download] Refused cache name"), 3) << name;
    }
    // The refused text is shown without its control characters.
    ClearLog();
    CachePath::Resolve("/data/Cache", "evil\nline");
    EXPECT_EQ(CountLog("evil?line"), 1);
}

TEST(Network, ForcedReachabilityWinsUntilReleased) {
    engine::net::Network::ForceReachable(false);
    EXPECT_FALSE(engine::net::Network::IsReachable());
    engine::net::Network::ForceReachable(true);
    EXPECT_TRUE(engine::net::Network::IsReachable());
    // The forced value outlives this test unless it is released here.
    engine::net::Network::ForceReachable(std::nullopt);
}
