/*
 * Checks Sha256::Hex against published digests, and that Redact::Secret gives a text for the log
 * that does not show the secret.
 */
#include "platform/sdk/Sha256.h"

#include <gtest/gtest.h>

#include "platform/sdk/Redact.h"

using engine::sdk::Redact;
using engine::sdk::Sha256;

TEST(Sha256, MatchesTheStandardTestVectors) {
    EXPECT_EQ(Sha256::Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256::Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // 56 bytes: the length no longer fits the first block.
    EXPECT_EQ(Sha256::Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // A million bytes make exactly 15625 blocks of 64, so the padding needs a block of its own.
    EXPECT_EQ(Sha256::Hex(std::string(1000000, 'a')),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(Redact, ShowsOnlyLengthAndShortHash) {
    const std::string secret = "a9f3c2d1-device-id";
    const std::string shown = Redact::Secret(secret);
    // The first 8 of the 64 hex digits, then the length of the text, here 18 characters.
    EXPECT_EQ(shown, Sha256::Hex(secret).substr(0, 8) + "(len 18)");
    EXPECT_EQ(shown.find("device"), std::string::npos);
    EXPECT_EQ(Redact::Secret(""), "(empty)");
}
