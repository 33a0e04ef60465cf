#pragma once

// The build flags, fixed when the game is built. These are the values of the production device build,
// the only build this game is made as.
class PlatformUtils {
public:
    static constexpr bool IS_ANDROID = true;
    static constexpr bool IS_IOS = false;
    // Running inside an editor: never, so editor-only title-data keys and behaviours stay off.
    static constexpr bool IS_EDITOR = false;
    // Features read the production key of their backend title data, not the development one.
    static constexpr bool REMOTE_PROD = true;
    static constexpr bool CHEAT = false;
    // Development title-data keys for cheat testing.
    static constexpr bool EDITOR_CHEAT_REMOTE_DEV = false;
    // Production build without cheats: the logging facade never splits long messages.
    static constexpr bool PRODUCTION_NO_CHEAT = true;
};
