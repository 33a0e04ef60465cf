/*
 * Feeds usable and unusable art links from title data to the weekly events and the holiday offers,
 * then judges both by their log lines and by what lands in the data folder. Each scene test first
 * writes the per-event and per-offer JSON into the title data cache, then applies schedules that
 * name those entries only by id, so the entries have to be there first. Frames then run until the
 * awaited log lines or download state appear. The last test needs no scene: it calls the link
 * parser directly and compares the resolved folder and the cache name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "liveops/events/ArtFolderLink.h"
#include "liveops/events/TLWeeklyEvent.h"
#include "liveops/offers/HolidayOffersJson.h"
#include "liveops/offers/TLHolidayOffers.h"
#include "platform/engine/Resources.h"
#include "services/CacheFileName.h"
#include "support/GameSceneTest.h"

namespace {

namespace fs = std::filesystem;

// The art files of a collect event.
struct WeeklyEventArt : TLWeeklyEvent {
    // Taking the list from the event class itself keeps the expected file count right when a
    // texture is added or removed.
    static const std::vector<std::string>& Pngs() { return TexturesToDownload(); }
};

// The art folders that title data names for the weekly events and the holiday offers: the folder's
// name (the link's last segment) names the local cache folder, so only letters, digits, '_' and '-'
// are taken; any other name is refused with a log line and never reaches the disk.
class ArtFolderTest : public GameSceneTest {
protected:
    // A failed ASSERT here ends the setup, and gtest then skips the test body. The log is cleared
    // last, so the counts and the printable checks see only lines written after the home screen
    // was reached.
    void SetUp() override {
        GameSceneTest::SetUp();
        StartGame();
        ASSERT_TRUE(RunUntilHome());
        ClearLog();
    }
    // Every file the downloads may have written: the PNG files of the data folder outside the art's
    // source folders (the resource overlay and the folder outside the resources).
    std::vector<std::string> WrittenPngs() const {
        std::vector<std::string> written;
        // The iterator does not follow directory links by default, so art reachable only through a
        // link is not counted. The first component of the relative path decides:
        // "WeeklyEventCache/x/a.png" is kept, "overlay/x/a.png" is skipped.
        for (const auto& entry : fs::recursive_directory_iterator(dataDir())) {
            const fs::path relative = fs::relative(entry.path(), dataDir());
            if (entry.is_regular_file() && entry.path().extension() == ".png" &&
                *relative.begin() != "overlay" && *relative.begin() != "outside")
                written.push_back(relative.generic_string());
        }
        return written;
    }
    // A missing folder gives an empty list instead of an exception. The iteration order is
    // unspecified, so a comparison is only stable for lists of at most one name, as the callers
    // below expect.
    static std::vector<std::string> Folders(const fs::path& dir) {
        std::vector<std::string> names;
        if (fs::exists(dir))
            for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
        return names;
    }
};

// "case01", "case02", ...: no id is the start of another.
std::string CaseId(size_t index) {
    // Index 8 gives "case09" and index 9 gives "case10". The two-digit width holds up to index 98;
    // past that, "case10" would be the start of "case100" and could blur the log counts.
    return (index < 9 ? "case0" : "case") + std::to_string(index + 1);
}

TEST_F(ArtFolderTest, OnlyAPlainFolderInsideTheResourcesIsDownloadedIntoTheCache) {
    // The name uses each permitted kind of character at once: letters, digits, '_' and '-'.
    const std::string valid = "spring_2024-A";
    // The holiday art goes into the same folder as the weekly art, so one link can serve both
    // features.
    const std::string source = WriteArtFolder(valid, WeeklyEventArt::Pngs());
    WriteArtFolder(valid, HolidayOffersAssets::Pngs());
    // Cuts the 13 characters of the folder name and the slash after it, and keeps the slash before
    // it, so a case can append its own last segment directly.
    const std::string remote = source.substr(0, source.size() - valid.size() - 1);  // ".../remote/"
    // The same art outside the resources, and a link inside them that leads there.
    const fs::path outside = dataDir() / "outside" / valid;
    // Only the parent is created: the copy makes the last folder itself and, without options,
    // takes just the files directly inside it.
    fs::create_directories(outside.parent_path());
    fs::copy(fs::path(source.substr(std::string("file://").size())), outside);
    // "leak" is a plain name below the resources, so the spelling of the link gives nothing away;
    // only resolving it on disk shows that it leads outside.
    fs::create_directory_symlink(outside, fs::path(remote.substr(std::string("file://").size())) / "leak");
    // The cases break different rules: the form of the last segment, the scheme, the host, or the
    // place the path resolves to. The NUL case passes its length of 3 explicitly, since a string
    // built from the bare literal would stop after "a" and test a plain name instead.
    const struct {
        const char* what;
        std::string link;
    } unsafe[] = {
        {"the parent folder", remote + "../"},
        {"the folder itself", remote + "./"},
        {"an empty name", remote + "/"},
        {"no link at all", ""},
        {"no folder segment", "spring"},
        {"a blank", remote + "a b/"},
        {"a NUL", remote + std::string("a\0b", 3) + "/"},
        {"a line break", remote + "a\n[Holiday] forged/"},
        {"a backslash", remote + "a\\b/"},
        {"a hidden name", remote + ".spring/"},
        {"an escaped name", remote + "%2e%2e/"},
        {"a name too long", remote + std::string(101, 'a') + "/"},
        {"a file folder outside the resources", "file://" + outside.string() + "/"},
        {"a link leading out of the resources", remote + "leak/"},
        {"an escaped way out", remote + "%2E%2E/%2E%2E/outside/" + valid + "/"},
        {"a file link to another host", "file://example.invalid" + outside.string() + "/"},
        {"another scheme", "ftp://example.invalid/" + valid + "/"},
    };
    // One schedule of each feature with every case in it, all in time (15 March), the valid one last.
    nlohmann::json weeklySchedules = nlohmann::json::array(), holidaySchedules = nlohmann::json::array();
    // Registers one link under the same id with both features. The JSON dump escapes control
    // characters, so the NUL and the line break reach the parser intact instead of breaking the
    // cached text.
    const auto addCase = [&](const std::string& id, const std::string& link) {
        WriteTitleDataCache("we_" + id,
                            nlohmann::json{{"eventType", "collect"}, {"assetFolder", link}}.dump());
        WriteTitleDataCache("offer_" + id, nlohmann::json{{"sku", "com.tiluna.play." + id},
                                                          {"amountString", "coin: 100"},
                                                          {"bonus", 2},
                                                          {"assetFolder", link}}
                                               .dump());
        // The target is an array, so this list of two pairs is appended as one object.
        weeklySchedules.push_back({{"eventKey", id}, {"startNotifyDate", "2024/3/13"}});
        holidaySchedules.push_back(
            {{"offerId", id}, {"offerStartDate", "2024/3/13"}, {"offerEndDate", "2024/3/26"}});
    };
    for (size_t i = 0; i < std::size(unsafe); ++i) addCase(CaseId(i), unsafe[i].link);
    addCase("valid", source);

    TLWeeklyEvent* weekly = TLWeeklyEvent::Instance();
    TLHolidayOffers* holiday = TLHolidayOffers::Instance();
    ASSERT_TRUE(weekly && holiday);
    weekly->applyPlayfabWeeklyEventsJson(
        nlohmann::json{{"duration", 144}, {"notifyDuration", 24}, {"schedules", weeklySchedules}}.dump(),
        true);
    holiday->ApplySchedulesJson(nlohmann::json{{"enable", true}, {"schedules", holidaySchedules}}.dump(),
                                true);
    // The two features finish their downloads separately, so both have to report the valid case
    // before anything is checked.
    ASSERT_TRUE(WaitUntil([&] {
        return HasLog("[WeeklyEvent] Other event valid asset downloaded!") &&
               holiday->IsOfferDownloaded("valid");
    }));
    // Some extra frames let a late write or a repeated log line from a refused case show up before
    // the counting.
    StepFrames(10);

    // A count of exactly 1 rules out both a silent refusal and one that is logged again on later
    // frames.
    for (size_t i = 0; i < std::size(unsafe); ++i) {
        SCOPED_TRACE(unsafe[i].what);
        const std::string id = CaseId(i);
        EXPECT_EQ(CountLog("[WeeklyEvent] Event asset folder failed: " + id), 1);
        EXPECT_EQ(CountLog("[Holiday] " + id + "'s art folder is not usable: "), 1);
        EXPECT_FALSE(holiday->IsOfferDownloaded(id));
    }
    // Bytes from 0x80 up fail the test whether char is signed or not: as negative values they miss
    // the lower bound, as positive ones the upper.
    for (const LogLine& line : LogLines()) {
        EXPECT_TRUE(
            std::all_of(line.text.begin(), line.text.end(), [](char c) { return c >= 0x20 && c < 0x7f; }))
            << "a name from title data is shown only printable: " << line.text;
    }
    // Reading the optional unchecked is fine here, because the wait above only ends once this link
    // was accepted.
    const std::string cache = ArtFolderLink::Parse(source)->cacheName;
    EXPECT_TRUE(cache.starts_with(valid + "-")) << cache;
    // Comparing with a one-element list also catches an empty folder left behind by a refused
    // case, which the PNG count would miss.
    EXPECT_EQ(Folders(dataDir() / "WeeklyEventCache"), std::vector<std::string>{cache});
    EXPECT_EQ(Folders(dataDir() / "HolidayOfferCache"), std::vector<std::string>{cache});
    // Each feature stores its own list in its own cache, so the total is the sum of the two; the
    // loop after it checks where each file lies.
    EXPECT_EQ(WrittenPngs().size(), WeeklyEventArt::Pngs().size() + HolidayOffersAssets::Pngs().size());
    for (const std::string& png : WrittenPngs())
        EXPECT_TRUE(png.starts_with("WeeklyEventCache/" + cache + "/") ||
                    png.starts_with("HolidayOfferCache/" + cache + "/"))
            << png;
}

// A link whose folder name is plain may still carry control characters before it: the lines that log
// an accepted link show it printable too, so title data cannot forge a log line.
TEST_F(ArtFolderTest, AnAcceptedLinkIsLoggedPrintable) {
    // The last segment is "spring", so the link is accepted despite the raw line break and the
    // 0x01 byte before it. The slash also ends the hex escape, which would otherwise take in any
    // hex digits that follow.
    const std::string link = "https://example.invalid/a\n[Holiday] forged\x01/spring";
    WriteTitleDataCache("we_forge", nlohmann::json{{"eventType", "collect"}, {"assetFolder", link}}.dump());
    WriteTitleDataCache("offer_forge", nlohmann::json{{"sku", "com.tiluna.play.forge"},
                                                      {"amountString", "coin: 100"},
                                                      {"bonus", 2},
                                                      {"assetFolder", link}}
                                           .dump());
    // The additional braces around the schedule make it an array with one object rather than a
    // bare object.
    TLWeeklyEvent::Instance()->applyPlayfabWeeklyEventsJson(
        nlohmann::json{{"duration", 144},
                       {"notifyDuration", 24},
                       {"schedules", {{{"eventKey", "forge"}, {"startNotifyDate", "2024/3/13"}}}}}
            .dump(),
        true);
    TLHolidayOffers::Instance()->ApplySchedulesJson(
        nlohmann::json{
            {"enable", true},
            {"schedules",
             {{{"offerId", "forge"}, {"offerStartDate", "2024/3/13"}, {"offerEndDate", "2024/3/26"}}}}}
            .dump(),
        true);
    // Waits for the log lines and not for a download, since names under ".invalid" are reserved
    // and do not resolve.
    ASSERT_TRUE(WaitUntil([&] {
        return HasLog("[WeeklyEvent] Event asset folder received: ") && HasLog("[Holiday] forge's folder: ");
    }));
    for (const LogLine& line : LogLines()) {
        EXPECT_TRUE(std::all_of(line.text.begin(), line.text.end(), [](char c) {
            return c >= 0x20 && c < 0x7f;
        })) << line.text;
    }
}

// A link may carry a token in its query or fragment: the lines that log a link, accepted or not, show
// where it points and nothing of what it carries.
TEST_F(ArtFolderTest, ALinkIsLoggedWithoutItsQueryAndFragment) {
    // The last slash of the whole text decides the name. In the first link it lies inside the
    // fragment, which leaves "spring"; in the second the query follows it, and its '?' and '=' are
    // not permitted in a name.
    const struct {
        const char* id;
        std::string link;
    } cases[] = {
        {"accepted", "https://example.invalid/art/?token=TK-accepted-1#sig=SG-accepted-2/spring"},
        {"refused", "https://example.invalid/art/spring/?access_token=TK-refused-3#SG-refused-4"},
    };
    nlohmann::json weeklySchedules = nlohmann::json::array(), holidaySchedules = nlohmann::json::array();
    for (const auto& c : cases) {
        WriteTitleDataCache(std::string("we_") + c.id,
                            nlohmann::json{{"eventType", "collect"}, {"assetFolder", c.link}}.dump());
        WriteTitleDataCache(std::string("offer_") + c.id, nlohmann::json{{"sku", "com.tiluna.play.forge"},
                                                                         {"amountString", "coin: 100"},
                                                                         {"bonus", 2},
                                                                         {"assetFolder", c.link}}
                                                              .dump());
        weeklySchedules.push_back({{"eventKey", c.id}, {"startNotifyDate", "2024/3/13"}});
        holidaySchedules.push_back(
            {{"offerId", c.id}, {"offerStartDate", "2024/3/13"}, {"offerEndDate", "2024/3/26"}});
    }
    TLWeeklyEvent::Instance()->applyPlayfabWeeklyEventsJson(
        nlohmann::json{{"duration", 144}, {"notifyDuration", 24}, {"schedules", weeklySchedules}}.dump(),
        true);
    TLHolidayOffers::Instance()->ApplySchedulesJson(
        nlohmann::json{{"enable", true}, {"schedules", holidaySchedules}}.dump(), true);
    // These lines only prove that the place the link points to is shown. That nothing of the query
    // or fragment follows it is left to the loop below.
    ASSERT_TRUE(WaitUntil([&] {
        return HasLog("[WeeklyEvent] Event asset folder received: accepted: https://example.invalid/art/") &&
               HasLog("[Holiday] accepted's folder: spring, link: https://example.invalid/art/") &&
               HasLog("[Holiday] refused's art folder is not usable: https://example.invalid/art/spring/");
    }));
    for (const LogLine& line : LogLines()) {
        for (const char* secret : {"TK-accepted-1", "SG-accepted-2", "TK-refused-3", "SG-refused-4"})
            EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    }
}

// The links as the downloads get them: a file link is rewritten to the resolved folder inside the
// resources ("{resources}/" standing for wherever they are installed), and the cache folder is keyed by
// the whole link, so that two links ending in the same name never share a cache.
TEST(ArtFolderLinkTest, FileLinksAreResolvedInsideTheResourcesAndTheCacheIsKeyedByTheWholeLink) {
    // The root is made canonical because accepted file links come back resolved; with a symbolic
    // link in the install path, the raw root would not match them.
    const std::string root = fs::canonical(engine::Resources::Root()).string();
    // Missing trailing slashes are added, and the scheme's case and a "localhost" host make no
    // difference. Percent escapes are judged decoded, so "%2e%2e" counts as "..". A web link is
    // not resolved on disk and only gains its slash.
    const struct {
        std::string link;
        std::string folder;  // "" when refused
    } cases[] = {
        {"{resources}/sprites", "file://" + root + "/sprites/"},
        {"{resources}/sprites/", "file://" + root + "/sprites/"},
        {"file://" + root + "/sprites", "file://" + root + "/sprites/"},
        {"FILE://localhost" + root + "/sprites/", "file://" + root + "/sprites/"},
        {"file://" + root + "//sprites/", ""},
        {"{resources}/../sprites/", ""},
        {"{resources}/sprites/%2e%2e/%2e%2e/", ""},
        {"{resources}/sprites/?a=1", ""},
        {"{resources}/sprites/%00/", ""},
        {"{resources}/sprites/%zz/", ""},
        {"file://" + fs::path(root).parent_path().string() + "/", ""},
        {"file:///etc/", ""},
        {"https://cdn.example/art/spring", "https://cdn.example/art/spring/"},
        {"gopher://cdn.example/art/spring/", ""},
    };
    for (const auto& [link, folder] : cases) {
        SCOPED_TRACE(link);
        std::string refusal;
        const std::optional<ArtFolderLink> parsed = ArtFolderLink::Parse(link, &refusal);
        // This has to be an ASSERT: a link accepted or refused against expectation would otherwise
        // lead to reading an empty optional below.
        ASSERT_EQ(parsed.has_value(), !folder.empty());
        if (!parsed) {
            EXPECT_FALSE(refusal.empty()) << "a refusal says why";
            continue;
        }
        EXPECT_EQ(parsed->folder, folder);
        EXPECT_TRUE(parsed->cacheName.starts_with(parsed->name + "-"));
    }
    // Reads the result unchecked, so it may only be given links that are accepted.
    const auto spring = [](const std::string& link) { return ArtFolderLink::Parse(link)->cacheName; };
    // Both names are "spring" and only the year before them differs, which must change the key.
    // The trailing slash must not, or the same art would be cached twice.
    EXPECT_NE(spring("https://a.example/2024/spring/"), spring("https://a.example/2025/spring/"));
    EXPECT_EQ(spring("https://a.example/2024/spring"), spring("https://a.example/2024/spring/"));
    // Built from the limit itself, so the case stays on the boundary if the constant changes. The
    // key is added to a name that already has the full length.
    const std::string longest =
        spring("https://a.example/" + std::string(CacheFileName::kMaxLength, 'a') + "/");
    EXPECT_TRUE(CacheFileName::IsSafeName(longest)) << "a key of the longest name is still a cache name";
}

}  // namespace
