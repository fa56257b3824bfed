#include "presentation/sprite_frame/local_matrix.h"

// The product scale · rotation · translation written out: every bone builds one per frame.
Matrix BuildLocalMatrix(const Vec2& position, float rotation, const Vec2& scale)
{
    const Matrix turn = Matrix::Rotation(rotation);
    Matrix local;
    local.m[0] = scale.x * turn.m[0];
    local.m[1] = scale.x * turn.m[1];
    local.m[3] = scale.y * turn.m[3];
    local.m[4] = scale.y * turn.m[4];
    local.m[6] = position.x;
    local.m[7] = position.y;
    return local;
}
