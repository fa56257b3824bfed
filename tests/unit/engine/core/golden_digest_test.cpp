// Replays hold input bytes only, so every float the game computes must come out bit for bit
// the same on every build. This runs a long fixed mix of the math and random helpers and
// compares one checksum of all results. A failure means a compiler flag or a change in these
// helpers alters results (for example fused multiply-adds or fast-math): recorded replays would
// no longer reproduce.
#include "engine/core/angle.h"
#include "engine/core/float_math.h"
#include "engine/core/matrix.h"
#include "engine/core/rand.h"
#include "engine/core/text_parse.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

class Digest {
public:
    void Add(std::uint32_t value)
    {
        for (int i = 0; i < 4; ++i) {
            hash_ ^= (value >> (8 * i)) & 0xFF;
            hash_ *= 1099511628211ull;
        }
    }
    void Add(float value)
    {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        Add(bits);
    }
    void Add(const Vec2& v)
    {
        Add(v.x);
        Add(v.y);
    }
    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

std::uint64_t RunFixedSequence()
{
    Digest digest;
    Tov::XORRand rand;
    Tov::XORRand second;
    second.Seed(20110730);
    Matrix frame;
    Vec2 position(320, 240);
    float heading = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::uint32_t n = rand.Next();
        digest.Add(n);
        const float a = rand.Range(-50.0f, 50.0f);
        const float b = second.Range(-3.0f, 9.0f);
        const float t = rand.Range(0.0f, 1.0f);
        digest.Add(NormalizeAngle(a));
        digest.Add(TableSin(a));
        digest.Add(TableCos(b));
        digest.Add(VectorAngleXY(a, b));
        digest.Add(AngleDiff(a, b));
        digest.Add(LerpAngle(a, b, t));
        heading = TurnAngleToward(heading, b, 0.05f);
        digest.Add(heading);
        digest.Add(NewtonSqrt(a * a + b * b));
        digest.Add(NewtonSqrt(static_cast<float>(n >> 8)));
        digest.Add(CatmullRom(a, b, t, a * t, t));
        digest.Add(LerpFloat(a, b, t));
        digest.Add(InverseLerp(a, -50.0f, b));
        digest.Add(Vec2(a, b).Rotated(heading));
        digest.Add(Vec2(a, b).Normalized());
        digest.Add(LerpColor(n, ~n, t).Argb());

        frame.Multiply(Matrix::FromPosAngle(Vec2(b, t), a * 0.01f));
        if (i % 64 == 0)
            frame = Matrix::Rotation(heading);
        position = frame.TransformPoint(position);
        if (!(position.x > -1e6f && position.x < 1e6f && position.y > -1e6f && position.y < 1e6f))
            position = Vec2(320, 240);
        digest.Add(position);
        digest.Add(frame.TransformVector(Vec2(t, 1)));
        digest.Add(ParseFloat(ToText(a)));
    }
    return digest.Value();
}

}  // namespace

TEST(GoldenDigest, MathAndRandomResultsStayBitIdentical)
{
    const std::uint64_t expected = 0x35ebff28f503da8cull;
    const std::uint64_t actual = RunFixedSequence();
    EXPECT_EQ(actual, expected) << std::hex << "digest 0x" << actual;
}
