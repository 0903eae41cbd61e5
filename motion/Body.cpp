// Vector3D and Body. The step routines follow one fixed order of operations (damp, pull,
// move, bounce X, Y, Z) because the bouncing choreography of every scene was tuned on exactly
// that order; reordering changes where letters and cars come to rest.
#include "motion/Body.h"

#include <cmath>

// Builds the vector (x, y, z).
Vector3D::Vector3D(double x, double y, double z) : X(x), Y(y), Z(z) {}

// Replaces all three components.
void Vector3D::Set(double x, double y, double z)
{
    X = x;
    Y = y;
    Z = z;
}

// this += other, component by component.
void Vector3D::Add(const Vector3D& other)
{
    X = X + other.X;
    Y = Y + other.Y;
    Z = Z + other.Z;
}

// this -= other, component by component.
void Vector3D::Subtract(const Vector3D& other)
{
    X = X - other.X;
    Y = Y - other.Y;
    Z = Z - other.Z;
}

// Multiplies every component by factor.
void Vector3D::Scale(double factor)
{
    X = X * factor;
    Y = Y * factor;
    Z = Z * factor;
}

// Scales to length 1; an exactly zero vector stays as it is (no tolerance on purpose: any
// non-zero length, however small, is normalised).
void Vector3D::Normalize()
{
    const double length = Length();
    if (length == 0.0)
        return;
    Scale(1.0 / length);
}

// Euclidean distance, formed on a scratch difference so neither operand changes.
double Vector3D::DistanceTo(const Vector3D& other) const
{
    Vector3D d(*this);
    d.Subtract(other);
    return std::sqrt(d.X * d.X + d.Y * d.Y + d.Z * d.Z);
}

// Euclidean length: the distance to the origin, computed the same way as DistanceTo.
double Vector3D::Length() const
{
    const Vector3D origin;
    return DistanceTo(origin);
}

// Exact component-wise equality (so -0 equals +0).
bool Vector3D::Equals(const Vector3D& other) const
{
    if (X != other.X)
        return false;
    if (Y != other.Y)
        return false;
    if (Z != other.Z)
        return false;
    return true;
}

// Sets the three components of Position.
void Body::SetPosition(double x, double y, double z)
{
    Position.Set(x, y, z);
}

// Sets the three components of Target.
void Body::SetTarget(double x, double y, double z)
{
    Target.Set(x, y, z);
}

// Sets the three components of Velocity.
void Body::SetVelocity(double x, double y, double z)
{
    Velocity.Set(x, y, z);
}

// The constants that tell the three step routines apart.
struct StepConstants {
    double DampingBase;    // share of the velocity kept per second
    bool NormalizePull;    // constant-strength pull instead of a spring
    double Gain;           // per second squared (per unit of distance for the spring)
    double BounceFactor;   // whole-velocity factor at every bounce
};

constexpr StepConstants UpdateConstants       = {0.25, false, 25.0, 0.9};
constexpr StepConstants UpdateDampedConstants = {0.001, false, 25.0, 0.9};
constexpr StepConstants ConstantPullConstants = {0.8, true, 2500.0, 0.82};

// Component a (0 = X, 1 = Y, 2 = Z) of a vector.
static double Component(const Vector3D& v, int a)
{
    return a == 0 ? v.GetX() : (a == 1 ? v.GetY() : v.GetZ());
}

// Sets component a (0 = X, 1 = Y, 2 = Z) of a vector.
static void SetComponent(Vector3D& v, int a, double value)
{
    if (a == 0)
        v.SetX(value);
    else if (a == 1)
        v.SetY(value);
    else
        v.SetZ(value);
}

// One step shared by the three routines: damp, pull, move, then bounce axis by axis.
static void StepBody(Vector3D& position, const Vector3D& target, Vector3D& velocity,
                     const BoundingBox& box, double dt, const StepConstants& k)
{
    velocity.Scale(std::pow(k.DampingBase, dt));

    Vector3D pull(target);
    pull.Subtract(position);
    if (k.NormalizePull)
        pull.Normalize();
    pull.Scale(k.Gain * dt);
    velocity.Add(pull);

    Vector3D move(velocity);
    move.Scale(dt);
    position.Add(move);

    // Each axis sees the velocity and position the previous axis left; the tests include the
    // faces themselves and ignore the direction of travel, so a body resting on a face keeps
    // bouncing (which doubles as friction along the face).
    for (int a = 0; a < 3; a++) {
        const double p = Component(position, a);
        const double lo = Component(box.Min, a);
        const double hi = Component(box.Max, a);
        if (!(p <= lo || p >= hi))
            continue;
        velocity.Scale(k.BounceFactor);
        SetComponent(velocity, a, -Component(velocity, a) / 1.5);
        if (p < lo)
            SetComponent(position, a, lo);
        else if (p > hi)
            SetComponent(position, a, hi);
    }
}

// One step of dt seconds: spring pull, light damping.
void Body::Update(const BoundingBox& box, double dt)
{
    StepBody(Position, Target, Velocity, box, dt, UpdateConstants);
}

// One step of dt seconds: spring pull, heavy damping.
void Body::UpdateDamped(const BoundingBox& box, double dt)
{
    StepBody(Position, Target, Velocity, box, dt, UpdateDampedConstants);
}

// One step of dt seconds: pull of constant strength towards the target.
void Body::UpdateConstantPull(const BoundingBox& box, double dt)
{
    StepBody(Position, Target, Velocity, box, dt, ConstantPullConstants);
}
