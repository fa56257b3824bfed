/*
 * Plays effects through the fixture's manager and checks where particles go and what they draw:
 * velocity flight with gravity and decel, jitter across and along the motion, time keys steering
 * motions, DirType facings, followers moving with the effect, circles, scale, the order of draws
 * from the manager's generator, sprite corners, trail points and colours, and that undrawn frames
 * change nothing. Each test builds a file with LoadBody or Load, creates an instance at a matrix,
 * runs Frame (update, then draw) and reads particle matrices or draw objects. Positions come from
 * the matrix slots m[6] and m[7], which the fixture's At fills, and facings from m[3] and m[4].
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/angle.h"
#include "engine/core/rand.h"
#include "presentation/effect/effect_draw_obj_line.h"
#include "presentation/effect/effect_draw_obj_sprite.h"
#include "tests/unit/presentation/effect/effect_fixture.h"

namespace {

using EffectMoves = EffectFixture;

// The particle's translation, from the slots At writes.
Vec2 PositionOf(const EffectParticle& particle)
{
    return Vec2(particle.GetMatrix().m[6], particle.GetMatrix().m[7]);
}

// The particle's local +y axis on screen.
Vec2 FacingOf(const EffectParticle& particle)
{
    return Vec2(particle.GetMatrix().m[3], particle.GetMatrix().m[4]);
}

// One Dummy particle "P" shown by one emitter A holding the given motion; an empty dir_type leaves
// the DirType attribute out.
std::string Emitter(const std::string& move, const std::string& dir_type = "")
{
    return "<Particle><Dummy Name=\"P\" /></Particle><Appear><A Particle=\"P\"" +
           (dir_type.empty() ? std::string() : " DirType=\"" + dir_type + "\"") + ">" + move + "</A></Appear>";
}

TEST_F(EffectMoves, VelocityFlightWithGravityAndDecel)
{
    struct Case {
        const char* what;
        const char* particle_velocity;
        const char* emitter;
        std::vector<Vec2> positions;  // after each of the first updates
    };
    // Traced from (100, 50): Dir 90 moves 2 per update toward -x while gravity adds 0.1, 0.2 and
    // 0.3 to y; Decel 0.9 moves the full speed 2 first and then 1.8 and 1.62, so the speed shrinks
    // after each step; with no Velocity block the start sits at Pos (3, 4) plus Dist 10 along +y
    // and then moves 1 per update: y is 50 + 4 + 10 + 1 = 65.
    const Case cases[] = {
        {"Dir 90 starts toward -x; gravity bends it down", "<Velocity Decel=\"1\" Gravity=\"0.1\" />",
         "<Velocity Speed=\"2\" Dir=\"90\" />",
         {{98, 50.1f}, {96, 50.3f}, {94, 50.6f}}},
        {"Decel 0.9 takes a tenth of the speed each frame", "<Velocity Decel=\"0.9\" />",
         "<Velocity Speed=\"2\" />",
         {{100, 52}, {100, 53.8f}, {100, 55.42f}}},
        {"no Velocity block: Decel 1, no gravity", "", "<Velocity Speed=\"1\" Dist=\"10\" Pos=\"3,4\" />",
         {{103, 65}, {103, 66}, {103, 67}}},
    };
    for (const Case& c : cases) {
        const EffectFile* file = LoadBody(std::string("<Particle><Dummy Name=\"P\">") + c.particle_velocity +
                                          "</Dummy></Particle><Appear><A Particle=\"P\">" + c.emitter + "</A></Appear>");
        TrackingPtr<EffectInstance> effect(effects.Create(file, At(100, 50)));
        for (const Vec2& expected : c.positions) {
            Frame();
            // With no Frame attribute the emitter emits once, so particle 0 is the only one.
            const Vec2 at = PositionOf(*effect->GetParticle(0));
            EXPECT_NEAR(at.x, expected.x, 1e-4) << c.what;
            EXPECT_NEAR(at.y, expected.y, 1e-4) << c.what;
        }
        ReleaseFiles();
    }
}

TEST_F(EffectMoves, VelocityJitterShakesAcrossAndAlongTheMotion)
{
    // MoveRandom's first number shakes across the motion and its second along it: heading +y,
    // "3,0" moves x only; heading -x, "3,0" moves y only.
    struct Case {
        const char* dir;
        const char* move_random;
        bool shakes_x;
        bool shakes_y;
    };
    // Speed 1 toward +y (Dir 0) or toward -x (Dir 90).
    const Case cases[] = {
        {"0", "3,0", true, false},
        {"0", "0,3", false, true},
        {"90", "3,0", false, true},
        {"90", "0,3", true, false},
    };
    for (const Case& c : cases) {
        const EffectFile* file = LoadBody(Emitter(std::string("<Velocity Speed=\"1\" Dir=\"") + c.dir +
                                                  "\" MoveRandom=\"" + c.move_random + "\" />"));
        TrackingPtr<EffectInstance> effect(effects.Create(file, Matrix::kIdentity));
        Vec2 steady;
        bool moved_x = false;
        bool moved_y = false;
        for (int i = 1; i <= 10; ++i) {
            Frame();
            // steady is the path without jitter: i pixels along the motion after i updates.
            steady = std::string(c.dir) == "0" ? Vec2(0, static_cast<float>(i)) : Vec2(-static_cast<float>(i), 0);
            const Vec2 at = PositionOf(*effect->GetParticle(0));
            // Any departure over 0.01 on an axis in ten updates counts as a shake on that axis.
            moved_x = moved_x || std::abs(at.x - steady.x) > 0.01f;
            moved_y = moved_y || std::abs(at.y - steady.y) > 0.01f;
        }
        EXPECT_EQ(moved_x, c.shakes_x) << c.dir << " " << c.move_random;
        EXPECT_EQ(moved_y, c.shakes_y) << c.dir << " " << c.move_random;
        ReleaseFiles();
    }
}

TEST_F(EffectMoves, TimeKeysSteerTheMotions)
{
    struct Case {
        const char* what;
        const char* move;
        const char* keys;
        std::vector<Vec2> positions;  // after each of the first updates, from (100, 50)
    };
    // Traced from (100, 50): a Speed key at Frame 1 leaves the first update at speed 2 and sets 3
    // afterwards, keeping the direction; Speed "3,0" multiplies the +y direction (0, 1) into (0,
    // 0) after the first update; Dist keys at frames 0 and 2 interpolate the radius 20, 30, 40,
    // placing the particle at y 50 minus the radius; Angle 90 turns the start point (0, -50) onto
    // (50, 0); AxisScale "1,0.5" halves the 50 above the centre to 25.
    const Case cases[] = {
        {"Speed keeps the direction toward -x and sets the size", "<Velocity Speed=\"2\" Dir=\"90\" />",
         "<Speed Frame=\"1\" Speed=\"3,3\" Intp=\"Fix\" />", {{98, 50}, {95, 50}, {92, 50}}},
        {"Speed keeps the direction toward +y", "<Velocity Speed=\"2\" />",
         "<Speed Frame=\"1\" Speed=\"3,3\" Intp=\"Fix\" />", {{100, 52}, {100, 55}, {100, 58}}},
        {"Speed scales each component of the direction", "<Velocity Speed=\"2\" />",
         "<Speed Frame=\"1\" Speed=\"3,0\" Intp=\"Fix\" />", {{100, 52}, {100, 52}, {100, 52}}},
        {"Speed leaves a resting particle at rest", "<Velocity />",
         "<Speed Frame=\"0\" Speed=\"3,3\" Intp=\"Fix\" />", {{100, 50}, {100, 50}, {100, 50}}},
        {"Dist sets the radius from its x", "<Circular Dist=\"50\" AxisAngle=\"0\" />",
         "<Dist Frame=\"0\" Dist=\"20,99\" /><Dist Frame=\"2\" Dist=\"40,99\" />",
         {{100, 30}, {100, 20}, {100, 10}}},
        {"Angle turns the particle round the circle", "<Circular Dist=\"50\" AxisAngle=\"0\" />",
         "<Angle Frame=\"0\" Angle=\"90\" Intp=\"Fix\" />", {{150, 50}, {150, 50}, {150, 50}}},
        {"AxisScale squashes the circle", "<Circular Dist=\"50\" AxisAngle=\"0\" />",
         "<AxisScale Frame=\"0\" AxisScale=\"1,0.5\" Intp=\"Fix\" />", {{100, 25}, {100, 25}, {100, 25}}},
    };
    for (const Case& c : cases) {
        const EffectFile* file = LoadBody(std::string("<Particle><Dummy Name=\"P\"><TimeKey>") + c.keys +
                                          "</TimeKey></Dummy></Particle><Appear><A Particle=\"P\">" + c.move +
                                          "</A></Appear>");
        TrackingPtr<EffectInstance> effect(effects.Create(file, At(100, 50)));
        int update = 0;
        for (const Vec2& expected : c.positions) {
            Frame();
            ++update;
            const Vec2 at = PositionOf(*effect->GetParticle(0));
            EXPECT_NEAR(at.x, expected.x, 1e-3) << c.what << ", update " << update;
            EXPECT_NEAR(at.y, expected.y, 1e-3) << c.what << ", update " << update;
        }
        ReleaseFiles();
    }
}

TEST_F(EffectMoves, DirTypesTurnFlyingAndCirclingParticles)
{
    struct Case {
        const char* what;
        const char* dir_type;
        const char* move;
        Vec2 facing;  // the local +y axis after two updates
    };
    // The effect is turned a quarter (its +y axis points to -x); speeds head to screen +x.
    const Case cases[] = {
        {"ROT adds the effect's turn to the rotation", "ROT", "<Velocity Dir=\"180\" Speed=\"1\" />", {-1, 0}},
        {"FIX keeps the rotation on screen", "FIX", "<Velocity Dir=\"180\" Speed=\"1\" />", {0, 1}},
        {"FOLLOW faces along the velocity", "FOLLOW", "<Velocity Dir=\"180\" Speed=\"1\" />", {1, 0}},
        // Angle 90 sits right of the centre, so below it once turned, going clockwise: to -x.
        {"a circling FOLLOW faces along its path", "FOLLOW",
         "<Circular Dist=\"100\" Angle=\"90\" AngleSpeed=\"1\" AxisAngle=\"0\" />", {-1, 0}},
        {"a circling FIX keeps its rotation", "FIX",
         "<Circular Dist=\"100\" Angle=\"90\" AngleSpeed=\"1\" AxisAngle=\"0\" Rot=\"90\" />", {-1, 0}},
    };
    for (const Case& c : cases) {
        const EffectFile* file = LoadBody(Emitter(c.move, c.dir_type));
        TrackingPtr<EffectInstance> effect(effects.Create(file, Matrix::FromPosAngle(Vec2(300, 200), kHalfPi)));
        Frame();
        Frame();
        // The local +y axis turned by r is (-sin r, cos r): FIX without Rot keeps (0, 1), ROT
        // takes the effect's quarter turn to (-1, 0), and the circling FIX with Rot 90 reaches the
        // same (-1, 0) by its own rotation.
        const Vec2 facing = FacingOf(*effect->GetParticle(0));
        EXPECT_NEAR(facing.x, c.facing.x, 0.03) << c.what;
        EXPECT_NEAR(facing.y, c.facing.y, 0.03) << c.what;
        ReleaseFiles();
    }
}

TEST_F(EffectMoves, FollowParticlesMoveWithTheEffectDefaultOnesStay)
{
    const EffectFile* file = LoadBody(
        "<Particle><Dummy Name=\"P\" /></Particle>"
        "<Appear><Stay Name=\"Stay\" Particle=\"P\" /><Go Name=\"Go\" Particle=\"P\"><Follow Pos=\"10,0\" /></Go>"
        "<Fix Name=\"Fix\" Particle=\"P\" DirType=\"FIX\"><Follow Pos=\"0,10\" Rot=\"90\" /></Fix></Appear>");
    // At (100, 100) with no turn; the first update emits all three particles.
    TrackingPtr<EffectInstance> effect(effects.Create(file, At(100, 100)));
    Frame();
    EffectParticle& stay = *effect->FindParticle("Stay");
    EffectParticle& go = *effect->FindParticle("Go");
    EffectParticle& fix = *effect->FindParticle("Fix");
    EXPECT_EQ(PositionOf(stay), Vec2(100, 100));
    EXPECT_EQ(PositionOf(go), Vec2(110, 100));

    struct Step {
        Matrix root;
        Vec2 stay, go, fix;
        Vec2 go_facing;  // the effect's turn reaches ROT followers
        Vec2 fix_facing;
    };
    const Matrix turned = Matrix::FromPosAngle(Vec2(200, 100), kHalfPi);  // local +y now points to -x
    // Go's offset (10, 0) and Fix's (0, 10) turn with the effect: at the quarter turn they become
    // (0, 10) and (-10, 0), giving (200, 110) and (190, 100) around (200, 100), while Stay keeps
    // its first place.
    const Step steps[] = {
        {At(150, 120), {100, 100}, {160, 120}, {150, 130}, {0, 1}, {-1, 0}},
        {turned, {100, 100}, {200, 110}, {190, 100}, {-1, 0}, {-1, 0}},
    };
    for (const Step& step : steps) {
        // The effect moves before each update, and the followers take the new matrix in that
        // update.
        effect->SetMatrix(step.root);
        Frame();
        EXPECT_EQ(PositionOf(stay), step.stay) << "a Default particle stays where it was emitted";
        EXPECT_NEAR(PositionOf(go).x, step.go.x, 1e-3);
        EXPECT_NEAR(PositionOf(go).y, step.go.y, 1e-3);
        EXPECT_NEAR(PositionOf(fix).x, step.fix.x, 1e-3);
        EXPECT_NEAR(PositionOf(fix).y, step.fix.y, 1e-3);
        EXPECT_NEAR(FacingOf(go).x, step.go_facing.x, 1e-3);
        EXPECT_NEAR(FacingOf(go).y, step.go_facing.y, 1e-3);
        EXPECT_NEAR(FacingOf(fix).x, step.fix_facing.x, 1e-3) << "FIX keeps its own rotation on screen";
        EXPECT_NEAR(FacingOf(fix).y, step.fix_facing.y, 1e-3);
    }
}

TEST_F(EffectMoves, CircularCentreGoesRoundOncePerSixtyFramesFacingOutward)
{
    const EffectFile* file = LoadBody(Emitter("<Circular Dist=\"50\" AngleSpeed=\"6\" AxisAngle=\"0\" />", "CENTER"));
    TrackingPtr<EffectInstance> effect(effects.Create(file, At(300, 200)));
    struct Expect {
        int frames;  // updates so far
        Vec2 at;
    };
    // The first update turns it by 6 degrees already.
    const Expect expected[] = {{15, {350, 200}}, {30, {300, 250}}, {45, {250, 200}}, {60, {300, 150}}};
    int done = 0;
    for (const Expect& e : expected) {
        while (done < e.frames) {
            Frame();
            ++done;
            const EffectParticle& particle = *effect->GetParticle(0);
            // The unit vector from the centre (300, 200) to the particle; under CENTER the local
            // +y axis must match it after every update, not only at the checked counts.
            const Vec2 out = Vec2(PositionOf(particle).x - 300, PositionOf(particle).y - 200).Normalized();
            ASSERT_NEAR(FacingOf(particle).x, out.x, 1e-3) << "facing away from the centre at update " << done;
            ASSERT_NEAR(FacingOf(particle).y, out.y, 1e-3) << "at update " << done;
        }
        const Vec2 at = PositionOf(*effect->GetParticle(0));
        // Sixty table turns of 6 degrees add up to a whole turn within a hundredth of a pixel.
        EXPECT_NEAR(at.x, e.at.x, 0.01) << "after " << e.frames;
        EXPECT_NEAR(at.y, e.at.y, 0.01) << "after " << e.frames;
    }
}

TEST_F(EffectMoves, CircularAxisScaleSquashesTheCircleAndRotTurnsWithTheEffect)
{
    const EffectFile* file = LoadBody(Emitter(
        "<Circular Dist=\"40\" Angle=\"90\" AxisScale=\"0.5,1\" AxisAngle=\"0\" Rot=\"90\" />", "ROT"));
    TrackingPtr<EffectInstance> effect(effects.Create(file, Matrix::FromPosAngle(Vec2(100, 100), kPi)));
    Frame();
    const EffectParticle& particle = *effect->GetParticle(0);
    // Angle 90 puts it at (40, 0), squashed to (20, 0), then the effect's half turn: (80, 100).
    EXPECT_NEAR(PositionOf(particle).x, 80, 1e-3);
    EXPECT_NEAR(PositionOf(particle).y, 100, 1e-3);
    // Rot 90 and the effect's 180: local +y points to +x.
    EXPECT_NEAR(FacingOf(particle).x, 1, 1e-3);
    EXPECT_NEAR(FacingOf(particle).y, 0, 1e-3);
}

TEST_F(EffectMoves, ParticleScaleAndScaleKeysMultiply)
{
    // One Scale key (2, 3) with no Frame, and three emitters from (10, 10): a Velocity with no
    // speed, a Follow with no offset and the default motion.
    const EffectFile* file = LoadBody(
        "<Particle><Dummy Name=\"P\"><TimeKey><Scale Scale=\"2,3\" /></TimeKey></Dummy></Particle>"
        "<Appear><A Name=\"A\" Particle=\"P\"><Velocity /></A><B Name=\"B\" Particle=\"P\"><Follow /></B>"
        "<C Name=\"C\" Particle=\"P\" /></Appear>");
    TrackingPtr<EffectInstance> effect(effects.Create(file, At(10, 10)));
    Frame();
    // Set after the first update, once the particles exist, the scale (0.5, 2) multiplies the
    // key's: 2 x 0.5 = 1 on x and 3 x 2 = 6 on y.
    for (const char* name : {"A", "B", "C"})
        effect->SetParticleScale(name, 0.5f, 2);
    Frame();
    for (const char* name : {"A", "B", "C"}) {
        const Matrix& m = effect->FindParticle(name)->GetMatrix();
        EXPECT_FLOAT_EQ(m.m[0], 1.0f) << name;
        EXPECT_FLOAT_EQ(m.m[4], 6.0f) << name;
        // Scale leaves the translation at x 10 for every motion.
        EXPECT_FLOAT_EQ(m.m[6], 10.0f) << name;
    }
}

// Each particle draws its start values from the manager's generator, in a fixed order,
// and a pair without spread draws nothing.
TEST_F(EffectMoves, StartValuesAreDrawnInOrderFromTheManagersGenerator)
{
    // Velocity has spreads on Pos, Dist, Dir and RotSpeed but none on Speed or Rot; Follow on its
    // y and Rot; Circular on Angle and the x axis scale; Still has none anywhere, and its Velocity
    // child wins over its Follow.
    const EffectFile* file = LoadBody(
        "<Particle><Dummy Name=\"P\" /></Particle><Appear>"
        "<V Particle=\"P\" DirType=\"FIX\"><Velocity Pos=\"10,20\" PosRange=\"1,2\" Dist=\"5,1\" Speed=\"3,0\""
        " Dir=\"90,30\" Rot=\"45\" RotSpeed=\"0,2\" /></V>"
        "<F Particle=\"P\" DirType=\"FIX\"><Follow Pos=\"7,0\" PosRange=\"0,4\" Rot=\"10,10\" /></F>"
        "<C Particle=\"P\" DirType=\"FIX\"><Circular Dist=\"30\" Angle=\"0,90\" AxisScale=\"1,2\" AxisScaleRange=\"0.5,0\""
        " AxisAngle=\"0\" /></C>"
        "<Still Particle=\"P\" DirType=\"FIX\"><Velocity Pos=\"1,1\" Speed=\"1\" Dir=\"10\" /><Follow /></Still>"
        "</Appear>");
    TrackingPtr<EffectInstance> effect(effects.Create(file, Matrix::kIdentity));
    Frame();
    ASSERT_EQ(effect->GetParticleCount(), 4);

    // A fresh generator of the same type replays the draws, so the manager's generator is expected
    // to start where a new XORRand starts.
    Tov::XORRand reference;
    const float d2r = kDegreesToRadians;
    // Velocity: py, px, distance, (speed has no spread), direction, (rot none), rotation speed.
    const float py = reference.Range(18, 22);
    const float px = reference.Range(9, 11);
    const float distance = reference.Range(4, 6);
    const float direction = reference.Range(60 * d2r, 120 * d2r);
    const float rotation_speed = reference.Range(-2 * d2r, 2 * d2r);
    const Vec2 along = Vec2(0, distance).Rotated(direction);
    const Vec2 velocity = Vec2(0, 3).Rotated(direction);
    // After one update the particle sits at its drawn start, plus the start distance along the
    // direction, plus one step of velocity.
    Vec2 expected_v(px + along.x + velocity.x, py + along.y + velocity.y);  // after one update
    EXPECT_NEAR(PositionOf(*effect->GetParticle(0)).x, expected_v.x, 1e-4);
    EXPECT_NEAR(PositionOf(*effect->GetParticle(0)).y, expected_v.y, 1e-4);
    // Rot 45 has no spread; one update adds the rotation speed once.
    const float rotation = NormalizeAngle(NormalizeAngle(45 * d2r) + rotation_speed);
    EXPECT_NEAR(FacingOf(*effect->GetParticle(0)).x, -std::sin(rotation), 1e-3);

    // Follow: rotation, (rotation speed none), y, (x none).
    const float follow_rotation = reference.Range(0, 20 * d2r);
    const float follow_y = reference.Range(-4, 4);
    // Follow places the particle at its offset: x is exactly 7, y is drawn.
    EXPECT_NEAR(PositionOf(*effect->GetParticle(1)).x, 7, 1e-4);
    EXPECT_NEAR(PositionOf(*effect->GetParticle(1)).y, follow_y, 1e-4);
    EXPECT_NEAR(FacingOf(*effect->GetParticle(1)).x, -std::sin(follow_rotation), 1e-3);

    // Circular: (distance none), angle, axis scale x.
    const float angle = reference.Range(-90 * d2r, 90 * d2r);
    const float axis_x = reference.Range(0.5f, 1.5f);
    // Without AngleSpeed the angle after one update is the drawn one; the start point (0, -30)
    // turns by it and is scaled by (axis_x, 2).
    const Vec2 on_circle = Vec2(0, -30).Rotated(NormalizeAngle(angle));
    EXPECT_NEAR(PositionOf(*effect->GetParticle(2)).x, on_circle.x * axis_x, 1e-3);
    EXPECT_NEAR(PositionOf(*effect->GetParticle(2)).y, on_circle.y * 2, 1e-3);

    // The last emitter has no spread anywhere: the generator is where the reference is.
    EXPECT_EQ(effects.Random().Next(), reference.Next());
}

// Every pair of every motion has a spread here, each of another width, so two draws that
// change places change the result. One update follows the start: the per-frame jitter
// comes after the start values.
TEST_F(EffectMoves, EveryMotionDrawsItsRandomNumbersInItsOrder)
{
    struct Placed {
        Vec2 at;
        float rotation;
    };
    const float d2r = kDegreesToRadians;
    // spread draws uniformly between value - range and value + range; turn does the same in
    // radians for values given in degrees.
    auto spread = [](Tov::Rand& rand, float value, float range) { return rand.Range(value - range, value + range); };
    auto turn = [&](Tov::Rand& rand, float degrees, float range) { return spread(rand, degrees * d2r, range * d2r); };
    struct Case {
        const char* what;
        const char* emitter;
        std::function<Placed(Tov::Rand&)> expect;
    };
    // Each lambda replays one motion's draws in order: first the start values, then those of the
    // single update.
    const Case cases[] = {
        {"Velocity: py px distance speed direction rotation, rotation speed; then jy jx and the turn",
         "<Velocity Pos=\"10,20\" PosRange=\"1,2\" Dist=\"5,1\" Speed=\"3,0.5\" Dir=\"90,30\" Rot=\"45,10\""
         " RotSpeed=\"5,2\" MoveRandom=\"2,4\" RotRandom=\"7\" />",
         [&](Tov::Rand& rand) {
             const float py = spread(rand, 20, 2);
             const float px = spread(rand, 10, 1);
             const float distance = spread(rand, 5, 1);
             const float speed = spread(rand, 3, 0.5f);
             const float direction = turn(rand, 90, 30);
             float rotation = NormalizeAngle(turn(rand, 45, 10));
             const float rotation_speed = turn(rand, 5, 2);
             const Vec2 along = Vec2(0, distance).Rotated(direction);
             const Vec2 velocity = Vec2(0, speed).Rotated(direction);
             rotation = NormalizeAngle(rotation + rotation_speed);
             // Jitter is drawn along the motion first, then across, and turned by the velocity's
             // angle; the RotRandom draw comes last.
             const float jy = spread(rand, 0, 4);
             const float jx = spread(rand, 0, 2);
             const Vec2 shake = Vec2(jx, jy).Rotated(VectorAngle(velocity));
             rotation = NormalizeAngle(rotation + spread(rand, 0, 7 * d2r));
             return Placed{{px + along.x + velocity.x + shake.x, py + along.y + velocity.y + shake.y}, rotation};
         }},
        {"Follow: rotation, rotation speed, y, x; then jx jy at every placing",
         "<Follow Pos=\"10,20\" PosRange=\"1,2\" Rot=\"45,10\" RotSpeed=\"5,2\" MoveRandom=\"3,6\" />",
         [&](Tov::Rand& rand) {
             float rotation = NormalizeAngle(turn(rand, 45, 10));
             const float rotation_speed = turn(rand, 5, 2);
             const float y = spread(rand, 20, 2);
             const float x = spread(rand, 10, 1);
             // Follow draws jitter once when first placed; those numbers only move the generator
             // on.
             spread(rand, 0, 3);  // the start's own placing
             spread(rand, 0, 6);
             rotation = NormalizeAngle(rotation + rotation_speed);
             // The update places the particle again with new jitter around its offset.
             const float jx = spread(rand, 0, 3);
             const float jy = spread(rand, 0, 6);
             return Placed{{x + jx, y + jy}, rotation};
         }},
        {"Circular: distance angle angle-speed rotation rotation-speed axis-x axis-y axis-angle",
         "<Circular Dist=\"50,5\" Angle=\"90,20\" AngleSpeed=\"6,3\" Rot=\"45,10\" RotSpeed=\"5,2\""
         " AxisScale=\"1,2\" AxisScaleRange=\"0.1,0.4\" AxisAngle=\"30,15\" />",
         [&](Tov::Rand& rand) {
             // Circular draws its eight start values and nothing per update; angle and rotation
             // advance by their speeds once.
             const float distance = spread(rand, 50, 5);
             float angle = NormalizeAngle(turn(rand, 90, 20));
             const float angle_speed = turn(rand, 6, 3);
             float rotation = NormalizeAngle(turn(rand, 45, 10));
             const float rotation_speed = turn(rand, 5, 2);
             const float axis_x = spread(rand, 1, 0.1f);
             const float axis_y = spread(rand, 2, 0.4f);
             const float axis_angle = NormalizeAngle(turn(rand, 30, 15));
             angle = NormalizeAngle(angle + angle_speed);
             rotation = NormalizeAngle(rotation + rotation_speed);
             const Vec2 on_circle = Vec2(0, -distance).Rotated(angle);
             // The point (0, -distance) turned by the angle is scaled per axis and then turned by
             // the axis angle.
             return Placed{Vec2(on_circle.x * axis_x, on_circle.y * axis_y).Rotated(axis_angle), rotation};
         }},
    };
    // One reference serves all three cases, kept in step with the manager's generator, which goes
    // on across ReleaseFiles.
    Tov::XORRand reference;
    for (const Case& c : cases) {
        const EffectFile* file = LoadBody(Emitter(c.emitter, "FIX"));
        TrackingPtr<EffectInstance> effect(effects.Create(file, Matrix::kIdentity));
        Frame();
        const Placed expected = c.expect(reference);
        const EffectParticle& particle = *effect->GetParticle(0);
        EXPECT_NEAR(PositionOf(particle).x, expected.at.x, 1e-3) << c.what;
        EXPECT_NEAR(PositionOf(particle).y, expected.at.y, 1e-3) << c.what;
        EXPECT_NEAR(FacingOf(particle).x, -std::sin(expected.rotation), 1e-3) << c.what;
        EXPECT_NEAR(FacingOf(particle).y, std::cos(expected.rotation), 1e-3) << c.what;
        EXPECT_EQ(effects.Random().Next(), reference.Next()) << c.what << ": as many draws";
        ReleaseFiles();
    }
}

TEST_F(EffectMoves, TheSpritesCentreSitsOnTheParticle)
{
    const EffectFile* file = LoadBody(
        "<Particle><Sprite Name=\"P\" Piece=\"Dot\" Center=\"16,16\" /></Particle><Appear><A Particle=\"P\" /></Appear>");
    TrackingPtr<EffectInstance> effect(effects.Create(file, At(200, 100)));
    // One quad reaches the draw device.
    EXPECT_EQ(Frame(), 1);
    auto* draw = dynamic_cast<EffectDrawObjSprite*>(effect->GetParticle(0)->GetDrawObj());
    ASSERT_NE(draw, nullptr);
    // v[0] and v[3] are opposite corners, 16 pixels either side of the particle at (200, 100) on
    // both axes.
    const auto& v = draw->GetSprite()->GetVertices();
    EXPECT_FLOAT_EQ(v[0].x, 184.1f);
    EXPECT_FLOAT_EQ(v[0].y, 84.1f);
    EXPECT_FLOAT_EQ(v[3].x, 216.1f);
    EXPECT_FLOAT_EQ(v[3].y, 116.1f);
}

TEST_F(EffectMoves, TrailsStepBackEveryIntervalWhilePointZeroStaysOnTheParticle)
{
    struct Case {
        int interval;
        std::vector<std::vector<float>> edge_a_y;  // after each update
    };
    // Speed 1 toward +y moves the particle 1 per update, so point 0's y is the update count; the
    // older points take the particle's previous y each time the counter reaches Interval: with 3,
    // after updates 3 and 6 point 1 takes 2 and then 5, while point 2 takes point 1's old value.
    const Case cases[] = {
        {3, {{1, 0, 0}, {2, 0, 0}, {3, 2, 0}, {4, 2, 0}, {5, 2, 0}, {6, 5, 2}}},
        {1, {{1, 0, 0}, {2, 1, 0}, {3, 2, 1}, {4, 3, 2}}},
        {2, {{1, 0, 0}, {2, 1, 0}, {3, 1, 0}, {4, 3, 1}}},
        // The counter never reaches an Interval below 1: the older points stay where the
        // particle was created.
        {0, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}},
        {-2, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}},
    };
    for (const Case& c : cases) {
        const EffectFile* file = LoadBody(
            "<Particle><Line Name=\"P\" Type=\"TIP\" Piece=\"Dot\" Num=\"3\" Width=\"10\" Interval=\"" +
            std::to_string(c.interval) + "\" /></Particle>"
            "<Appear><A Particle=\"P\" DirType=\"FIX\"><Velocity Speed=\"1\" Rot=\"90\" /></A></Appear>");
        TrackingPtr<EffectInstance> effect(effects.Create(file, Matrix::kIdentity));
        for (const auto& expected : c.edge_a_y) {
            EXPECT_EQ(Frame(), 1);
            auto* line = dynamic_cast<EffectDrawObjLine*>(effect->GetParticle(0)->GetDrawObj());
            ASSERT_NE(line, nullptr);
            std::vector<float> ys;
            // Edge A holds the Num 3 points in order, point 0 first.
            for (const Vec2& point : line->GetEdgeA())
                ys.push_back(point.y);
            EXPECT_EQ(ys, expected) << "Interval " << c.interval;
            // The tip edge runs 10 pixels along the particle's local +y axis, here -x.
            for (std::size_t i = 0; i < line->GetEdgeB().size(); ++i) {
                EXPECT_NEAR(line->GetEdgeB()[i].x, line->GetEdgeA()[i].x - 10, 1e-3);
                EXPECT_NEAR(line->GetEdgeB()[i].y, line->GetEdgeA()[i].y, 1e-3);
            }
        }
        ReleaseFiles();
    }
}

TEST_F(EffectMoves, TrailPointsTakeTheirNodeColourTimesTheParticlesColour)
{
    // Three points, Divide 1, a particle colour of alpha 200; node 0 is red, node 2 blue at alpha
    // 128, and node 1 keeps white.
    const EffectFile* file = LoadBody(
        "<Particle><Line Name=\"P\" Piece=\"Dot\" Num=\"3\" Divide=\"1\" Color=\"255,255,255,200\">"
        "<LineNode Node=\"0\" Color=\"255,0,0,255\" /><LineNode Node=\"2\" Color=\"0,0,255,128\" /></Line></Particle>"
        "<Appear><A Particle=\"P\"><Velocity Speed=\"1\" /></A></Appear>");
    TrackingPtr<EffectInstance> effect(effects.Create(file, Matrix::kIdentity));
    Frame();
    // Set between updates, the effect colour shows in the next drawing.
    effect->SetColor(Color(128, 255, 255, 255));
    Frame();
    auto* line = dynamic_cast<EffectDrawObjLine*>(effect->GetParticle(0)->GetDrawObj());
    ASSERT_NE(line, nullptr);
    const auto vertices = line->GetSprite()->GetVertices();
    struct Case {
        int segment, pair;  // Divide 1: pair 0 sits on point s, pair 1 on point s + 1
        Color colour;       // node colour x (128,255,255,255) x (255,255,255,200)
    };
    // Channels multiply as fractions of 255: red 255 x 128 x 255 over 255 squared stays 128, and
    // the blue node's alpha 128 x 200 / 255 is about 100.4, kept as 100.
    const Case cases[] = {
        {0, 0, Color(128, 0, 0, 200)},
        {0, 1, Color(128, 255, 255, 200)},
        {1, 0, Color(128, 255, 255, 200)},
        {1, 1, Color(0, 0, 255, 100)},
    };
    for (const Case& c : cases) {
        for (int edge = 0; edge < 2; ++edge) {
            // Each segment holds two pairs of two edge vertices: segment 1, pair 1, edge 0 is
            // vertex 6.
            const auto at = static_cast<std::size_t>((c.segment * 2 + c.pair) * 2 + edge);
            EXPECT_EQ(vertices[at].diffuse, c.colour) << "segment " << c.segment << " pair " << c.pair << " edge " << edge;
        }
    }
}

TEST_F(EffectMoves, ALineOfFewerThanTwoPointsDrawsNothing)
{
    // One point, a negative count, two points, and five points on a piece that does not exist.
    const EffectFile* file = LoadBody(
        "<Particle><Line Name=\"One\" Piece=\"Dot\" Num=\"1\" /><Line Name=\"Minus\" Piece=\"Dot\" Num=\"-4\" />"
        "<Line Name=\"Two\" Piece=\"Dot\" Num=\"2\" /><Line Name=\"Bare\" Piece=\"Nothing\" Num=\"5\" /></Particle>"
        "<Appear><A Particle=\"One\" /><B Particle=\"Minus\" /><C Particle=\"Two\" /><D Particle=\"Bare\" /></Appear>");
    TrackingPtr<EffectInstance> effect(effects.Create(file, Matrix::kIdentity));
    EXPECT_EQ(Frame(), 1) << "only the line of two points, whose piece exists, is drawn";
    // The second frame draws the same single line.
    EXPECT_EQ(Frame(), 1);
}

}  // namespace

// Fast-forward draws one frame in many. A manager drawn only every fourth frame must then
// show exactly what one drawn every frame, whose transforms are taken right after each
// update, shows; although the effect, its colour and the particles' scale change between
// each update and the drawing, as the play changes them.
TEST_F(EffectMoves, FramesThatAreNotDrawnChangeNothingOfTheNextPicture)
{
    // The Color, Index and Scale keys change between frames 0 and 13, while the emitter emits at
    // frames 0, 3 and 6, so the three particles sit at different key times.
    const std::string keyed_sprite =
        "<Particle><Sprite Name=\"P\" Piece=\"Grid\" End=\"40\" Index=\"1\"><TimeKey>"
        "<Color Frame=\"0\" Color=\"255,128,0,255\" /><Color Frame=\"13\" Color=\"20,200,90,40\" />"
        "<Index Frame=\"0\" Index=\"2\" /><Index Frame=\"11\" Index=\"9\" />"
        "<Scale Frame=\"0\" Scale=\"0.5,1\" /><Scale Frame=\"12\" Scale=\"2,1.5\" />"
        "</TimeKey></Sprite></Particle>";
    // Both managers play this one file: the texture, a paged piece "Grid", the keyed sprite and an
    // emitter with the case's DirType and motion.
    const auto body = [&](const std::string& dir_type, const std::string& move) {
        return "<Tex><T Path=\"Data/Texture/Particle.png\" /></Tex>"
               "<Piece><Page Name=\"Grid\" Tex=\"Particl\" Rect=\"0,0,8,8\" Line=\"4\" Max=\"15\" /></Piece>" +
               keyed_sprite + "<Appear><A Name=\"A\" Particle=\"P\" Frame=\"0,6\" Interval=\"3\" DirType=\"" + dir_type +
               "\">" + move + "</A></Appear>";
    };
    struct Case {
        const char* what;
        const char* dir_type;
        const char* move;
    };
    const Case cases[] = {
        {"a flight", "FIX", "<Velocity Dir=\"90,40\" Speed=\"3,1\" RotSpeed=\"4\" MoveRandom=\"1,2\" />"},
        {"a flight facing its velocity", "FOLLOW", "<Velocity Dir=\"0,90\" Speed=\"2\" Rot=\"10\" />"},
        {"a follower turning with the effect", "ROT", "<Follow Pos=\"12,4\" RotSpeed=\"3\" MoveRandom=\"2,1\" />"},
        {"a follower keeping its turn", "FIX", "<Follow Pos=\"0,9\" Rot=\"30\" MoveRandom=\"1,1\" />"},
        {"a follower facing its path", "FOLLOW", "<Follow Pos=\"5,5\" />"},
        {"a circle turning with the effect", "ROT", "<Circular Dist=\"40\" AngleSpeed=\"7\" AxisScale=\"1,0.5\" />"},
        {"a circle facing its path", "FOLLOW", "<Circular Dist=\"30\" AngleSpeed=\"5\" AxisAngle=\"20\" />"},
        {"a circle facing out", "CENTER", "<Circular Dist=\"25\" Angle=\"45\" AngleSpeed=\"-6\" />"},
        {"a particle staying where it was emitted", "ROT", ""},
    };
    // The vertices each queued sprite holds, every bit of them.
    const auto picture = [](const EffectInstance& instance) {
        // Collects the raw bits of every vertex's position and texture coordinates, then each
        // colour as ARGB, so the comparison is exact to the bit; a particle with no sprite to draw
        // makes the result empty.
        std::vector<std::uint32_t> bits;
        for (int i = 0; i < instance.GetParticleCount(); ++i) {
            const auto* draw = dynamic_cast<const EffectDrawObjSprite*>(instance.GetParticle(i)->GetDrawObj());
            if (draw == nullptr || draw->GetSprite() == nullptr)
                return std::vector<std::uint32_t>{};
            for (const Vertex& vertex : draw->GetSprite()->GetVertices())
                for (float value : {vertex.x, vertex.y, vertex.u, vertex.v})
                    bits.push_back(std::bit_cast<std::uint32_t>(value));
            for (const Vertex& vertex : draw->GetSprite()->GetVertices())
                bits.push_back(vertex.diffuse.Argb());
        }
        return bits;
    };
    for (const Case& c : cases) {
        const EffectFile* file = Load("Skip", body(c.dir_type, c.move));
        ASSERT_NE(file, nullptr) << c.what;
        // Two managers share the fixture's sound manager and differ only in how often they draw.
        EffectManager every_frame(&sounds);
        EffectManager one_in_four(&sounds);
        TrackingPtr<EffectInstance> drawn(every_frame.Create(file, At(200, 150)));
        TrackingPtr<EffectInstance> skipped(one_in_four.Create(file, At(200, 150)));
        // Each frame both update, the drawn one's matrices are built at once, then the effect
        // moves and turns, particle "A" grows, and at frame 5 the colour drops to alpha 128; all
        // of these changes fall after the update and before any drawing.
        for (int frame = 0; frame < 24; ++frame) {
            every_frame.Update();
            for (int i = 0; i < drawn->GetParticleCount(); ++i)
                drawn->GetParticle(i)->GetMatrix();  // built at once, before the effect moves
            one_in_four.Update();
            const Matrix root = Matrix::FromPosAngle(Vec2(200.0f + 3.0f * frame, 150.0f - 2.0f * frame), 0.1f * frame);
            for (EffectInstance* instance : {drawn.Get(), skipped.Get()}) {
                // Both instances get the same root, scale and colour, so only the skipped draws
                // differ.
                instance->SetMatrix(root);
                instance->SetParticleScale("A", 1.0f + 0.05f * frame, 1.0f);
                if (frame == 5)
                    instance->SetColor(Color(255, 255, 255, 128));
            }
            every_frame.Draw();
            // Frames 3, 7 and so on to 23 are drawn by both, and the skipped manager must match
            // the one drawn every frame.
            if (frame % 4 == 3) {
                one_in_four.Draw();
                // Something must be queued, so two empty pictures cannot pass.
                ASSERT_GT(DrawList::Current()->Size(), 0u) << c.what;
                EXPECT_EQ(picture(*skipped), picture(*drawn)) << c.what << ", frame " << frame;
            }
            // The draw list is emptied every frame so neither manager's queue carries into the
            // next.
            DrawList::Current()->Clear();
        }
        // Both managers are cleared before the files are given back, as ReleaseFiles does for the
        // fixture's own manager.
        every_frame.Clear();
        one_in_four.Clear();
        ReleaseFiles();
    }
}
