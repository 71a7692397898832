/*
 * Maps resource paths to functions that each build a shape from simple geometry and paint it, so
 * filling the table draws nothing and a picture is made only when its function is called. Shapes
 * grow by joining, cutting, turning and scaling pieces, first in helpers for motifs such as the
 * rocket or the digits, then in the recipes themselves. Recipes registered through `add` are
 * painted on the common square; those that need another size call `Paint` themselves. Coordinates
 * are pixels with y pointing up, and angles are degrees counter-clockwise from +x.
 */
#include "Icons.h"

#include "Shape.h"

#include <string>
#include <vector>

namespace texgen {
namespace {

constexpr int kIcon = 128;  // icons are square, this many pixels a side
// Half of `kIcon` each way. The recipes spell out their coordinates for a 128 pixel square, so
// changing `kIcon` alone would leave the drawings off centre.
constexpr Point kMiddle{64, 64};
// Line width shared by the exit, revert, recover and turn arrows; other recipes pass their own.
constexpr double kStroke = 12;

Image Icon(const Shape& shape) {
    return Paint(kIcon, kIcon, shape);
}

// Serves both the new rocket button and the add stage button, so a change here shows in both.
Shape Plus() {
    return Union({Box(kMiddle, {9, 44}, 4), Box(kMiddle, {44, 9}, 4)});
}

// A rocket standing up, about 100 pixels tall, centred on `base` + 50 up.
Shape Rocket(Point base) {
    const double x = base.x;
    const double y = base.y;
    // The parts overlap so that no seam shows: the hull reaches y + 76 while the nose starts at y
    // + 74. The whole spans y + 6 (the nozzle) to y + 102 (the tip) and 33 pixels to each side of
    // x.
    Shape body = Union({
        Box({x, y + 46}, {15, 30}, 5),
        Polygon({{x - 15, y + 74}, {x + 15, y + 74}, {x, y + 102}}),
        Polygon({{x - 15, y + 44}, {x - 15, y + 20}, {x - 33, y + 8}, {x - 33, y + 28}}),
        Polygon({{x + 15, y + 44}, {x + 15, y + 20}, {x + 33, y + 8}, {x + 33, y + 28}}),
        Box({x, y + 12}, {9, 6}, 2),
    });
    // The porthole is cut from the finished union, so no other part can fill it again.
    return Minus(body, Circle({x, y + 56}, 7));
}

Shape Gear() {
    std::vector<Shape> teeth{Circle(kMiddle, 36)};
    // The tooth is placed at the top and turned about the middle in eight steps of 45 degrees. It
    // spans 22 to 50 pixels from the middle: the inner 14 sink into the disc of radius 36, the
    // outer 14 stick out, and the inner end stays clear of the hole of radius 15.
    for (int i = 0; i < 8; ++i) teeth.push_back(Rotated(Box({64, 100}, {10, 14}, 3), kMiddle, i * 45.0));
    return Minus(Union(std::move(teeth)), Circle(kMiddle, 15));
}

// A star outline that starts with a spike straight up and alternates outer and inner points every
// 180 / `spikes` degrees. With 9 spikes that is 18 points, 20 degrees apart, so the spikes stand
// 40 degrees apart.
Shape Burst(Point centre, double outer, double inner, int spikes) {
    std::vector<Point> points;
    for (int i = 0; i < spikes * 2; ++i)
        points.push_back(OnCircle(centre, i % 2 == 0 ? outer : inner, 90.0 + 180.0 * i / spikes));
    return Polygon(std::move(points));
}

// An arrow head at the counter-clockwise end of an arc, pointing on along it.
Shape ArcArrowHead(Point centre, double radius, double degrees, double size) {
    const Point end = OnCircle(centre, radius, degrees);
    // The counter-clockwise tangent, a quarter turn ahead of the radius. Taken round the origin
    // with radius 1 it is a plain direction, free of the arc's centre.
    const Point along = OnCircle({0, 0}, 1, degrees + 90);
    // The head is pushed 0.6 of its size past the arc's end so that it covers the end of the
    // stroke: with size 30 that is 18 pixels. Arcs that use it need a gap at least that long.
    return ArrowHead({end.x + along.x * size * 0.6, end.y + along.y * size * 0.6}, along, size);
}

// The default height is the one the landing, altitude, crash and flag icons are laid out for.
Shape Ground(double y = 14) {
    return Segment({14, y}, {114, y}, 7);
}

// A seven-segment digit `height` tall with its lower-left corner at `corner`.
Shape Digit(int digit, Point corner, double width, double height, double stroke) {
    // Segments a (top), b (upper right), c (lower right), d (bottom), e (lower left), f (upper left), g.
    static const char* const kLit[] = {"abcdef", "bc",     "abdeg", "abcdg",   "bcfg",
                                       "acdfg",  "acdefg", "abc",   "abcdefg", "abcdfg"};
    // Left, right, bottom, top and the middle height where the upper and lower segments meet.
    const double l = corner.x, r = corner.x + width, b = corner.y, t = corner.y + height,
                 m = corner.y + height / 2;
    std::vector<Shape> lit;
    // `digit` indexes the table directly, so it must be 0 to 9. The letters are walked up to the
    // terminating zero; 1 lights only "bc" and so sits at the right edge of its cell.
    for (const char* s = kLit[digit]; *s; ++s) {
        switch (*s) {
            case 'a':
                lit.push_back(Segment({l, t}, {r, t}, stroke));
                break;
            case 'b':
                lit.push_back(Segment({r, t}, {r, m}, stroke));
                break;
            case 'c':
                lit.push_back(Segment({r, m}, {r, b}, stroke));
                break;
            case 'd':
                lit.push_back(Segment({l, b}, {r, b}, stroke));
                break;
            case 'e':
                lit.push_back(Segment({l, m}, {l, b}, stroke));
                break;
            case 'f':
                lit.push_back(Segment({l, t}, {l, m}, stroke));
                break;
            case 'g':
                lit.push_back(Segment({l, m}, {r, m}, stroke));
                break;
        }
    }
    return Union(std::move(lit));
}

// A height to reach: the number above the ground with an arrow pointing up over it.
Shape Altitude(const std::string& number) {
    constexpr double kWidth = 20, kHeight = 40, kGap = 16, kDigitStroke = 7;
    // Digits are 20 wide with 16 between them, and the row is centred on x 64. "10" takes 56
    // pixels and starts at 36; "100" takes 92 and starts at 18. Four digits would need the full
    // 128, so three is the practical limit, and the text must hold decimal digits only.
    const double total = number.size() * kWidth + (number.size() - 1) * kGap;
    std::vector<Shape> parts{Ground(), ArrowHead({64, 118}, {0, 1}, 28), Segment({64, 94}, {64, 84}, 9)};
    for (size_t i = 0; i < number.size(); ++i)
        parts.push_back(Digit(number[i] - '0', {64 - total / 2 + i * (kWidth + kGap), 28}, kWidth, kHeight,
                              kDigitStroke));
    return Union(std::move(parts));
}

// A lander on its legs, standing on the ground line.
Shape Lander(Point centre) {
    // The feet lie 40 below the centre, so a lander at y 62 has them at 22, just above the ground
    // line at 14.
    const double x = centre.x, y = centre.y;
    return Union({
        Box({x, y}, {22, 15}, 4),
        Circle({x, y + 17}, 13),
        Segment({x - 16, y - 10}, {x - 30, y - 40}, 7),
        Segment({x + 16, y - 10}, {x + 30, y - 40}, 7),
        Segment({x - 38, y - 40}, {x - 22, y - 40}, 7),
        Segment({x + 22, y - 40}, {x + 38, y - 40}, 7),
    });
}

}  // namespace

std::map<std::string, std::function<Image()>> IconRecipes() {
    std::map<std::string, std::function<Image()>> recipes;
    // Holds `recipes` by reference, which is fine because `add` is used only while this function
    // runs. A name given twice replaces the earlier recipe.
    auto add = [&recipes](const std::string& name, std::function<Shape()> shape) {
        // The shape function is moved into the stored one, which therefore refers to nothing local
        // and keeps working after the table is returned.
        recipes[name] = [shape = std::move(shape)] { return Icon(shape()); };
    };

    // Interface pieces.
    add("Icons/UI/Close", [] {
        return Union({Segment({32, 32}, {96, 96}, 16), Segment({32, 96}, {96, 32}, 16)});
    });
    // The radius is half the picture, so the disc touches all four edges.
    add("Icons/UI/Circle", [] { return Circle(kMiddle, 64); });
    // The popup's pointer fills its picture, so it meets the panel without a gap.
    recipes["Icons/UI/Arrow"] = [] { return Paint(64, 32, Polygon({{0, 0}, {64, 0}, {32, 32}})); };
    // For nine-slicing: a 16 pixel border keeps the corners whole.
    recipes["Icons/UI/Rounded"] = [] { return Paint(64, 64, Box({32, 32}, {32, 32}, 16)); };
    // The tech tree's mark on items that cannot be bought yet.
    add("Icons/UI/Lock", [] {
        // The shackle's arc ends at x 40 and 88, y 72, level with the top of the body; the two
        // short segments carry it 12 pixels down into the body so the parts join.
        return Union({Minus(Box({64, 42}, {40, 30}, 8), Circle({64, 46}, 8)), Arc({64, 72}, 24, 12, 0, 180),
                      Segment({40, 72}, {40, 60}, 12), Segment({88, 72}, {88, 60}, 12)});
    });

    // Buttons.
    add("Icons/Buttons/newRocket", Plus);
    add("Icons/Buttons/save", [] {
        // The disk ends at 110, and the triangle cut from its corner reaches 111 so that no sliver
        // of the old edge remains.
        Shape disk = Minus(Box(kMiddle, {46, 46}, 8), Polygon({{88, 111}, {111, 111}, {111, 88}}));
        return Minus(Minus(disk, Box({58, 94}, {24, 13}, 3)), Box({64, 40}, {30, 19}, 4));
    });
    add("Icons/Buttons/load", [] { return Union({Box({64, 56}, {48, 34}, 7), Box({38, 90}, {22, 9}, 5)}); });
    add("Icons/Buttons/exit", [] {
        Shape door = Minus(Box({48, 64}, {30, 46}, 5), Box({48, 64}, {19, 35}, 2));
        // The door post is cut before the arrow is added; cutting afterwards would also take a
        // piece out of the shaft, which crosses x 68 to 84.
        return Union({Minus(door, Box({76, 64}, {8, 16})), Segment({58, 64}, {100, 64}, kStroke),
                      ArrowHead({120, 64}, {1, 0}, 34)});
    });
    // The tip reaches further right than the flat side does left, which puts the triangle's centre
    // of mass at x 62, close to the middle.
    add("Icons/Buttons/resume", [] { return Polygon({{40, 24}, {40, 104}, {106, 64}}); });
    add("Icons/Buttons/exit_Resume", [] {
        return Union({Segment({48, 64}, {106, 64}, 14), ArrowHead({18, 64}, {-1, 0}, 44)});
    });
    add("Icons/Buttons/settings", Gear);
    add("Icons/Buttons/moveRocket", [] {
        return Union({Segment({32, 64}, {96, 64}, 10), Segment({64, 32}, {64, 96}, 10),
                      ArrowHead({10, 64}, {-1, 0}, 28), ArrowHead({118, 64}, {1, 0}, 28),
                      ArrowHead({64, 10}, {0, -1}, 28), ArrowHead({64, 118}, {0, 1}, 28)});
    });
    add("Icons/Buttons/clear", [] {
        Shape can = Polygon({{34, 90}, {94, 90}, {87, 14}, {41, 14}});
        can = Minus(Minus(Minus(can, Box({50, 52}, {3.5, 26}, 3)), Box({64, 52}, {3.5, 26}, 3)),
                    Box({78, 52}, {3.5, 26}, 3));
        // The lid starts at y 95, leaving a 5 pixel gap above the can. It also covers the lower
        // part of the handle's hole, so only y 105 to 109 stays open.
        return Union(
            {can, Box({64, 100}, {42, 5}, 2), Minus(Box({64, 108}, {14, 7}, 4), Box({64, 106}, {7, 3}))});
    });
    add("Icons/Buttons/videoTutorials", [] {
        return Minus(Box(kMiddle, {52, 38}, 10), Polygon({{52, 42}, {52, 86}, {86, 64}}));
    });
    // With the base at 10 the rocket spans y 16 to 112, centred on 64.
    add("Icons/Buttons/exampleRockets", [] { return Rocket({64, 10}); });
    add("Icons/Buttons/shareRocket", [] {
        return Union({Circle({92, 100}, 15), Circle({36, 64}, 15), Circle({92, 28}, 15),
                      Segment({36, 64}, {92, 100}, 9), Segment({36, 64}, {92, 28}, 9)});
    });
    add("Icons/Buttons/cheats", [] {
        return Polygon({{76, 122}, {34, 58}, {62, 58}, {50, 6}, {94, 72}, {66, 72}, {86, 122}});
    });
    add("Icons/Buttons/revert", [] {
        // The arc covers 250 degrees, and the 110 left open give the arrow head room.
        return Union({Arc(kMiddle, 38, kStroke, 50, 300), ArcArrowHead(kMiddle, 38, 300, 30)});
    });
    add("Icons/Buttons/recover", [] {
        return Union({Segment({64, 114}, {64, 60}, kStroke), ArrowHead({64, 34}, {0, -1}, 36),
                      Polyline({{22, 50}, {22, 16}, {106, 16}, {106, 50}}, 10)});
    });
    // The build selection menu: flips, paste and the selection's statistics.
    const auto flip = [] {
        return Union({Box(kMiddle, {4, 52}, 2), Polygon({{52, 30}, {52, 98}, {12, 64}}),
                      Polygon({{76, 30}, {76, 98}, {116, 64}})});
    };
    add("Icons/Buttons/flipHorizontal", flip);
    // `flip` is captured by value because the recipe runs after this function has returned. The
    // quarter turn lays the bar flat with a triangle above and below.
    add("Icons/Buttons/flipVertical", [flip] { return Rotated(flip(), kMiddle, 90.0); });
    add("Icons/Buttons/paste", [] {
        const Shape board = Minus(Box({64, 58}, {38, 48}, 8), Box({64, 54}, {26, 36}, 3));
        return Union({board, Box({64, 106}, {18, 10}, 4)});
    });
    add("Icons/Buttons/partInfo", [] {
        return Union({Minus(Circle(kMiddle, 58), Circle(kMiddle, 47)), Box({64, 54}, {7, 24}, 3),
                      Circle({64, 90}, 8)});
    });
    add("Icons/Buttons/destroy", [] { return Burst(kMiddle, 58, 26, 9); });
    add("Icons/Buttons/collectRock", [] {
        return Union({Polygon({{20, 46}, {34, 86}, {66, 100}, {96, 88}, {104, 54}, {82, 30}, {42, 26}}),
                      Polygon({{86, 12}, {98, 22}, {112, 16}, {108, 6}, {92, 4}}), Circle({28, 14}, 7)});
    });
    add("Icons/Buttons/removeFlag", [] {
        return Union({Segment({32, 14}, {32, 114}, 9), Polygon({{36, 114}, {100, 98}, {36, 78}}),
                      Segment({70, 20}, {104, 54}, 10), Segment({70, 54}, {104, 20}, 10)});
    });

    // Challenges.
    add("Icons/Challenges/firstFlight", [] {
        // At full size the nose would reach y 124. Shrinking to 0.9 about the base brings the
        // rocket to about 27 to 114, so the flame, as wide as the shrunken nozzle, fits
        // underneath.
        return Union({Scaled(Rocket({64, 22}), {64, 22}, 0.9), Polygon({{56, 29}, {72, 29}, {64, 4}})});
    });
    add("Icons/Challenges/icon_10Km", [] { return Altitude("10"); });
    add("Icons/Challenges/icon_30Km", [] { return Altitude("30"); });
    add("Icons/Challenges/icon_50Km", [] { return Altitude("50"); });
    add("Icons/Challenges/icon_100Km", [] { return Altitude("100"); });
    add("Icons/Challenges/icon_Downrange", [] {
        std::vector<Point> path;
        // Samples a parabola in 24 steps, from (18, 30) to (102, 30) with its top at 49.5 halfway.
        for (int i = 0; i <= 24; ++i) {
            const double t = i / 24.0;
            path.push_back({18 + 84 * t, 30 + 260 * t * (1 - t) * 0.3});
        }
        // The head points along the curve's slope at its end: x grows by 84 and y by 260 * 0.3 *
        // (1 - 2t), which is -78 at t = 1. Change the curve and this direction has to follow.
        return Union({Ground(18), Polyline(path, 8), ArrowHead({111, 22}, {84, -78}, 24)});
    });
    add("Icons/Challenges/icon_Reach_Orbit", [] {
        const Point craft = OnCircle(kMiddle, 48, 40);
        // The ring is cut with radius 14 around a craft of radius 9, which leaves a 5 pixel gap so
        // the craft stands out from its orbit.
        return Union(
            {Circle(kMiddle, 26), Minus(Arc(kMiddle, 48, 6, 0, 360), Circle(craft, 14)), Circle(craft, 9)});
    });
    add("Icons/Challenges/icon_Orbit_High", [] {
        const Point craft = OnCircle(kMiddle, 56, 90);
        return Union(
            {Circle(kMiddle, 14), Minus(Arc(kMiddle, 56, 5, 0, 360), Circle(craft, 14)), Circle(craft, 9)});
    });
    add("Icons/Challenges/icon_Capture", [] {
        const Point centre{76, 54};
        // At 150 degrees the counter-clockwise direction is 240 degrees, which is the way from
        // (+26, +45) back to this point. The arc then ends at 390, not 30, so that it sweeps 240
        // degrees onwards round the bottom.
        const Point entry = OnCircle(centre, 36, 150);
        // Arrives along the orbit's direction at the point where it joins it.
        return Union({Circle(centre, 18), Arc(centre, 36, 7, 150, 390), ArcArrowHead(centre, 36, 390, 22),
                      Segment({entry.x + 26, entry.y + 45}, entry, 7)});
    });
    add("Icons/Challenges/icon_Crash", [] {
        // One of the eight spikes points straight down to y 12, so the burst meets the ground
        // line.
        return Union({Ground(), Burst({64, 56}, 44, 20, 8), Circle({18, 40}, 6), Circle({110, 44}, 5)});
    });
    add("Icons/Challenges/icon_UnmannedLanding", [] { return Union({Ground(), Lander({64, 62})}); });
    add("Icons/Challenges/icon_MannedLanding", [] {
        // Scaling about a point on the ground line keeps the lander standing on it, with the feet
        // near y 21. Its right foot then ends near x 82 instead of 88, clear of the astronaut's
        // arms, which start at 94.
        return Union({Ground(), Scaled(Lander({50, 62}), {50, 14}, 0.85), Circle({104, 62}, 8),
                      Segment({104, 50}, {104, 34}, 8), Segment({104, 34}, {96, 16}, 7),
                      Segment({104, 34}, {112, 16}, 7), Segment({94, 46}, {114, 46}, 6)});
    });
    // Stage rows: fire a stage, copy it, take it away, add a new one.
    add("Icons/Staging/Stage_Use", [] {
        return Union(
            {ArrowHead({64, 112}, {0, 1}, 44), Box({64, 58}, {13, 26}, 4), Box({64, 18}, {30, 7}, 3)});
    });
    add("Icons/Staging/Stage_Duplicate", [] {
        const Shape back = Minus(Box({52, 76}, {30, 30}, 8), Box({52, 76}, {19, 19}, 3));
        const Shape front = Minus(Box({78, 50}, {30, 30}, 8), Box({78, 50}, {19, 19}, 3));
        // The back frame is cut with a solid square one pixel larger than the front one. That
        // leaves a thin gap between the two and keeps the back frame from showing through the
        // front one's opening.
        return Union({Minus(back, Box({78, 50}, {31, 31}, 8)), front});
    });
    // The same bar as the horizontal one in `Plus`, so the add and remove buttons match.
    add("Icons/Staging/Stage_Remove", [] { return Box(kMiddle, {44, 9}, 4); });
    add("Icons/Staging/Stage_Add", Plus);
    add("Icons/Challenges/icon_Tour", [] {
        return Union({Polyline({{28, 34}, {64, 88}, {102, 42}}, 5), Circle({28, 34}, 15),
                      Circle({64, 88}, 20), Circle({102, 42}, 12)});
    });
    // The flight HUD: turning, translating with RCS, the flag, the turn indicator's rocket and marker.
    add("Icons/HUD/TurnLeft", [] {
        return Union({Arc(kMiddle, 40, kStroke, -30, 150), ArcArrowHead(kMiddle, 40, 150, 34)});
    });
    add("Icons/HUD/TurnRight", [] {
        // TurnLeft mirrored: the head sits on the arc's clockwise end and points on clockwise.
        const Point end = OnCircle(kMiddle, 40, 30);
        // `ArcArrowHead` turns only counter-clockwise, so the clockwise tangent is worked out
        // here.
        const Point along = OnCircle({0, 0}, 1, 30 - 90);
        // Mirroring turns an angle a into 180 - a, so the arc from -30 to 150 becomes 30 to 210.
        // The size 34 and factor 0.6 must stay equal to those behind TurnLeft, or the pair stops
        // matching.
        return Union({Arc(kMiddle, 40, kStroke, 30, 210),
                      ArrowHead({end.x + along.x * 34 * 0.6, end.y + along.y * 34 * 0.6}, along, 34)});
    });
    add("Icons/HUD/Translate", [] {
        return Union({ArrowHead({64, 112}, {0, 1}, 60), Box({64, 46}, {14, 30}, 4)});
    });
    add("Icons/HUD/RCS", [] {
        std::vector<Shape> jets{Circle(kMiddle, 18)};
        for (int i = 0; i < 4; ++i)
            jets.push_back(Rotated(ArrowHead({64, 118}, {0, 1}, 30), kMiddle, i * 90.0));
        return Union(std::move(jets));
    });
    add("Icons/HUD/PlantFlag", [] {
        return Union({Ground(), Segment({40, 14}, {40, 116}, 9), Polygon({{44, 116}, {108, 98}, {44, 78}})});
    });
    // The craft is about 47.6 pixels from the middle, between the ring's radii of 43 and 52.
    add("Icons/HUD/Map", [] {
        // A planet with an orbit round it and a craft on the orbit.
        return Union(
            {Minus(Circle(kMiddle, 52), Circle(kMiddle, 43)), Circle(kMiddle, 20), Circle({101, 94}, 13)});
    });
    recipes["Icons/HUD/RocketSilhouette"] = [] {
        // Tall and narrow, so it reads as a rocket when turned: 48 x 128 pixels.
        return Paint(48, 128,
                     Union({
                         Box({24, 62}, {11, 38}, 4),
                         Polygon({{13, 98}, {35, 98}, {24, 126}}),
                         Polygon({{13, 40}, {13, 14}, {1, 2}, {1, 26}}),
                         Polygon({{35, 40}, {35, 14}, {47, 2}, {47, 26}}),
                         Box({24, 10}, {7, 8}, 2),
                     }));
    };
    // Both the back and the front edge bend by the same 20 pixels, which keeps the arms 16 pixels
    // wide along x.
    recipes["Icons/HUD/TransferDash"] = [] {
        // A chevron pointing along +x, one of those that run along a resource transfer line: 48 x 48 pixels.
        return Paint(48, 48, Polygon({{6, 4}, {22, 4}, {42, 24}, {22, 44}, {6, 44}, {26, 24}}));
    };
    // The line covers only y 74 to 126; the part below stays empty.
    recipes["Icons/HUD/TargetMarker"] = [] {
        // A thin line from the indicator's centre outwards, with a tick at its end: 16 x 128 pixels.
        return Paint(16, 128, Union({Box({8, 100}, {3, 26}, 2), Polygon({{0, 126}, {16, 126}, {8, 110}})}));
    };
    // The map's icons of craft, astronauts and flags: upright, turned by the map to the object's heading.
    add("Icons/Map/Map_Rocket", [] { return Rocket({64, 12}); });
    add("Icons/Map/Map_Astronaut", [] {
        // The visor sits 6 pixels right of the helmet's middle, so the figure looks to the right.
        const Shape helmet = Minus(Circle({64, 86}, 26), Box({70, 88}, {15, 9}, 6));
        return Union(
            {helmet, Box({64, 38}, {24, 26}, 9), Box({34, 42}, {7, 18}, 4), Box({94, 42}, {7, 18}, 4)});
    });
    add("Icons/Map/Map_Flag", [] {
        return Union({Segment({42, 12}, {42, 116}, 9), Polygon({{46, 116}, {108, 96}, {46, 76}})});
    });
    return recipes;
}

}  // namespace texgen
