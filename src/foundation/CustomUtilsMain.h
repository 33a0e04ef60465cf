#pragma once

#include <functional>

// Entry points of the utility library that reach into the game's services. The library sits below
// the services, so the services hand in their part (AddDataClearer) when the program starts.
class CustomUtilsMain {
public:
    // Deletes every cached title-data file (the developer panel's "clear data"): runs the clearers
    // the services added, in the order they were added. What a clearer throws reaches the caller.
    static void ClearDatas();
    // Adds a step to ClearDatas; a service adds its own from a static initialiser in its own file.
    static void AddDataClearer(std::function<void()> clearer);
};
