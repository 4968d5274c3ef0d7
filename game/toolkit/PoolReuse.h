#pragma once
// A component of a pooled object (FreshPoolObject) that keeps run-time state of its own besides its designer
// fields and its objects' placement: it clears that state on every take after the first, while the object is
// still inactive, so that the instance starts its new life as a new copy of its template would.

class PoolReuse {
public:
    virtual void OnPoolReuse() = 0;

protected:
    ~PoolReuse() = default;
};
