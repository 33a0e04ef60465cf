/*
 * Answers queries with a UUID that StoredId reads or creates on first need and that id_ then holds
 * for later calls. Request posts the same answer to the main thread, and a set failure takes the
 * place of the id in both.
 */
#include "platform/sdk/LocalAdvertisingId.h"

#include <cstdio>
#include <random>

#include "platform/engine/Files.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/StoredId.h"

namespace engine::sdk {

namespace {

std::string newUuid() {
    std::random_device source;
    // Two 32-bit draws make up the 64-bit seed.
    std::mt19937_64 random(uint64_t{source()} << 32 | source());
    const uint64_t high = (random() & 0xFFFFFFFFFFFF0FFFull) | 0x4000ull;             // version 4
    const uint64_t low = (random() & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // variant 1
    // 32 hex digits, 4 dashes and the terminating zero.
    char text[37];
    std::snprintf(text, sizeof(text), "%08llx-%04llx-%04llx-%04llx-%012llx",
                  static_cast<unsigned long long>(high >> 32),
                  static_cast<unsigned long long>((high >> 16) & 0xFFFF),
                  static_cast<unsigned long long>(high & 0xFFFF), static_cast<unsigned long long>(low >> 48),
                  static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
    return text;
}

// A UUID in lower case, as newUuid makes it.
bool isUuid(std::string_view id) {
    if (id.size() != 36) return false;
    for (size_t i = 0; i < id.size(); ++i) {
        // Dashes end the groups of 8, 4, 4 and 4 digits; 12 digits follow the last one.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = id[i];
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

}  // namespace

std::string LocalAdvertisingId::id() {
    if (id_.empty()) {
        id_ = StoredId::ReadOrCreate(Files::Combine(Files::persistentDataPath(), kFileName),
                                     {"[AdvertisingId]", "advertising id", isUuid, newUuid});
    }
    return id_;
}

AdvertisingIdInfo LocalAdvertisingId::Query() {
    // A failure gives an empty id and reports tracking as limited, without touching the stored
    // file.
    if (failure_) return {{}, true, *failure_};
    return {id(), limit_, {}};
}

void LocalAdvertisingId::Request(std::function<void(const AdvertisingIdInfo&)> answer) {
    // The query runs now, not when the answer is delivered, so settings changed in between do not
    // affect it.
    MainThread::Post([answer = std::move(answer), info = Query()] {
        if (answer) answer(info);
    });
}

}  // namespace engine::sdk
