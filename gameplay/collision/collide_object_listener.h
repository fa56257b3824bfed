#pragma once

#include "gameplay/collision/collide_info.h"

// The filter both sides of a pair may apply: a body's listener sees the probe, a probe's
// listener sees the body, and either answering false skips the pair. Listeners run inside
// a query and must not add or remove bodies.
class CollideObjectListener {
public:
    virtual bool Accept(const CollideInfo& other) = 0;

protected:
    ~CollideObjectListener() = default;
};
