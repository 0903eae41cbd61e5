#pragma once
// Vector3D, the three-component vector that carries all motion state, and Body, the point
// body that chases a target inside a box: all eased, overshooting and bouncing movement of the
// presentation comes from these. Steps allocate nothing; scratch vectors live on the stack.

class Vector3D {
public:
    Vector3D() = default;
    Vector3D(double x, double y, double z);
    Vector3D(const Vector3D& other) = default;
    Vector3D& operator=(const Vector3D& other) = default;

    void Set(double x, double y, double z);
    void Add(const Vector3D& other);
    void Subtract(const Vector3D& other);
    void Scale(double factor);
    void Normalize();
    double DistanceTo(const Vector3D& other) const;
    double Length() const;
    bool Equals(const Vector3D& other) const;
    double GetX() const { return X; }
    double GetY() const { return Y; }
    double GetZ() const { return Z; }
    void SetX(double value) { X = value; }
    void SetY(double value) { Y = value; }
    void SetZ(double value) { Z = value; }

private:
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
};

// The box a body bounces inside.
struct BoundingBox {
    Vector3D Max;  // upper corner
    Vector3D Min;  // lower corner
};

// A box built by naming its corners: the members are declared Max first, so a braced list
// reads the other way round from how boxes are written everywhere else.
inline BoundingBox BoxFromMinMax(const Vector3D& min, const Vector3D& max)
{
    BoundingBox box;
    box.Min = min;
    box.Max = max;
    return box;
}

class Body {
public:
    const Vector3D& GetPosition() const { return Position; }
    const Vector3D& GetTarget() const { return Target; }
    void SetPosition(double x, double y, double z);
    void SetTarget(double x, double y, double z);
    void SetVelocity(double x, double y, double z);

    // One step of dt seconds: spring pull, light damping.
    void Update(const BoundingBox& box, double dt);
    // One step: spring pull, heavy damping.
    void UpdateDamped(const BoundingBox& box, double dt);
    // One step: pull of constant strength towards the target.
    void UpdateConstantPull(const BoundingBox& box, double dt);

private:
    Vector3D Position;  // canvas units
    Vector3D Target;    // canvas units
    Vector3D Velocity;  // canvas units per second
};
