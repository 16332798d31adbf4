/*
 * Hit-tests a point against a box sized by its object's scale; edges count as inside, z and
 * rotation are ignored.
 */
#include "platform/Collider2D.h"

#include <cmath>

#include "platform/GameObject.h"

namespace sugarloop {

bool Collider2D::OverlapPoint(Vector3 p) const {
    const Vector3 centre = gameObject().Position() + offset;
    const Vector3 scale = gameObject().LossyScale();
    return std::fabs(p.x - centre.x) <= width * std::fabs(scale.x) / 2 &&
           std::fabs(p.y - centre.y) <= height * std::fabs(scale.y) / 2;
}

}  // namespace sugarloop
