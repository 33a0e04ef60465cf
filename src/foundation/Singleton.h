#pragma once

// One-instance plain objects (not components), made with T's parameterless constructor on first use
// and kept for the run. Singleton and SingletonBase keep separate slots for the same T.
template <class T>
class Singleton {
public:
    static T& Instance() {
        static T instance;
        return instance;
    }
};

template <class T>
class SingletonBase {
public:
    static T& Base() {
        static T base;
        return base;
    }
};
