// The world's start values: the boxes' corners, the bodies' start vectors, the stars' home
// points and the car's recorded road.
#include "world/World.h"

#include "assets/Catalogue.h"

// Fills a World with its start state from constant tables. StartWorld turns corner rows into
// bounding boxes through BoxOf and start rows into bodies through StartBody, while the stars take
// their places from the table here. Boxes, bodies, star scales and the car's path player are
// assigned anew, so a second call does not build on the values of an earlier run.
const StarPlace StarPlaces[6] = {
    {250.0, 550.0, 28.0},
    {125.0, 575.0, 24.0},
    {40.0, 555.0, 20.0},
    {80.0, 520.0, 14.0},
    {175.0, 530.0, 10.0},
    {20.0, 570.0, 8.0},
};

namespace {

// A box corner or a body vector, in canvas units.
struct Point3 {
    double X, Y, Z;
};

// Box corners: Min, then Max.
struct BoxCorners {
    Point3 Min;
    Point3 Max;
};
constexpr BoxCorners ScreenBoxCorners = {{0, 0, -1000}, {800, 600, 1000}};
// The same height and depth as the screen box, but 1000 units wider on either side: X runs from
// -1000 to 1800 instead of 0 to 800.
constexpr BoxCorners WideBoxCorners   = {{-1000, 0, -1000}, {1800, 600, 1000}};
constexpr BoxCorners MoonBoxCorners   = {{0, 530, -1000}, {800, 1100, 1000}};
constexpr BoxCorners StarBoxCorners   = {{-10000, -10000, -10000}, {10000, 10000, 10000}};
constexpr BoxCorners CarBoxCorners    = {{-128, 0, -1}, {2528, 600, 1}};

// Start values of the bodies: position, target, velocity.
struct BodyStart {
    Point3 Position;
    Point3 Target;
    Point3 Velocity;
};
constexpr BodyStart SunStart         = {{0, 570, 0},   {0, 570, 0},    {0, 0, 0}};
constexpr BodyStart MoonStart        = {{450, 1000, 0}, {450, 1000, 0}, {0, 0, 0}};
// The target's Y of -1 lies one unit below the screen box's lower edge at 0, so the target itself
// is outside that box; LetterStart does the same.
constexpr BodyStart CreditStart      = {{564, 400, 0}, {564, -1, 0},   {-400, 200, 0}};
constexpr BodyStart MatchStart       = {{700, 400, 0}, {564, 364, 0},  {-100, 400, 0}};  // MatchBody
constexpr BodyStart LetterStart      = {{564, 400, 0}, {564, -1, 0},   {-500, 200, 0}};
constexpr BodyStart RightBubbleStart = {{608, 500, 0}, {608, 500, 0},  {0, 0, 0}};
constexpr BodyStart LeftBubbleStart  = {{748, 500, 0}, {748, 500, 0},  {0, 0, 0}};

// A box from its table row.
BoundingBox BoxOf(const BoxCorners& corners)
{
    return BoxFromMinMax(Vector3D(corners.Min.X, corners.Min.Y, corners.Min.Z),
                         Vector3D(corners.Max.X, corners.Max.Y, corners.Max.Z));
}

// A fresh body with the three start vectors.
void StartBody(Body& body, const BodyStart& start)
{
    // The reset must come first: assigned after the setters, it would wipe the three vectors.
    body = Body{};
    body.SetPosition(start.Position.X, start.Position.Y, start.Position.Z);
    body.SetTarget(start.Target.X, start.Target.Y, start.Target.Z);
    body.SetVelocity(start.Velocity.X, start.Velocity.Y, start.Velocity.Z);
}

}  // namespace

void StartWorld(World& world)
{
    world.ScreenBox = BoxOf(ScreenBoxCorners);
    world.WideBox = BoxOf(WideBoxCorners);
    world.MoonBox = BoxOf(MoonBoxCorners);
    world.StarBox = BoxOf(StarBoxCorners);
    world.CarBox = BoxOf(CarBoxCorners);

    StartBody(world.SunBody, SunStart);
    StartBody(world.MoonBody, MoonStart);
    for (int i = 0; i < 6; i++) {
        world.StarBodies[i] = Body{};
        world.StarScales[i] = StarScale{};
        // Position and target are the same point, so a star starts exactly at its home; its
        // velocity stays as Body{} leaves it.
        world.StarBodies[i].SetPosition(StarPlaces[i].HomeX, StarPlaces[i].HomeY, 0.0);
        world.StarBodies[i].SetTarget(StarPlaces[i].HomeX, StarPlaces[i].HomeY, 0.0);
    }

    world.CarBody = Body{};
    world.CarPath = PathPlayer{};
    // The step number counts from one and the table from zero, hence the - 1. Load follows the
    // assignment above, which would otherwise discard the loaded path.
    world.CarPath.Load(Catalogue[CataloguePathStep - 1].Name, true, nullptr);
    world.CarPathSteps = -1;

    // The count is written out here, so it must change together with the size of CreditBodies; the
    // letter loop below follows its array by itself.
    for (int i = 0; i < 13; i++)
        StartBody(world.CreditBodies[i], CreditStart);
    StartBody(world.MatchBody, MatchStart);
    for (Body& letter : world.LetterBodies)
        StartBody(letter, LetterStart);
    StartBody(world.RightBubbleBody, RightBubbleStart);
    StartBody(world.LeftBubbleBody, LeftBubbleStart);
}
