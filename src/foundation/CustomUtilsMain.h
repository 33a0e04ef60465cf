#pragma once

// Entry points of the utility library that reach into the game's services.
class CustomUtilsMain {
public:
    // Deletes every cached title-data file (the developer panel's "clear data").
    static void ClearDatas();
};
