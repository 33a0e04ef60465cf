#include "ResourceFiles.h"

#include <gtest/gtest.h>

using namespace resources_test;

namespace {

// The leaderboard refuses a name whose lower-case form contains a fragment of the text split at
// every "," (no trimming, empty pieces kept).
bool Refused(const std::vector<std::string>& fragments, const std::string& name) {
    std::string lower = ToLower(name);
    for (const std::string& f : fragments)
        if (lower.find(f) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(BannedWords, FragmentsAreLowerCaseWithoutBlanksOrEmptyPieces) {
    std::string text = ReadText(ResourcePath("banned_words.txt"));
    auto fragments = Split(text, ',');
    ASSERT_GT(fragments.size(), 20u);
    for (const std::string& f : fragments) {
        // An empty fragment would refuse every name; a capital or a blank would never match.
        ASSERT_FALSE(f.empty());
        EXPECT_EQ(f, ToLower(f));
        EXPECT_EQ(f.find_first_of(" \t\r\n"), std::string::npos) << "'" << f << "'";
    }
}

TEST(BannedWords, RefuseRudeNamesButPassDefaultAndOrdinaryOnes) {
    auto fragments = Split(ReadText(ResourcePath("banned_words.txt")), ',');
    for (const char* name : {"Player_1A2B3C4D", "Player_FFFFFFFF", "Player_00000000", "Cassandra", "Dickens",
                             "Titus", "Grapes of Joy", "Sussex Lad", "Scrabbler", "Hancock77", "Analyst"})
        EXPECT_FALSE(Refused(fragments, name)) << name;
    for (const char* name : {"FUCKER", "big_shit", "xXxSlutxXx", "TilunaAdmin", "ModeratorBob"})
        EXPECT_TRUE(Refused(fragments, name)) << name;
}
