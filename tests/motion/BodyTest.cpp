// Vector arithmetic and the three body step routines against hand-worked numbers.
#include "motion/Body.h"

#include <gtest/gtest.h>

namespace {

void ExpectVector(const Vector3D& v, double x, double y, double z, double tolerance)
{
    EXPECT_NEAR(v.GetX(), x, tolerance);
    EXPECT_NEAR(v.GetY(), y, tolerance);
    EXPECT_NEAR(v.GetZ(), z, tolerance);
}

TEST(Vector3D, NormalizeCases)
{
    struct Case { Vector3D in; double x, y, z; };
    const Case cases[] = {
        {{0, 0, 0}, 0, 0, 0},
        {{3, 0, 4}, 0.6, 0, 0.8},
        {{0, 0, 0.5}, 0, 0, 1},
        {{1e-100, 0, 0}, 1, 0, 0},  // no tolerance: tiny vectors are normalised too
    };
    for (const Case& c : cases) {
        Vector3D v(c.in);
        v.Normalize();
        ExpectVector(v, c.x, c.y, c.z, 1e-15);
    }
}

TEST(Vector3D, LengthAndDistanceLeaveOperandsAlone)
{
    const Vector3D a(3, 4, 0);
    const Vector3D b(-1, 7, 2.5);
    EXPECT_EQ(a.Length(), 5.0);
    EXPECT_EQ(a.DistanceTo(b), b.DistanceTo(a));
    EXPECT_EQ(a.DistanceTo(Vector3D(a)), 0.0);
    EXPECT_TRUE(a.Equals(Vector3D(3, 4, 0)));
    EXPECT_TRUE(b.Equals(Vector3D(-1, 7, 2.5)));
}

TEST(Vector3D, AddSubtractRoundTrip)
{
    Vector3D v(1, 2, 3);
    v.Add(Vector3D(4, 5, 6));
    ExpectVector(v, 5, 7, 9, 0);
    v.Subtract(Vector3D(4, 5, 6));
    ExpectVector(v, 1, 2, 3, 0);
    Vector3D self(v);
    self.Subtract(v);
    ExpectVector(self, 0, 0, 0, 0);
}

TEST(Vector3D, EqualsIsExact)
{
    const Vector3D zero;
    EXPECT_TRUE(zero.Equals(Vector3D(0, -0.0, 0)));
    EXPECT_TRUE(zero.Equals(Vector3D(0, 0, 0)));
    EXPECT_FALSE(zero.Equals(Vector3D(0, 0, 1e-12)));
    EXPECT_FALSE(zero.Equals(Vector3D(1e-300, 0, 0)));
}

enum class Routine { Update, Damped, ConstantPull };

void Step(Body& body, Routine r, const BoundingBox& box, double dt)
{
    switch (r) {
    case Routine::Update: body.Update(box, dt); break;
    case Routine::Damped: body.UpdateDamped(box, dt); break;
    case Routine::ConstantPull: body.UpdateConstantPull(box, dt); break;
    }
}

// A body set at position, aimed at target and moving at velocity, after steps steps of dt.
Body SteppedBody(Routine r, const Vector3D& position, const Vector3D& target, const Vector3D& velocity,
                 const BoundingBox& box, double dt, int steps)
{
    Body body;
    body.SetPosition(position.GetX(), position.GetY(), position.GetZ());
    body.SetTarget(target.GetX(), target.GetY(), target.GetZ());
    body.SetVelocity(velocity.GetX(), velocity.GetY(), velocity.GetZ());
    for (int i = 0; i < steps; i++)
        Step(body, r, box, dt);
    return body;
}

struct StepCase {
    const char* name;
    Routine routine;
    Vector3D position, target, velocity;
    BoundingBox box;
    double dt;
    int steps;
    Vector3D expectPosition;
    Vector3D expectVelocity;
    double tolerance;
};

const BoundingBox LargeBox = BoxFromMinMax(Vector3D(-1e6, -1e6, -1e6), Vector3D(1e6, 1e6, 1e6));

// The velocity has no getter: read it from a copy of the body aimed at its own position,
// where the constant pull feels no pull, as the displacement of one step of 1e-6 s. That step
// keeps 80 % of the velocity per second, 0.8^1e-6 = 0.99999977685647 of it, so it moves the
// body by the velocity times 0.99999977685647e-6 (worked out once).
Vector3D ProbeVelocity(const Body& body)
{
    Body probe(body);
    const Vector3D p = probe.GetPosition();
    probe.SetTarget(p.GetX(), p.GetY(), p.GetZ());
    probe.UpdateConstantPull(LargeBox, 1e-6);
    const double k = 0.99999977685647e-6;
    return Vector3D((probe.GetPosition().GetX() - p.GetX()) / k,
                    (probe.GetPosition().GetY() - p.GetY()) / k,
                    (probe.GetPosition().GetZ() - p.GetZ()) / k);
}

TEST(Body, StepCases)
{
    const StepCase cases[] = {
        {"spring, one step", Routine::Update, {0, 0, 0}, {100, 0, 0}, {0, 0, 0}, LargeBox, 0.1, 1,
         {25, 0, 0}, {250, 0, 0}, 1e-6},
        {"spring, two steps", Routine::Update, {0, 0, 0}, {100, 0, 0}, {0, 0, 0}, LargeBox, 0.1, 2,
         {65.5138, 0, 0}, {405.1376, 0, 0}, 1e-4},
        {"damped spring, two steps", Routine::Damped, {0, 0, 0}, {100, 0, 0}, {0, 0, 0}, LargeBox,
         0.1, 2, {56.2797, 0, 0}, {312.7968, 0, 0}, 1e-4},
        {"constant pull towards the floor", Routine::ConstantPull, {0, 10, 0}, {0, -1, 0},
         {0, 0, 0}, {{1800, 600, 1000}, {-1000, 0, -1000}}, 0.01, 1, {0, 9.75, 0}, {0, -25, 0},
         1e-6},
        {"bounce on the floor", Routine::Update, {0, 0.5, 0}, {0, 0.5, 0}, {10, -100, 0},
         {{1000, 600, 1000}, {-1000, 0, -1000}}, 0.01, 1, {0.09862, 0, 0}, {8.8761, 59.1740, 0},
         1e-4},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Body body = SteppedBody(c.routine, c.position, c.target, c.velocity, c.box, c.dt, c.steps);
        ExpectVector(body.GetPosition(), c.expectPosition.GetX(), c.expectPosition.GetY(),
                     c.expectPosition.GetZ(), c.tolerance);
        ExpectVector(ProbeVelocity(body), c.expectVelocity.GetX(), c.expectVelocity.GetY(),
                     c.expectVelocity.GetZ(), c.tolerance * 10);
        ExpectVector(body.GetTarget(), c.target.GetX(), c.target.GetY(), c.target.GetZ(), 0);
    }
}

// dt = 0 leaves only the bounce: no damping, no pull, no move. A body on a face still bounces,
// by a factor that differs between the spring routines and the constant pull; a flat Z range
// makes every step a Z bounce, so the whole velocity shrinks each frame; two axes bouncing in
// one step apply the whole-velocity factor twice.
TEST(Body, BounceCases)
{
    const BoundingBox cube = BoxFromMinMax(Vector3D(0, 0, -100), Vector3D(100, 100, 100));
    const BoundingBox flatZ = BoxFromMinMax(Vector3D(-1000, -1000, 0), Vector3D(1000, 1000, 0));
    struct Case {
        const char* name;
        Routine routine;
        BoundingBox box;
        Vector3D position, target, velocity;
        int steps;
        Vector3D expectVelocity;
    };
    const Case cases[] = {
        {"spring on the floor", Routine::Update, cube, {50, 0, 0}, {50, 50, 0}, {10, -20, 0}, 1,
         {10 * 0.9, 20 * 0.9 / 1.5, 0}},
        {"damped spring on the floor", Routine::Damped, cube, {50, 0, 0}, {50, 50, 0}, {10, -20, 0}, 1,
         {10 * 0.9, 20 * 0.9 / 1.5, 0}},
        {"constant pull on the floor", Routine::ConstantPull, cube, {50, 0, 0}, {50, 50, 0}, {10, -20, 0}, 1,
         {10 * 0.82, 20 * 0.82 / 1.5, 0}},
        {"flat Z range, two steps", Routine::Update, flatZ, {0, 0, 0}, {0, 0, 0}, {100, 0, 0}, 2,
         {100 * 0.9 * 0.9, 0, 0}},
        {"on the X and the Y floor", Routine::Update, cube, {0, 0, 0}, {0, 0, 0}, {-10, -20, 0}, 1,
         {10 * 0.9 / 1.5 * 0.9, 20 * 0.9 * 0.9 / 1.5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Body body = SteppedBody(c.routine, c.position, c.target, c.velocity, c.box, 0.0, c.steps);
        ExpectVector(body.GetPosition(), c.position.GetX(), c.position.GetY(), c.position.GetZ(), 0);
        ExpectVector(ProbeVelocity(body), c.expectVelocity.GetX(), c.expectVelocity.GetY(),
                     c.expectVelocity.GetZ(), 1e-4);
    }
}

// A target far outside the box holds the body on the face; a constant pull towards a point
// just under a floor brings a dropped body to rest on it.
TEST(Body, HeldOnTheFaceTowardsAFarTarget)
{
    const BoundingBox box = BoxFromMinMax(Vector3D(0, 0, -1000), Vector3D(800, 600, 1000));
    Body spring;
    spring.SetPosition(400, 300, 0);
    spring.SetTarget(5000, 300, 0);
    Body letter;
    letter.SetPosition(400, 300, 0);
    letter.SetTarget(400, -1, 0);
    for (int i = 0; i < 600; i++) {
        spring.Update(box, 1.0 / 60);
        letter.UpdateConstantPull(box, 1.0 / 60);
        EXPECT_LE(spring.GetPosition().GetX(), 800.0);
        EXPECT_GE(letter.GetPosition().GetY(), 0.0);
    }
    EXPECT_EQ(spring.GetPosition().GetX(), 800.0);
    EXPECT_EQ(letter.GetPosition().GetY(), 0.0);
    EXPECT_EQ(letter.GetPosition().GetX(), 400.0);
}

// A negative dt is accepted: damping above 1 makes the spring swing ever wider until the
// box faces stop it, and the box still clamps every position.
TEST(Body, NegativeDtSwingsUpToTheBox)
{
    const BoundingBox box = BoxFromMinMax(Vector3D(0, 0, -1000), Vector3D(800, 600, 1000));
    Body body;
    body.SetPosition(400, 300, 0);
    body.SetTarget(500, 300, 0);
    bool reachedFace = false;
    for (int i = 0; i < 200; i++) {
        body.Update(box, -0.1);
        const double x = body.GetPosition().GetX();
        ASSERT_GE(x, 0.0);
        ASSERT_LE(x, 800.0);
        reachedFace = reachedFace || x == 0.0 || x == 800.0;
    }
    EXPECT_TRUE(reachedFace);
}

}  // namespace
