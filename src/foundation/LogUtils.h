#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "foundation/Format.h"
#include "foundation/GeneralException.h"
#include "platform/engine/Log.h"
#include "platform/engine/Math.h"

namespace engine {
class Object;
class SceneObject;
}  // namespace engine

// The one logging facade: every line of the game goes through it to the engine's log, at info,
// warning or error level, with an optional context object (the scene object the line is about).
//
// `text` may be any value: its text form (Format::ToText) is logged, and a null value gives an empty
// line. Callers put their own component tag in front ("[UIManager] "). `deep` (stack frames between
// the caller and the line it wants linked), the colours and `newLine` (stack trace on a new line) are
// carried through every call but, in this production build, change nothing: a line is exactly the
// text form of what was handed in, never split and never marked up. The facade throws nothing; the
// exceptions it builds are returned for the caller to throw.
class LogUtils {
public:
    // Messages of this length or longer would be split by a development build; this build never does.
    static const int32_t maxDebugLogLength;
    // The palette's light ease-yellow, for the plain info and warning lines.
    static const engine::Color normalColor;
    // The palette's light red, for the error, red and exception lines.
    static const engine::Color errorColor;

    template <class T>
    static void Log(const T& text, int32_t deep = 0, const engine::Object* targetObject = nullptr,
                    bool newLine = true) {
        write(Kind::Info, Format::ToText(text), normalColor, deep + 1, targetObject, newLine);
    }
    template <class T>
    static void Log(const T& text, const engine::Object* targetObject, int32_t deep = 0,
                    bool newLine = true) {
        write(Kind::Info, Format::ToText(text), normalColor, deep + 1, targetObject, newLine);
    }
    template <class T>
    static void Log(const T& text, const engine::Color& colour, int32_t deep = 0,
                    const engine::Object* targetObject = nullptr, bool newLine = true) {
        write(Kind::Info, Format::ToText(text), colour, deep + 1, targetObject, newLine);
    }

    template <class T>
    static void LogWarning(const T& text, int32_t deep = 0, const engine::Object* targetObject = nullptr,
                           bool newLine = true) {
        write(Kind::Warning, Format::ToText(text), normalColor, deep + 1, targetObject, newLine);
    }

    // An info line in the error colour.
    template <class T>
    static void LogRed(const T& text, int32_t deep = 0, const engine::Object* targetObject = nullptr,
                       bool newLine = true) {
        write(Kind::Info, Format::ToText(text), errorColor, deep + 1, targetObject, newLine);
    }
    template <class T>
    static void LogRed(const T& text, const engine::Object* targetObject, int32_t deep = 0,
                       bool newLine = true) {
        write(Kind::Info, Format::ToText(text), errorColor, deep + 1, targetObject, newLine);
    }

    template <class T>
    static void LogError(const T& text, int32_t deep = 0, const engine::Object* targetObject = nullptr,
                         bool newLine = true) {
        write(Kind::Error, Format::ToText(text), errorColor, deep + 1, targetObject, newLine);
    }
    template <class T>
    static void LogError(const T& text, const engine::Object* targetObject, int32_t deep = 0,
                         bool newLine = true) {
        write(Kind::Error, Format::ToText(text), errorColor, deep + 1, targetObject, newLine);
    }
    template <class T>
    static void LogError(const T& text, const engine::Color& colour, int32_t deep = 0,
                         const engine::Object* targetObject = nullptr, bool newLine = true) {
        write(Kind::Error, Format::ToText(text), colour, deep + 1, targetObject, newLine);
    }

    // A new exception whose message is the formatted text; it is not thrown here.
    template <class T>
    static GeneralException Exception(const T& text, int32_t deep = 0, bool newLine = true) {
        return GeneralException(debugFormat(Format::ToText(text), errorColor, deep + 1, newLine));
    }

    // The formatted text of a line, without logging it.
    template <class T>
    static std::string LogString(const T& text, const engine::Color& colour, int32_t deep = 0) {
        return debugFormat(Format::ToText(text), colour, deep + 1, true);
    }
    template <class T>
    static std::string LogString(const T& text, int32_t deep = 0) {
        return debugFormat(Format::ToText(text), normalColor, deep + 1, true);
    }

    // Logs one analytics event: "[Tracking] \"" + eventName + "\" " + the parameters as
    // "(key:value), (key:value)" in the map's order (nothing after the blank for no map). Button
    // clicks ("select_content") and screen views ("screen_view") are skipped while the UI manager's
    // matching switch is off; see SetTrackingLogSwitches. Secret values (a "transaction_id", a
    // "receipt", a token) are shown only as short hashes (LogRedaction). `Map` is any map or range of
    // key-value pairs.
    template <class Map>
    static void LogTracking(std::string_view eventName, const Map* eventParams, int32_t deep = 0) {
        writeTracking(eventName, eventParams ? Format::DictionaryText(*eventParams) : std::string(),
                      deep + 1);
    }
    static void LogTracking(std::string_view eventName, std::nullptr_t, int32_t deep = 0) {
        writeTracking(eventName, std::string(), deep + 1);
    }

    // The UI manager's switches that LogTracking reads: whether button-click events and screen-view
    // events are logged. The UI manager registers them when it is created and registers empty
    // functions when it goes; while a switch is empty (no UI manager yet), its events are logged.
    static void SetTrackingLogSwitches(std::function<bool()> logButtonClickEvents,
                                       std::function<bool()> logViewEvents);

    // "Calling " + callerName + "." + funcName + "(" + parameters + ") but " + callerName + " is null.",
    // the parameters by their text forms, joined by ", "; a null parameter writes nothing.
    static GeneralException CallerNullException(std::string_view callerName, std::string_view funcName,
                                                int32_t deep = 0) {
        return callerNull(callerName, funcName, {}, deep + 1);
    }
    template <class P>
    static GeneralException CallerNullException(std::string_view callerName, std::string_view funcName,
                                                const P& param, int32_t deep = 0) {
        return callerNull(callerName, funcName, Format::ToText(param), deep + 1);
    }
    template <class P, class P2>
    static GeneralException CallerNullException(std::string_view callerName, std::string_view funcName,
                                                const P& param, const P2& param2, int32_t deep = 0) {
        return callerNull(callerName, funcName, Format::ToText(param) + ", " + Format::ToText(param2),
                          deep + 1);
    }

    // Colour and bold markup: the text unchanged in this build.
    template <class T>
    static std::string LogColor(const T& text, const engine::Color&) {
        return Format::ToText(text);
    }
    template <class T>
    static std::string LogColor(const T& text, std::string_view) {
        return Format::ToText(text);
    }
    template <class T>
    static std::string LogBold(const T& text) {
        return Format::ToText(text);
    }
    // The text between double quotes.
    template <class T>
    static std::string LogKey(const T& text) {
        // Appending, not "\"" + text: GCC 12 warns falsely (-Wrestrict) on that form when optimising.
        std::string quoted(1, '"');
        quoted += Format::ToText(text);
        quoted += '"';
        return quoted;
    }
    template <class T, class C>
    static std::string LogKeyColor(const T& text, const C&) {
        return LogKey(text);
    }

    // A new-line character followed by 41 em dashes.
    static std::string _dashLine();

    // Caller links and stack traces for an editor console: the empty text in this build.
    static std::string ShortScriptLink(int32_t deep = 0);
    static std::string GenerateFormatedStackTrace(int32_t deep = 0, bool newLine = true);
    static std::string GenerateFullStackTrace();

    // Line deep + 2 (from 0) of the current stack trace, or "Can't find stack trace".
    static std::string getStackTraceOneline(int32_t deep = 0);
    // Turns a stack-trace line "  at Type.Method () [0x0] in /full/path/Assets/File.cs:12)" into the
    // path from "Assets" on; the line unchanged when it has not that shape.
    static std::string toFullCsLink(const std::string& stackTraceLine);
    // "<a href=\"" + path + "\" line=\"" + line + "\">" + file + "</a>" for a link "path:line"; the link
    // unchanged when it has no line number.
    static std::string toRefLink(const std::string& fullCsLink);

    // The names of the object's ancestors, outermost first, each followed by " > ", then its own name.
    static std::string GenerateObjectPath(const engine::SceneObject& object);

private:
    enum class Kind { Info, Warning, Error };

    static void write(Kind kind, const std::string& text, const engine::Color& colour, int32_t deep,
                      const engine::Object* targetObject, bool newLine);
    static std::string debugFormat(const std::string& text, const engine::Color& colour, int32_t deep,
                                   bool newLine);
    static void writeTracking(std::string_view eventName, const std::string& parameters, int32_t deep);
    static GeneralException callerNull(std::string_view callerName, std::string_view funcName,
                                       const std::string& parameters, int32_t deep);
};
