#pragma once

// The two rounded progress controls that fill animations drive. The rounded filler and the rounded bar
// components implement these, so that the animations build without knowing those widgets; the
// animations hold the component by a weak reference and reach the interface through it.

// The rounded filler: resizes its bar to the fill.
class RoundedFillerTarget {
public:
    // `percent` in [0, 1].
    virtual void SetPercent(float percent) = 0;

protected:
    ~RoundedFillerTarget() = default;
};

// The rounded bar facade the screens hold.
class RoundedBarTarget {
public:
    // `percent` in [0, 1].
    virtual void setPercent(float percent) = 0;

protected:
    ~RoundedBarTarget() = default;
};
