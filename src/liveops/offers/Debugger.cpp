/*
 * Writes log lines to the engine log at info, warning or error level. Debugger puts a coloured
 * banner before the text and hands it to one shared EngineDebug, which forwards text and context
 * unchanged.
 */
#include "liveops/offers/Debugger.h"

#include <stdexcept>

#include "platform/engine/Log.h"

void EngineDebug::Log(const std::string& message, const engine::Object* context) {
    engine::Log::Info(message, context);
}

void EngineDebug::LogWarning(const std::string& message, const engine::Object* context) {
    engine::Log::Warning(message, context);
}

void EngineDebug::LogError(const std::string& message, const engine::Object* context) {
    engine::Log::Error(message, context);
}

void EngineDebug::LogException(const std::exception& exception, const engine::Object* context) {
    engine::Log::Error(exception.what(), context);
}

std::string Debugger::Banner(LogType logType) {
    // Stays null unless a case matches; the check after the switch relies on that.
    const char* colour = nullptr;
    switch (logType) {
        case LogType::Assert:
            colour = OK_COLOR_CODE;
            break;
        case LogType::Error:
        case LogType::Exception:
            colour = ERROR_COLOR_CODE;
            break;
        case LogType::Warning:
            colour = WARNING_COLOR_CODE;
            break;
        case LogType::Log:
            colour = INFO_COLOR_CODE;
            break;
    }
    // Reached only by a value outside the listed cases, such as an integer cast to LogType.
    // Without the throw, a null pointer would be appended to the string below.
    if (colour == nullptr) throw std::out_of_range("logType");
    return std::string("<color=") + colour + "><b>NUVIK IAP SYSTEM ››› </b></color>";
}

ILogger& Debugger::logger() {
    // No logger is ever installed: every line goes to a fresh engine logger, which keeps no state.
    static EngineDebug engineDebug;
    return engineDebug;
}

void Debugger::Log(const std::string& message, const engine::Object* context) {
    logger().Log(Banner(LogType::Log) + message, context);
}

void Debugger::LogWarning(const std::string& message, const engine::Object* context) {
    logger().LogWarning(Banner(LogType::Warning) + message, context);
}

void Debugger::LogError(const std::string& message, const engine::Object* context) {
    logger().LogError(Banner(LogType::Error) + message, context);
}

// Goes out through LogError, so the banner can precede the text; of the exception only what() is
// kept.
void Debugger::LogException(const std::exception& exception, const engine::Object* context) {
    logger().LogError(Banner(LogType::Exception) + exception.what(), context);
}
