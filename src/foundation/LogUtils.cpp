/*
 * Builds log texts and hands them to engine::Log. Ordinary lines go through write, which colours
 * them with debugFormat and picks the level; writeTracking comes before it for analytics events,
 * asking a switch for two of the event names and redacting the text. The switches are set by
 * SetTrackingLogSwitches and live in EngineContext's store. The other functions are string helpers
 * for stack frames, source links and scene paths.
 */
#include "foundation/LogUtils.h"

#include <execinfo.h>

#include <cctype>
#include <cstdlib>
#include <memory>

#include "foundation/ColorUtils.h"
#include "foundation/LogRedaction.h"
#include "foundation/PlatformUtils.h"
#include "platform/engine/EngineContext.h"
#include "platform/engine/SceneObject.h"

const int32_t LogUtils::maxDebugLogLength = PlatformUtils::IS_EDITOR ? 13000 : 8000;
const engine::Color LogUtils::normalColor = ColorUtils::light_easeYellow();
const engine::Color LogUtils::errorColor = ColorUtils::light_red();

namespace {

struct TrackingSwitches {
    std::function<bool()> logButtonClickEvents;
    std::function<bool()> logViewEvents;
};

TrackingSwitches& trackingSwitches() {
    return engine::EngineContext::Store<TrackingSwitches>();
}

// An unset switch counts as on, so events are logged until a switch says otherwise; testing first
// also matters because calling an empty std::function throws.
bool switchIsOn(const std::function<bool()>& logSwitch) {
    return !logSwitch || logSwitch();
}

}  // namespace

void LogUtils::write(Kind kind, const std::string& text, const engine::Color& colour, int32_t deep,
                     const engine::Object* targetObject, bool newLine) {
    const std::string line = debugFormat(text, colour, deep + 1, newLine);
    switch (kind) {
        case Kind::Error:
            engine::Log::Error(line, targetObject);
            break;
        case Kind::Warning:
            engine::Log::Warning(line, targetObject);
            break;
        case Kind::Info:
            engine::Log::Info(line, targetObject);
            break;
    }
}

std::string LogUtils::debugFormat(const std::string& text, const engine::Color& colour, int32_t deep,
                                  bool newLine) {
    return LogColor(text, colour) + GenerateFormatedStackTrace(deep + 1, newLine);
}

// Replaces both switches together. They are kept and called again at each matching event, so
// whatever they capture must live as long.
void LogUtils::SetTrackingLogSwitches(std::function<bool()> logButtonClickEvents,
                                      std::function<bool()> logViewEvents) {
    trackingSwitches() = {std::move(logButtonClickEvents), std::move(logViewEvents)};
}

void LogUtils::writeTracking(std::string_view eventName, const std::string& parameters, int32_t deep) {
    const TrackingSwitches& switches = trackingSwitches();
    // Only these two event names have a switch; other events go on to be written.
    if (eventName == "select_content" && !switchIsOn(switches.logButtonClickEvents)) return;
    if (eventName == "screen_view" && !switchIsOn(switches.logViewEvents)) return;
    // Purchase events carry transaction ids and receipts: the trace shows them only as hashes.
    write(Kind::Info, LogRedaction::Redact("[Tracking] \"" + std::string(eventName) + "\" " + parameters),
          ColorUtils::light_magenta(), deep + 3, nullptr, true);
}

// Returns the exception for the caller to throw. With "Shop", "Open" and "3" the text is "Calling
// Shop.Open(3) but Shop is null."
GeneralException LogUtils::callerNull(std::string_view callerName, std::string_view funcName,
                                      const std::string& parameters, int32_t deep) {
    const std::string caller(callerName);
    return Exception("Calling " + caller + "." + std::string(funcName) + "(" + parameters + ") but " +
                         caller + " is null.",
                     deep + 1);
}

std::string LogUtils::_dashLine() {
    std::string line = "\n";
    for (int i = 0; i < 41; ++i) line += "\u2014";
    return line;
}

std::string LogUtils::ShortScriptLink(int32_t) {
    return {};
}

// Empty for every depth, so a line from debugFormat ends with the coloured text.
std::string LogUtils::GenerateFormatedStackTrace(int32_t, bool) {
    return {};
}

std::string LogUtils::GenerateFullStackTrace() {
    return {};
}

std::string LogUtils::getStackTraceOneline(int32_t deep) {
    void* frames[64];
    const int count = backtrace(frames, 64);
    // Frame 0 is this function and frame 1 its caller, so deep 0 picks the caller's caller,
    // barring inlining.
    const int wanted = deep + 2;
    if (wanted < 0 || wanted >= count) return "Can't find stack trace";
    // backtrace_symbols allocates one block for the whole array, so a single free releases it; the
    // returned std::string is copied out before that.
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
    if (!symbols) return "Can't find stack trace";
    return symbols.get()[wanted];
}

std::string LogUtils::toFullCsLink(const std::string& stackTraceLine) {
    auto replaceAll = [](std::string text, const std::string& from, const std::string& to) {
        // The search resumes after the inserted text, so a replacement is never scanned again. An
        // empty `from` would loop forever.
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
        return text;
    };
    if (stackTraceLine.empty()) return stackTraceLine;
    // The last character is dropped whatever it is, so the line must end with one spare character.
    // "  at Foo.Bar () [0x1] in /x/Assets/A.cs:12 " ends up as "Assets/A.cs:12".
    std::string link = stackTraceLine.substr(0, stackTraceLine.size() - 1);
    const size_t open = link.find(" [");
    const size_t close = open == std::string::npos ? open : link.find(']', open);
    if (close == std::string::npos) return stackTraceLine;
    link.erase(open, close - open + 1);
    link = replaceAll(link, "  at ", "");
    link = replaceAll(link, " in ", " at ");
    const size_t at = link.find(" at ");
    const size_t assets = link.find("Assets");
    // "Assets" must come after the " at " separator, as the erase below removes what lies between
    // them; otherwise the line is returned untouched.
    if (at == std::string::npos || assets == std::string::npos || assets < at + 4) return stackTraceLine;
    link.erase(at + 4, assets - (at + 4));
    link = replaceAll(link, " at ", " (at ");
    if (!link.empty() && link.back() == ' ') link.pop_back();
    return link.substr(link.find("Assets"));
}

std::string LogUtils::toRefLink(const std::string& fullCsLink) {
    // The first colon splits path from line number: "Assets/A.cs:12" gives path "Assets/A.cs",
    // line "12" and the visible text "A.cs:12". Without digits right after it, the input comes
    // back unchanged.
    const size_t colon = fullCsLink.find(':');
    if (colon == std::string::npos) return fullCsLink;
    const std::string path = fullCsLink.substr(0, colon);
    const std::string afterColon = fullCsLink.substr(colon + 1, 999);
    size_t digits = 0;
    while (digits < afterColon.size() && std::isdigit(static_cast<unsigned char>(afterColon[digits])))
        ++digits;
    if (digits == 0) return fullCsLink;
    const size_t slash = fullCsLink.find_last_of("/\\");
    const std::string file = slash == std::string::npos ? fullCsLink : fullCsLink.substr(slash + 1);
    return "<a href=\"" + path + "\" line=\"" + afterColon.substr(0, digits) + "\">" + file + "</a>";
}

std::string LogUtils::GenerateObjectPath(const engine::SceneObject& object) {
    std::string path = object.name();
    // Climbs to the root, putting each parent in front, as in "Root > Panel > Button".
    for (const engine::SceneObject* parent = object.parent(); parent; parent = parent->parent())
        path = parent->name() + " > " + path;
    return path;
}
