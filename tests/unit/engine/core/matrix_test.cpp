/*
 * Tests Matrix as a 3x3 row-vector transform. A point (x, y, 1) is multiplied on the left, so m[6]
 * and m[7] hold the translation. In a product, the left matrix is applied first. The tests cover
 * the identity, products (including a matrix multiplied by itself), rotation composition,
 * SetRotation and SetFromSegment writing only their own entries, and FromPosAngle rotating before
 * it places.
 */
#include "engine/core/angle.h"
#include "engine/core/matrix.h"

#include <gtest/gtest.h>

namespace {

void ExpectNear(const Vec2& actual, const Vec2& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

Matrix Translation(float x, float y)
{
    // An angle of 0 makes FromPosAngle a pure translation.
    return Matrix::FromPosAngle(Vec2(x, y), 0);
}

}  // namespace

TEST(Matrix, StartsAsTheIdentity)
{
    Matrix matrix;
    EXPECT_EQ(matrix, Matrix::kIdentity);
    EXPECT_EQ(matrix.TransformPoint(Vec2(3, -4)), Vec2(3, -4));
}

TEST(Matrix, MapsRowVectors)
{
    Matrix matrix;
    const float values[9] = {2, 3, 0, 5, 7, 0, 11, 13, 1};
    std::copy(values, values + 9, matrix.m);
    // For example, x' = 1*2 + 10*5 + 11 = 63; TransformVector leaves out m[6] and m[7], the
    // translation row.
    EXPECT_EQ(matrix.TransformPoint(Vec2(1, 10)), Vec2(2 + 50 + 11, 3 + 70 + 13));
    EXPECT_EQ(matrix.TransformVector(Vec2(1, 10)), Vec2(2 + 50, 3 + 70));
}

TEST(Matrix, ProductAppliesTheLeftMatrixFirst)
{
    Matrix move = Translation(10, 0);
    Matrix turn = Matrix::Rotation(kHalfPi);
    // move then turn: the origin goes to (10, 0), and a quarter turn carries it to (0, 10). turn
    // then move leaves the origin at (10, 0).
    ExpectNear(move.Multiplied(turn).TransformPoint(Vec2(0, 0)), Vec2(0, 10));
    ExpectNear(turn.Multiplied(move).TransformPoint(Vec2(0, 0)), Vec2(10, 0));

    Matrix in_place = move;
    in_place.Multiply(turn);
    EXPECT_EQ(in_place, move.Multiplied(turn));
    Matrix squared = turn;
    squared.Multiply(squared);  // reads the old values of both operands
    // Two quarter turns carry (1, 0) to (-1, 0).
    ExpectNear(squared.TransformPoint(Vec2(1, 0)), Vec2(-1, 0));
}

TEST(Matrix, RotationsComposeByAddingAngles)
{
    for (float a : {0.3f, 1.7f, 4.0f}) {
        for (float b : {0.2f, 2.9f, 5.5f}) {
            Vec2 point(3, -2);
            Vec2 composed = Matrix::Rotation(a).Multiplied(Matrix::Rotation(b)).TransformPoint(point);
            // The looser tolerance covers rotations that come from table sine and cosine.
            ExpectNear(composed, Matrix::Rotation(a + b).TransformPoint(point), 1e-3f);
            ExpectNear(composed, point.Rotated(a + b), 1e-3f);
        }
    }
}

TEST(Matrix, SetRotationKeepsTheOtherEntries)
{
    Matrix matrix;
    matrix.m[2] = 7;
    matrix.m[6] = 8;
    matrix.SetRotation(kHalfPi);
    // m[0] is compared with TableCos, not with 0, since the table value is what SetRotation
    // writes.
    EXPECT_EQ(matrix.m[0], TableCos(kHalfPi));
    EXPECT_EQ(matrix.m[1], 1.0f);
    EXPECT_EQ(matrix.m[3], -1.0f);
    EXPECT_EQ(matrix.m[2], 7.0f);
    EXPECT_EQ(matrix.m[6], 8.0f);
}

TEST(Matrix, SegmentFrameRunsLocalYAlongTheSegment)
{
    struct Case {
        float x0, y0, x1, y1;
    };
    const Case cases[] = {{5, 5, 5, 15}, {5, 5, 15, 5}, {0, 0, -3, -4}, {1, 2, 4, -2}};
    for (const Case& c : cases) {
        Matrix frame;
        // m[8] is set to a marker so the test can see that SetFromSegment leaves it alone.
        frame.m[8] = 9;
        frame.SetFromSegment(c.x0, c.y0, c.x1, c.y1);
        Vec2 direction = Vec2(c.x1 - c.x0, c.y1 - c.y0).Normalized();
        ExpectNear(frame.TransformVector(Vec2(0, 1)), direction, 1e-3f);
        ExpectNear(frame.TransformPoint(Vec2(0, 0)), Vec2(c.x0, c.y0));
        EXPECT_EQ(frame.m[8], 9.0f);
    }
}

TEST(Matrix, FromPosAngleRotatesThenPlaces)
{
    Matrix transform = Matrix::FromPosAngle(Vec2(100, 50), kPi);
    // A half turn carries (0, 1) to (0, -1), which is then moved by (100, 50).
    ExpectNear(transform.TransformPoint(Vec2(0, 1)), Vec2(100, 49));
}
