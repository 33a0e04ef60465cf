#pragma once

#include <stdexcept>
#include <string>

// The one exception type for misuse reported by the game's own code (an empty list where an element is
// needed, a bad index, a missing target, a second instance of a singleton). Its message is the fixed
// text of the failing operation; callers that can go on catch it, log what() and carry on.
//
// Failures of the platform kind keep the standard types: std::out_of_range for an index outside a
// collection, std::invalid_argument for a text that is not a number or not a valid format.
class GeneralException : public std::runtime_error {
public:
    explicit GeneralException(const std::string& message) : std::runtime_error(message) {}
};
