#include "platform/net/HeldLookup.h"

#include <dlfcn.h>
#include <netdb.h>

#include <condition_variable>
#include <cstring>
#include <mutex>

namespace {

std::mutex mutex;
std::condition_variable released;
bool holding = false;
int waitingLookups = 0;

}  // namespace

// Takes the place of the C library's function for the whole test program: libcurl's resolver threads
// call it through the dynamic linker, which finds the program's own definition first.
extern "C" int getaddrinfo(const char* node, const char* service, const addrinfo* hints, addrinfo** result) {
    using Lookup = int (*)(const char*, const char*, const addrinfo*, addrinfo**);
    static const auto system = reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, "getaddrinfo"));
    if (node != nullptr && std::strcmp(node, HeldLookup::kHost) == 0) {
        std::unique_lock lock(mutex);
        ++waitingLookups;
        released.wait(lock, [] { return !holding; });
        --waitingLookups;
        return EAI_NONAME;
    }
    return system(node, service, hints, result);
}

HeldLookup::HeldLookup() {
    std::lock_guard lock(mutex);
    holding = true;
}

HeldLookup::~HeldLookup() {
    {
        std::lock_guard lock(mutex);
        holding = false;
    }
    released.notify_all();
}

int HeldLookup::waiting() {
    std::lock_guard lock(mutex);
    return waitingLookups;
}
