#pragma once

// A host name whose lookup by the system resolver does not answer until the test lets it go, as a name
// server that stops responding would. Lookups of every other name go to the system as usual.
class HeldLookup {
public:
    static constexpr const char* kHost = "held-lookup.invalid";

    // Lookups of kHost wait from now on. Released again when the object goes.
    HeldLookup();
    ~HeldLookup();
    // Lookups of kHost waiting right now.
    static int waiting();
};
