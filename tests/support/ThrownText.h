#pragma once

#include <string>

#include "foundation/GeneralException.h"

namespace testing_support {

// Runs the call and gives the message of the GeneralException it throws, or "" when it throws none.
template <class F>
std::string ThrownText(F&& call) {
    try {
        call();
    } catch (const GeneralException& e) {
        return e.what();
    }
    return "";
}

}  // namespace testing_support
