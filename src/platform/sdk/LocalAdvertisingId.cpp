#include "platform/sdk/LocalAdvertisingId.h"

#include <cstdio>
#include <random>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"

namespace engine::sdk {

namespace {

std::string newUuid() {
    std::random_device source;
    std::mt19937_64 random(uint64_t{source()} << 32 | source());
    const uint64_t high = (random() & 0xFFFFFFFFFFFF0FFFull) | 0x4000ull;             // version 4
    const uint64_t low = (random() & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // variant 1
    char text[37];
    std::snprintf(text, sizeof(text), "%08llx-%04llx-%04llx-%04llx-%012llx",
                  static_cast<unsigned long long>(high >> 32),
                  static_cast<unsigned long long>((high >> 16) & 0xFFFF),
                  static_cast<unsigned long long>(high & 0xFFFF), static_cast<unsigned long long>(low >> 48),
                  static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
    return text;
}

}  // namespace

std::string LocalAdvertisingId::id() {
    if (!id_.empty()) return id_;
    const std::string path = Files::Combine(Files::persistentDataPath(), kFileName);
    Files::RemoveStaleTemporaries(path);
    try {
        if (Files::Exists(path)) id_ = Files::ReadAllText(path);
    } catch (const std::exception& e) {
        Log::Warning(std::string("[AdvertisingId] Making a new id: ") + e.what());
    }
    if (id_.size() != 36) {
        id_ = newUuid();
        try {
            Files::WriteAllText(path, id_);
        } catch (const std::exception& e) {
            Log::Warning(std::string("[AdvertisingId] The id lasts for this run only: ") + e.what());
        }
    }
    return id_;
}

AdvertisingIdInfo LocalAdvertisingId::Query() {
    if (failure_) return {{}, true, *failure_};
    return {id(), limit_, {}};
}

void LocalAdvertisingId::Request(std::function<void(const AdvertisingIdInfo&)> answer) {
    MainThread::Post([answer = std::move(answer), info = Query()] {
        if (answer) answer(info);
    });
}

}  // namespace engine::sdk
