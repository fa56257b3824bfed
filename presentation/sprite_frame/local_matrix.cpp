#include "presentation/sprite_frame/local_matrix.h"

Matrix BuildLocalMatrix(const Vec2& position, float rotation, const Vec2& scale)
{
    Matrix local;
    local.m[0] = scale.x;
    local.m[4] = scale.y;
    local.Multiply(Matrix::Rotation(rotation));
    Matrix translation;
    translation.m[6] = position.x;
    translation.m[7] = position.y;
    local.Multiply(translation);
    return local;
}
