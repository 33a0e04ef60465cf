/*
 * Calls an action and turns an exception of whatever type into one logged error line and a false
 * result, so that the caller can carry on.
 */
#include "services/GuardedCall.h"

#include <exception>
#include <string>

#include "foundation/LogRedaction.h"
#include "foundation/LogUtils.h"

bool GuardedCall::Run(std::string_view context, const std::function<void()>& action) {
    if (!action) return true;
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        LogUtils::LogError(std::string(context) + " threw: " + LogRedaction::Redact(error.what()));
    } catch (...) {
        LogUtils::LogError(std::string(context) + " threw: unknown exception");
    }
    return false;
}
