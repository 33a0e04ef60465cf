/*
 * Turns the link of an art folder into the parts needed to download and cache its pictures. Web
 * links keep their text, while resource and file links are decoded, checked name by name, resolved
 * inside the resources folder and written out again as an escaped file address. All kinds then
 * share the last steps, which end the link with a slash, split off the folder's name and derive a
 * cache name. RegisterDownloads later uses those parts to queue one texture task per picture.
 */
#include "liveops/events/ArtFolderLink.h"

#include <algorithm>

#include "platform/engine/Files.h"
#include "platform/engine/Resources.h"
#include "platform/sdk/Sha256.h"
#include "services/CacheFileName.h"
#include "services/DownloadTextureTaskManager.h"

namespace {

constexpr std::string_view kFileScheme = "file://";

std::string lower(std::string_view text) {
    std::string result(text);
    // Changes the ASCII letters alone, whatever the locale: 'A' is 65 and becomes 97, 'a'. Other
    // bytes pass through unchanged.
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return result;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The path with its %XX escapes decoded, as the file reader will see it; none for a broken escape or
// an escaped NUL.
std::optional<std::string> decoded(std::string_view path) {
    std::string out;
    for (size_t i = 0; i < path.size(); ++i) {
        if (path[i] != '%') {
            out.push_back(path[i]);
            continue;
        }
        // Both digits must be present: "%41" has its last digit at index 2 of 3 and passes, while
        // "%4" is refused.
        if (i + 2 >= path.size()) return std::nullopt;
        const int high = hexValue(path[i + 1]), low = hexValue(path[i + 2]);
        if (high < 0 || low < 0 || (high == 0 && low == 0)) return std::nullopt;
        // "%2E" gives 2 * 16 + 14 = 46, a full stop.
        out.push_back(static_cast<char>(high * 16 + low));
        // Skips the two digits; the loop's own step skips the percent sign.
        i += 2;
    }
    return out;
}

// A file address of a path: every byte but letters, digits, "-", ".", "_", "~" and "/" escaped.
std::string fileAddress(std::string_view path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string address(kFileScheme);
    for (const char c : path) {
        // Taken as unsigned so that bytes above 127 give table indices from 0 to 15 when split. A
        // space, 0x20, becomes "%20".
        const auto byte = static_cast<unsigned char>(c);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~' || c == '/') {
            address.push_back(c);
        } else {
            address.push_back('%');
            address.push_back(kHex[byte >> 4]);
            address.push_back(kHex[byte & 15]);
        }
    }
    return address;
}

// The file link rewritten to the resolved folder inside the resources; none (and why) otherwise.
std::optional<std::string> confinedFileLink(std::string_view path, std::string& refusal) {
    // Tested on the text before decoding: a bare "?" is refused, while an escaped "%3F" is part of
    // a file name and is escaped again in the result.
    if (path.find_first_of("?#") != std::string_view::npos) {
        refusal = "a file link takes no query or fragment";
        return std::nullopt;
    }
    // Decoding comes before the name checks, so that "%2e%2e" is seen as "..".
    const std::optional<std::string> plain = decoded(path);
    if (!plain || plain->empty() || plain->front() != '/') {
        refusal = "not a readable file path";
        return std::nullopt;
    }
    // Starts behind the leading slash. One slash at the end is accepted, because its empty name
    // ends at the end of the path: "/a/b/" passes, while "/a//b" is refused for the empty name in
    // the middle.
    for (size_t start = 1; start <= plain->size();) {
        const size_t end = std::min(plain->find('/', start), plain->size());
        const std::string_view segment = std::string_view(*plain).substr(start, end - start);
        if (segment == "." || segment == ".." || (segment.empty() && end < plain->size())) {
            refusal = "a file link may not hold \".\", \"..\" or an empty name";
            return std::nullopt;
        }
        start = end + 1;
    }
    const std::optional<std::string> inside = engine::Resources::ResolveInside(*plain);
    if (!inside) {
        refusal = "a file link must stay inside the game's resources folder";
        return std::nullopt;
    }
    // Built from the resolved path rather than the given text, so the address names the folder
    // that was actually checked.
    return fileAddress(*inside) + "/";
}

}  // namespace

std::optional<ArtFolderLink> ArtFolderLink::Parse(std::string link, std::string* refusal) {
    std::string why;
    const auto refuse = [&](std::string reason) -> std::optional<ArtFolderLink> {
        if (refusal) *refusal = std::move(reason);
        return std::nullopt;
    };
    const std::string_view resources = kResourcesPrefix;
    if (link.starts_with(resources)) {
        // The root is escaped like the rest of the link, so that both decode alike.
        std::string root = fileAddress(engine::Resources::Root()).substr(kFileScheme.size());
        while (root.ends_with('/')) root.pop_back();
        // The root has lost its trailing slashes, so the join has exactly one; a doubled slash
        // would be refused as an empty name.
        const std::optional<std::string> file =
            confinedFileLink(root + "/" + link.substr(resources.size()), why);
        if (!file) return refuse(why);
        link = *file;
    } else if (const std::string scheme = lower(link.substr(0, kFileScheme.size())); scheme == kFileScheme) {
        std::string_view rest = std::string_view(link).substr(kFileScheme.size());
        const size_t slash = rest.find('/');
        const std::string host = lower(rest.substr(0, slash));
        if (slash == std::string_view::npos || (!host.empty() && host != "localhost"))
            return refuse("a file link must name a local path");
        const std::optional<std::string> file = confinedFileLink(rest.substr(slash), why);
        if (!file) return refuse(why);
        link = *file;
    } else if (!lower(link).starts_with("https://") && !lower(link).starts_with("http://")) {
        return refuse("not an https, http or file link");
    }
    if (link.back() != '/') link += '/';
    const size_t last = link.size() - 1;
    const size_t before = last == 0 ? std::string::npos : link.rfind('/', last - 1);
    if (before == std::string::npos) return refuse("no folder in the link");
    std::string name = link.substr(before + 1, last - before - 1);
    if (!CacheFileName::IsSafeName(name))
        return refuse("the folder's name is not letters, digits, '_' and '-'");
    std::string prefix = link.substr(0, before + 1);
    // The hash covers the whole link, so folders with the same name at different addresses get
    // separate caches. It has to be computed before the link is moved into the result below.
    std::string cacheName =
        name.substr(0, kCacheNameLength) + "-" + engine::sdk::Sha256::Hex(link).substr(0, 16);
    return ArtFolderLink{std::move(link), std::move(name), std::move(prefix), std::move(cacheName)};
}

void ArtFolderLink::RegisterDownloads(DownloadTextureTaskManager& manager, const std::string& cacheRoot,
                                      const std::vector<std::string>& pngs,
                                      bool loadTextureIfCacheExists) const {
    // Opens the registration; the matching call after the loop closes it once all the pictures are
    // queued, and both run even for an empty list.
    manager.ReIniting();
    const std::string cacheFolder =
        engine::Files::persistentDataPath() + "/" + cacheRoot + "/" + cacheName + "/";
    for (const std::string& png : pngs)
        manager.CheckLoadTextureTask(prefix, png, folder + png, cacheFolder + png, loadTextureIfCacheExists);
    manager.TextureTasksInited();
}
