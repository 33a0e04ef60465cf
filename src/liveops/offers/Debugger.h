#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "foundation/Format.h"

namespace engine {
class Object;
}

// Where the purchase library's lines go: the engine's log through EngineDebug unless another logger
// is installed (this game installs none). Formatted lines arrive already formatted.
class ILogger {
public:
    virtual ~ILogger() = default;

    virtual void Log(const std::string& message, const engine::Object* context = nullptr) = 0;
    virtual void LogWarning(const std::string& message, const engine::Object* context = nullptr) = 0;
    virtual void LogError(const std::string& message, const engine::Object* context = nullptr) = 0;
    virtual void LogException(const std::exception& exception, const engine::Object* context = nullptr) = 0;
};

// Each line unchanged to the engine's log at its level (an exception's text at the error level).
class EngineDebug : public ILogger {
public:
    void Log(const std::string& message, const engine::Object* context = nullptr) override;
    void LogWarning(const std::string& message, const engine::Object* context = nullptr) override;
    void LogError(const std::string& message, const engine::Object* context = nullptr) override;
    void LogException(const std::exception& exception, const engine::Object* context = nullptr) override;
};

// The purchase library's own logger: each line starts with a coloured banner naming the library,
// "<color=#1C7CD5><b>NUVIK IAP SYSTEM ››› </b></color>" for plain lines, written as it stands (it does
// not go through LogUtils). Any thread, like the engine's log.
class Debugger {
public:
    enum class LogType : int32_t { Assert = 0, Error = 1, Warning = 2, Log = 3, Exception = 4 };

    static constexpr const char* OK_COLOR_CODE = "#5CB85C";
    static constexpr const char* ERROR_COLOR_CODE = "#D9534F";
    static constexpr const char* WARNING_COLOR_CODE = "#EE9800";
    static constexpr const char* INFO_COLOR_CODE = "#1C7CD5";

    // The banner of a log type; std::out_of_range naming "logType" for a value outside 0 to 4.
    static std::string Banner(LogType logType);

    static void Log(const std::string& message, const engine::Object* context = nullptr);
    static void LogWarning(const std::string& message, const engine::Object* context = nullptr);
    static void LogError(const std::string& message, const engine::Object* context = nullptr);
    static void LogException(const std::exception& exception, const engine::Object* context = nullptr);
    // The composite format of Format::Apply ("{0}").
    template <class... Args>
    static void LogFormat(std::string_view format, const Args&... args) {
        Log(Format::Apply(format, args...));
    }
    template <class... Args>
    static void LogWarningFormat(std::string_view format, const Args&... args) {
        LogWarning(Format::Apply(format, args...));
    }
    template <class... Args>
    static void LogErrorFormat(std::string_view format, const Args&... args) {
        LogError(Format::Apply(format, args...));
    }

private:
    static ILogger& logger();
};
