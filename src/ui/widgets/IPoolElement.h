#pragma once

// A pooled component that wants to know when its pool hands it out and takes it back
// (SimplePoolManager). An exception escaping either call is dropped by the pool.
class IPoolElement {
public:
    // The pool has just handed the element out, active under its user's transform.
    virtual void PoolElementInstantiated() = 0;
    // The pool is taking the element back; it is still active and under its user's transform.
    virtual void PoolElementPreDestroy() = 0;

protected:
    ~IPoolElement() = default;
};
