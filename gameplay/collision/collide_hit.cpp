/*
 * Builds matrices at a hit's contact point and keeps a query's hits sorted by a stable insertion
 * from the back.
 */
#include "gameplay/collision/collide_hit.h"

#include "engine/core/angle.h"

Matrix CollideHit::ContactTransform() const
{
    Matrix transform;
    transform.SetRotation(VectorAngle(normal));
    transform.m[6] = contact.x;
    transform.m[7] = contact.y;
    return transform;
}

Matrix CollideHit::ReverseContactTransform() const
{
    Matrix transform = ContactTransform();
    // Negating both axis columns turns the frame by π, and the translation in m[6] and m[7] stays
    // put.
    for (int axis : {0, 1, 3, 4})
        transform.m[axis] = -transform.m[axis];
    return transform;
}

void CollideHitList::Insert(const CollideHit& hit)
{
    auto position = hits_.end();
    // Scanning back from the end keeps equal distances in arrival order.
    while (position != hits_.begin() && hit.distance < (position - 1)->distance)
        --position;
    hits_.insert(position, hit);
}
