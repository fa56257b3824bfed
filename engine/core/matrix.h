#pragma once

#include "engine/core/angle.h"
#include "engine/core/vec2.h"

// A 2D affine transform of nine floats, row-major, for row vectors: a point (x, y) maps to
// (m0·x + m3·y + m6, m1·x + m4·y + m7). A product A·B applies A first, then B. m2, m5 and m8
// take part in products only. A new matrix is the identity. Rotations and products are
// inline: shots and particles place themselves with them every frame.
struct Matrix {
    float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

    static const Matrix kIdentity;

    // m0 = cos a, m1 = sin a, m3 = -sin a, m4 = cos a from the tables; the rest unchanged.
    void SetRotation(float angle)
    {
        const float cosine = TableCos(angle);
        const float sine = TableSin(angle);
        m[0] = cosine;
        m[1] = sine;
        m[3] = -sine;
        m[4] = cosine;
    }
    // this = this · other, each element summed left to right
    void Multiply(const Matrix& other)
    {
        const float* a = m;
        const float* b = other.m;
        float product[9];
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                float sum = a[row * 3] * b[column];
                sum = sum + a[row * 3 + 1] * b[3 + column];
                sum = sum + a[row * 3 + 2] * b[6 + column];
                product[row * 3 + column] = sum;
            }
        }
        for (int i = 0; i < 9; ++i)
            m[i] = product[i];
    }
    Matrix Multiplied(const Matrix& other) const
    {
        Matrix copy = *this;
        copy.Multiply(other);
        return copy;
    }
    Vec2 TransformPoint(const Vec2& point) const;
    Vec2 TransformVector(const Vec2& vector) const;
    // Rotation of the segment's direction and translation to its start, so the local +y axis
    // runs along the segment; writes m0, m1, m3, m4, m6 and m7 only.
    void SetFromSegment(float x0, float y0, float x1, float y1);

    static Matrix Rotation(float angle)
    {
        Matrix rotation;
        rotation.SetRotation(angle);
        return rotation;
    }
    static Matrix FromPosAngle(const Vec2& position, float angle)
    {
        Matrix transform = Rotation(angle);
        transform.m[6] = position.x;
        transform.m[7] = position.y;
        return transform;
    }

    friend bool operator==(const Matrix&, const Matrix&) = default;
};
