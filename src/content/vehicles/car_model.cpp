/*
 * Generates a car's meshes and attachment points from its row in the car table. BuildCarModel sets
 * the colours and then picks one of three builders. Road cars and the truck's cab start from a
 * table of proportions, from which BodyLoft cuts cross-sections along the length and joins them,
 * and AddFittings adds lamps and trim; the motorcycle is put together in fixed metres. The
 * builders fill one shared CarModel and add the body before the pieces that hang on it. Nothing is
 * random: the same row gives the same shape each time.
 */
#include "content/vehicles/car_model.h"

#include <algorithm>
#include <array>

#include "content/vehicles/car_parts.h"

namespace skarveld {

namespace {

/// The proportions of a body, in metres and in fractions of its length from the tail (0) to the
/// nose (1).
struct Shape {
    // BaseShape fills these by position, so the order of the fields is part of its tables.
    // Lengths, heights over the ground and the wheel radius are in metres; the stations along the
    // body and the two axles are fractions of the length.
    float length, width;
    float clearance, belt;
    float nose, hood, roof, deck, tail;
    float cBase, roofRear, roofFront, aBase;  ///< where the rear glass, roof and windscreen begin
    float roofWidth;                          ///< share of the half width left at the roof
    float wheelRadius, frontAxle, rearAxle;
    float crown = 0.03f;         ///< how much the top bulges at the centre line
    bool open = false;           ///< no roof: a cockpit behind a windscreen
    bool bed = false;            ///< an open load bed behind the cab
    bool cladding = false;       ///< black plastic along the sills
    float sideGlassFrom = 0.0f;  ///< side windows only ahead of this fraction (panel vans)
    bool twoDoor = false;
};

// The ten road silhouettes and the mission bodies.
Shape BaseShape(Silhouette s) {
    // Rows that stop early leave the remaining fields at their defaults, so a saloon gets a crown
    // of 0.03 and a closed roof.
    switch (s) {
        case Silhouette::Hatchback:
            return {3.9f,  1.76f, 0.20f, 0.88f, 0.68f, 0.88f, 1.47f, 1.02f, 0.94f,
                    0.07f, 0.13f, 0.60f, 0.74f, 0.80f, 0.31f, 0.84f, 0.15f};
        case Silhouette::Saloon:
        case Silhouette::Police:
            return {4.65f, 1.82f, 0.18f, 0.90f, 0.66f, 0.88f, 1.44f, 1.00f, 0.94f,
                    0.19f, 0.32f, 0.62f, 0.74f, 0.80f, 0.32f, 0.83f, 0.17f};
        case Silhouette::Coupe:
            return {4.40f, 1.84f, 0.16f, 0.84f, 0.60f, 0.82f, 1.32f, 0.95f, 0.90f, 0.15f, 0.36f, 0.58f,
                    0.72f, 0.76f, 0.33f, 0.83f, 0.17f, 0.04f, false, false, false, 0.0f,  true};
        case Silhouette::Muscle:
        case Silhouette::PoliceMuscle:
            return {4.85f, 1.90f, 0.17f, 0.88f, 0.76f, 0.95f, 1.34f, 0.99f, 0.97f, 0.17f, 0.32f, 0.54f,
                    0.65f, 0.80f, 0.35f, 0.84f, 0.16f, 0.03f, false, false, false, 0.0f,  true};
        case Silhouette::Suv:
        case Silhouette::PoliceSuv:
            return {4.70f, 1.96f, 0.30f, 1.12f, 0.94f, 1.13f, 1.84f, 1.24f, 1.18f, 0.05f, 0.09f,
                    0.62f, 0.75f, 0.84f, 0.38f, 0.83f, 0.17f, 0.02f, false, false, true};
        case Silhouette::Pickup:
            return {5.25f, 1.96f, 0.32f, 1.12f, 0.96f, 1.16f, 1.86f, 1.12f, 1.12f, 0.42f, 0.44f,
                    0.65f, 0.75f, 0.84f, 0.39f, 0.83f, 0.16f, 0.02f, false, true,  true};
        case Silhouette::Van:
            return {4.95f, 1.96f, 0.22f, 1.05f, 0.86f, 1.06f, 2.05f, 1.98f, 1.94f, 0.02f, 0.04f,
                    0.78f, 0.86f, 0.88f, 0.34f, 0.85f, 0.15f, 0.02f, false, false, false, 0.62f};
        case Silhouette::Roadster:
            return {4.10f, 1.78f, 0.15f, 0.80f, 0.58f, 0.78f, 1.12f, 0.86f, 0.82f, 0.26f, 0.32f, 0.60f,
                    0.66f, 0.86f, 0.31f, 0.83f, 0.16f, 0.03f, true,  false, false, 0.0f,  true};
        case Silhouette::Tuner:
            return {4.45f, 1.80f, 0.12f, 0.84f, 0.55f, 0.80f, 1.32f, 0.98f, 0.96f, 0.18f, 0.33f, 0.60f,
                    0.72f, 0.78f, 0.32f, 0.83f, 0.16f, 0.03f, false, false, false, 0.0f,  true};
        case Silhouette::Supercar:
            return {4.50f, 1.98f, 0.12f, 0.78f, 0.48f, 0.70f, 1.15f, 0.96f, 0.92f, 0.30f, 0.42f, 0.58f,
                    0.70f, 0.70f, 0.34f, 0.84f, 0.16f, 0.04f, false, false, false, 0.0f,  true};
        case Silhouette::Limousine:
            return {6.90f, 1.86f, 0.18f, 0.92f, 0.68f, 0.90f, 1.48f, 1.02f, 0.96f,
                    0.13f, 0.21f, 0.71f, 0.80f, 0.82f, 0.33f, 0.88f, 0.11f};
        case Silhouette::Truck:
            // Only the cab is described here. Its rear axle of 0 still cuts half an arch into the
            // cab's tail, while BuildTruck sets the rear wheels itself.
            return {2.70f, 2.44f, 0.55f, 1.65f, 1.25f, 1.60f, 3.10f, 3.02f, 3.00f, 0.03f, 0.05f,
                    0.80f, 0.90f, 0.90f, 0.52f, 0.72f, 0.0f,  0.02f, false, false, true,  0.4f};
        case Silhouette::Motorcycle: break;
    }
    return BaseShape(Silhouette::Hatchback);
}

// A small spread of proportions per car, so cars of one silhouette differ.
float Vary(int code, int salt, float spread) {
    // Hashes the code with a salt per property, so a car keeps its shape between runs and its
    // properties vary apart from each other. The remainder 0 to 999 maps to -spread to +spread:
    // with a spread of 0.05, 0 gives -0.05 and 999 gives 0.05. Changing a salt or a constant
    // reshapes the cars.
    unsigned h = static_cast<unsigned>(code) * 2654435761u + static_cast<unsigned>(salt) * 40503u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return (static_cast<float>(h % 1000u) / 999.0f * 2.0f - 1.0f) * spread;
}

Shape ShapeOf(const CatalogueCar& car) {
    Shape s = BaseShape(car.silhouette);
    // These two keep their table proportions; the truck's chassis, for one, is laid out in fixed
    // metres that suit a single cab.
    if (car.silhouette == Silhouette::Truck || car.silhouette == Silhouette::Limousine) return s;
    const float stretch = 1.0f + Vary(car.code, 1, 0.05f);
    const float lift = 1.0f + Vary(car.code, 2, 0.04f);
    s.length *= stretch;
    s.width *= 1.0f + Vary(car.code, 3, 0.025f);
    // Only the part above the belt is scaled, so the windows grow and the sides stay: a saloon
    // with a lift of 1.04 goes from 1.44 to about 1.46 m.
    s.roof = s.belt + (s.roof - s.belt) * lift;
    s.hood += Vary(car.code, 4, 0.03f);
    s.nose += Vary(car.code, 5, 0.03f);
    s.roofFront += Vary(car.code, 6, 0.03f);
    // The profile keys have to rise along the length. A roadster with its roof front moved to 0.63
    // and its windscreen base to 0.64 gets 0.69 instead, which leaves room for the glass.
    s.aBase = std::max(s.aBase + Vary(car.code, 7, 0.02f), s.roofFront + 0.06f);
    s.wheelRadius *= 1.0f + Vary(car.code, 8, 0.04f);
    return s;
}

/// What a livery stripe looks like on one car: a centre band over the top, a band along the sides.
struct Stripe {
    float centreHalfWidth = 0.0f;  // m, 0 for none
    bool side = false;
    bool doors = false;  ///< the whole door panel in the livery colour (police)
};

// The position in this list picks the colour in LiveryColour, so both lists have to keep the same
// length and order.
constexpr std::array<int, 13> kLiveryCars = {22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 39, 45};

Stripe StripeOf(int code, Silhouette silhouette) {
    Stripe stripe;
    if (silhouette == Silhouette::Police || silhouette == Silhouette::PoliceSuv ||
        silhouette == Silhouette::PoliceMuscle) {
        stripe.doors = true;
        return stripe;
    }
    if (!WearsLivery(code)) return stripe;
    // The code picks the pattern: 24 gets a wide centre band, 25 side bands, 26 a narrow centre
    // band and 27 both kinds.
    switch (code % 4) {
        case 0: stripe.centreHalfWidth = 0.28f; break;
        case 1: stripe.side = true; break;
        case 2: stripe.centreHalfWidth = 0.12f; break;
        default:
            stripe.centreHalfWidth = 0.20f;
            stripe.side = true;
            break;
    }
    return stripe;
}

Color LiveryColour(int code) {
    // Each livery car has its own colour: a hue walk that skips the reds of the default paint.
    const auto at = std::find(kLiveryCars.begin(), kLiveryCars.end(), code);
    // A code off the list gets the first colour; StripeOf gives such a car no stripe to show it
    // on, and police cars get their livery colour in BuildCarModel.
    const int index = at == kLiveryCars.end() ? 0 : static_cast<int>(at - kLiveryCars.begin());
    static constexpr Color kColours[13] = {
        Color::Bytes(245, 245, 240), Color::Bytes(20, 20, 24),   Color::Bytes(255, 200, 30), Color::Bytes(30, 220, 235),
        Color::Bytes(250, 120, 20),  Color::Bytes(40, 90, 240),  Color::Bytes(120, 235, 60), Color::Bytes(200, 60, 240),
        Color::Bytes(255, 255, 255), Color::Bytes(255, 90, 180), Color::Bytes(235, 190, 90), Color::Bytes(0, 240, 170),
        Color::Bytes(170, 175, 190),
    };
    return kColours[index];
}

Color PaintOf(const CatalogueCar& car) {
    switch (car.silhouette) {
        case Silhouette::Police:
        case Silhouette::PoliceSuv:
        case Silhouette::PoliceMuscle: return Color::Bytes(18, 24, 48);
        case Silhouette::Limousine: return Color::Bytes(14, 14, 18);
        case Silhouette::Truck: return Color::Bytes(200, 36, 40);
        case Silhouette::Motorcycle: return Color::Bytes(250, 130, 20);
        default: return CarPalette::Colour(car.code % CarPalette::kSize);
    }
}

float Interpolate(const std::vector<std::pair<float, float>>& keys, float f) {
    // Keys must be non-empty and rise in their first value. Outside them the end values hold;
    // between two of them the result runs linearly, so keys (0, 0.8) and (0.19, 0.88) give 0.84 at
    // 0.095. The minimum divisor covers two keys at almost the same place.
    if (f <= keys.front().first) return keys.front().second;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (f <= keys[i].first) {
            const float t = (f - keys[i - 1].first) / std::max(1e-5f, keys[i].first - keys[i - 1].first);
            return keys[i - 1].second + (keys[i].second - keys[i - 1].second) * t;
        }
    }
    return keys.back().second;
}

/// The lofted body: cross-sections along the length, joined by flat quads.
class BodyLoft {
public:
    BodyLoft(const Shape& shape, const Stripe& stripe) : s_(shape), stripe_(stripe) {}

    void Build(MeshBuilder& mesh) {
        // One ring is cut at each station from tail to nose, and neighbouring rings are joined by
        // 13 quads, the last of which closes the loop.
        const std::vector<float> stations = Stations();
        std::vector<std::array<Vector3, 13>> rings;
        rings.reserve(stations.size());
        for (float f : stations) rings.push_back(Ring(f));
        for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
            // A slice takes its surfaces from its middle, so a change of surface can only fall on
            // a station; a border that is not a station moves to one nearby.
            const float mid = (stations[i] + stations[i + 1]) * 0.5f;
            const Vector3 inside{0.0f, (s_.clearance + s_.belt) * 0.5f, Z(mid)};
            for (int j = 0; j < 13; ++j) {
                const int k = (j + 1) % 13;
                mesh.Quad(SurfaceOf(j, mid), rings[i][j], rings[i][k], rings[i + 1][k], rings[i + 1][j], inside);
            }
        }
        Cap(mesh, rings.front(), -1.0f);
        Cap(mesh, rings.back(), 1.0f);
    }

    // Puts the middle of the body at zero: on a 4.65 m saloon, 0 is -2.325 m and the front axle at
    // 0.83 is about 1.53 m.
    float Z(float f) const { return (f - 0.5f) * s_.length; }
    float TopAt(float f) const { return Interpolate(TopKeys(), f); }
    float HalfWidthAt(float f) const {
        // The sides draw in over the last 8% at the tail and 6% at the nose, down to 90% of the
        // width; at 0.04 from the tail they are at 95%.
        const float taper = std::min({1.0f, f / 0.08f, (1.0f - f) / 0.06f});
        return s_.width * 0.5f * (0.9f + 0.1f * std::max(0.0f, taper));
    }

private:
    std::vector<std::pair<float, float>> TopKeys() const {
        // Keeps this key between 0 and cBase: an SUV with a cBase of 0.05 gets 0.03, where 0.05
        // would coincide with the next key.
        const float deckF = std::min(0.05f, s_.cBase * 0.6f);
        // An open car has no roof, so the profile dips under the belt here; Ring lifts it back to
        // 2 cm above.
        const float cabin = s_.open ? s_.belt - 0.05f : s_.roof;
        return {{0.0f, s_.tail},       {deckF, s_.deck},    {s_.cBase, s_.deck},      {s_.roofRear, cabin},
                {s_.roofFront, cabin}, {s_.aBase, s_.hood}, {0.95f, s_.nose + 0.05f}, {1.0f, s_.nose - 0.06f}};
    }
    std::vector<std::pair<float, float>> WidthKeys() const {
        const float rw = s_.open ? 0.9f : s_.roofWidth;
        return {{0.0f, 0.8f},     {s_.cBase, 0.88f}, {s_.roofRear, rw}, {s_.roofFront, rw},
                {s_.aBase, 0.9f}, {0.95f, 0.86f},    {1.0f, 0.76f}};
    }
    // A fraction of the length: 0.47 for a saloon, midway along the roof, and 0.41 for a coupe,
    // near the roof's rear end, before the spread per car.
    float BPillar() const { return s_.twoDoor ? s_.roofRear + 0.05f : (s_.roofFront + s_.roofRear) * 0.5f; }

    std::vector<float> Stations() const {
        std::vector<float> f;
        // Each place where the profile bends needs a ring, or the quads would cut the corner.
        for (const auto& key : TopKeys()) f.push_back(key.first);
        const float r = s_.wheelRadius / s_.length;
        for (float axle : {s_.frontAxle, s_.rearAxle}) {
            // Offsets in wheel radii; 0.8 and 1.25 are the limits between which the arch slopes in
            // BottomAt, so both places have to agree.
            for (float d : {-1.25f, -0.8f, -0.3f, 0.3f, 0.8f, 1.25f}) f.push_back(axle + d * r);
        }
        if (!s_.open) {
            // The two edges of the pillar, the same 0.015 either side that SurfaceOf tests for.
            f.push_back(BPillar() - 0.015f);
            f.push_back(BPillar() + 0.015f);
        }
        f.push_back(0.02f);
        f.push_back(0.98f);
        std::sort(f.begin(), f.end());
        std::vector<float> kept;
        for (float v : f) {
            // Wheels close to an end ask for rings off the body, as the truck's rear axle at 0
            // does.
            if (v < 0.0f || v > 1.0f) continue;
            // Rings closer than 0.4% of the length, about 2 cm on a saloon, would give sliver
            // quads.
            if (kept.empty() || v - kept.back() > 0.004f) kept.push_back(v);
        }
        return kept;
    }

    float BottomAt(float f) const {
        float bottom = s_.clearance;
        if (f < 0.02f || f > 0.98f) bottom += 0.08f;
        for (float axle : {s_.frontAxle, s_.rearAxle}) {
            // Distance from the axle in wheel radii. Up to 0.8 the arch is level, then it slopes
            // to the clearance at 1.25: on a saloon the arch is at 0.61 m, the clearance at 0.18
            // m, and halfway down the slope, at 1.025, the underside is at about 0.40 m. The
            // maximum keeps the higher edge where two rules meet.
            const float d = std::abs(f - axle) * s_.length / s_.wheelRadius;
            const float arch = s_.wheelRadius * 1.92f;  // just over the tyre
            if (d < 0.8f)
                bottom = std::max(bottom, arch);
            else if (d < 1.25f)
                bottom = std::max(bottom, arch + (s_.clearance - arch) * (d - 0.8f) / 0.45f);
        }
        return bottom;
    }

    std::array<Vector3, 13> Ring(float f) const {
        const float z = Z(f);
        const float hw = HalfWidthAt(f);
        // No part of the top edge comes below 2 cm over the belt: a roadster's cockpit of 0.75 m
        // is lifted to 0.82 m.
        const float top = std::max(TopAt(f), s_.belt + 0.02f);
        const float topHw = hw * Interpolate(WidthKeys(), f);
        const float bottom = BottomAt(f);
        // Each height is pushed over the one below it, since a wheel arch can rise past the usual
        // value of wy. At a saloon's axle the underside is at 0.614 m, so wy moves from 0.504 to
        // 0.644 m, while my stays at 0.72 m.
        const float wy = std::max(s_.clearance + (s_.belt - s_.clearance) * 0.45f, bottom + 0.03f);
        const float my = std::max(s_.belt - (s_.belt - s_.clearance) * 0.25f, wy + 0.03f);
        const float by = std::max(s_.belt, my + 0.02f);
        // The band's half width as a share of the top's: 0.28 m on a top of 0.70 m gives 0.4.
        // Without a band the point sits halfway, and the limits keep it off the centre and the
        // edge.
        const float stripe =
            Mathf::Clamp(stripe_.centreHalfWidth > 0 ? stripe_.centreHalfWidth / topHw : 0.5f, 0.05f, 0.9f);
        const Vector3 c{0.0f, top + s_.crown, z};
        const Vector3 r{topHw, top, z};
        const Vector3 sp = c + (r - c) * stripe;
        const Vector3 b{hw * 0.97f, by, z}, m{hw, my, z}, w{hw, wy, z}, k{hw * 0.9f, bottom, z};
        auto mirror = [](const Vector3& v) { return Vector3{-v.x, v.y, v.z}; };
        // Points 0 to 6 run from the centre of the top down the right side, and 7 to 12 mirror 6
        // to 1; the centre has no twin, hence 13. The table kClass in SurfaceOf depends on this
        // order.
        return {c, sp, r, b, m, w, k, mirror(k), mirror(w), mirror(m), mirror(b), mirror(r), mirror(sp)};
    }

    Surface SurfaceOf(int segment, float f) const {
        // Segments around the ring: top centre, top outer, greenhouse, upper side, mid side, sill,
        // floor, then the same back up the other side.
        static constexpr int kClass[13] = {0, 1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1, 0};
        const int cls = kClass[segment];
        const bool cabin = f > s_.cBase && f < s_.aBase;
        const bool pillar = !s_.open && std::abs(f - BPillar()) < 0.015f;
        switch (cls) {
            case 0:
            case 1:
                // The order of these tests decides: cockpit and load bed win over glass, and glass
                // over the stripe, so a centre band breaks off at the windows. The last 0.04
                // before an open car's windscreen base stays out of the cockpit trim.
                if (s_.open && f > s_.cBase && f < s_.aBase - 0.04f) return Surface::Trim;
                if (s_.bed && f > 0.03f && f < s_.cBase) return Surface::Trim;
                if (!s_.open && ((f > s_.roofFront && f < s_.aBase) || (f > s_.cBase && f < s_.roofRear)))
                    return Surface::Glass;
                if (cls == 0 && stripe_.centreHalfWidth > 0.0f) return Surface::Livery;
                return Surface::Paint;
            case 2:
                // A van's limit of 0.62 leaves its sides closed behind the cab; the default of 0
                // glazes the whole cabin except the pillar.
                if (!s_.open && cabin && !pillar && f > s_.sideGlassFrom) return Surface::Glass;
                return Surface::Paint;
            case 3: return stripe_.side || stripe_.doors ? Surface::Livery : Surface::Paint;
            case 4: return stripe_.doors ? Surface::Livery : Surface::Paint;
            case 5: return s_.cladding ? Surface::Trim : Surface::Paint;
            default: return Surface::Trim;
        }
    }

    static void Cap(MeshBuilder& mesh, const std::array<Vector3, 13>& ring, float outward) {
        Vector3 centre{0.0f};
        for (const Vector3& p : ring) centre += p;
        centre /= 13.0f;
        const Vector3 inside = centre - Vector3{0, 0, outward};
        for (int j = 0; j < 13; ++j) mesh.Triangle(Surface::Paint, centre, ring[j], ring[(j + 1) % 13], inside);
    }

    Shape s_;
    Stripe stripe_;
};

void AddPoliceBar(MeshBuilder& mesh, const Shape& s, float z) {
    const float y = s.roof + s.crown + 0.06f;
    mesh.Box(Surface::Trim, {0.0f, y - 0.02f, z}, {s.width * 0.62f, 0.06f, 0.26f});
    mesh.Box(Surface::BarRed, {-s.width * 0.16f, y + 0.05f, z}, {s.width * 0.28f, 0.09f, 0.22f});
    mesh.Box(Surface::BarBlue, {s.width * 0.16f, y + 0.05f, z}, {s.width * 0.28f, 0.09f, 0.22f});
}

void AddFittings(MeshBuilder& body, MeshBuilder& tail, CarModel& model, const Shape& s, const BodyLoft& loft,
                 Silhouette silhouette) {
    // Shape and loft have to belong to the same car. Tail lights go into a mesh of their own,
    // since AddPieces makes them a separate piece. The rear anchors are set here as well;
    // BuildTruck replaces them afterwards.
    const float hw = s.width * 0.5f;
    const float front = s.length * 0.5f, rear = -s.length * 0.5f;
    const float lampY = s.nose - 0.16f;
    const bool sharp = silhouette == Silhouette::Supercar || silhouette == Silhouette::Tuner;
    const Vector3 lampSize = sharp ? Vector3{0.46f, 0.06f, 0.12f} : Vector3{0.34f, 0.12f, 0.1f};
    for (float side : {-1.0f, 1.0f}) {
        body.Box(Surface::HeadLight, {side * hw * 0.62f, lampY, front - 0.05f}, lampSize);
        body.Box(Surface::Paint, {side * (hw + 0.05f), s.belt + 0.07f, loft.Z(s.aBase) - 0.1f}, {0.14f, 0.09f, 0.16f});
    }
    body.Box(Surface::Trim, {0.0f, (s.clearance + s.nose) * 0.5f, front - 0.03f}, {hw * 0.9f, 0.16f, 0.08f});
    body.Box(Surface::Trim, {0.0f, s.clearance + 0.12f, front - 0.02f}, {s.width * 0.9f, 0.14f, 0.16f});
    body.Box(Surface::Trim, {0.0f, s.clearance + 0.12f, rear + 0.02f}, {s.width * 0.9f, 0.14f, 0.16f});
    if (silhouette == Silhouette::Tuner || silhouette == Silhouette::Supercar)
        body.Box(Surface::Trim, {0.0f, s.clearance + 0.02f, front - 0.12f}, {s.width * 0.94f, 0.03f, 0.3f});

    const float tailY = s.tail - 0.14f;
    if (silhouette == Silhouette::Supercar || silhouette == Silhouette::Muscle) {
        tail.Box(Surface::TailLight, {0.0f, tailY, rear - 0.02f}, {s.width * 0.86f, 0.07f, 0.06f});
    } else {
        for (float side : {-1.0f, 1.0f})
            tail.Box(Surface::TailLight, {side * hw * 0.7f, tailY, rear - 0.02f}, {0.32f, 0.12f, 0.06f});
    }
    model.brakeTrails[0] = {-hw * 0.7f, tailY, rear - 0.05f};
    model.brakeTrails[1] = {hw * 0.7f, tailY, rear - 0.05f};
    // Twenty centimetres under the tail lights, but at least 30 cm over the clearance: 0.60 m on a
    // saloon.
    model.plateAnchor = {0.0f, std::max(s.clearance + 0.3f, tailY - 0.2f), rear - 0.06f};
    model.exhaust = {hw * 0.55f, s.clearance + 0.08f, rear - 0.08f};
    body.CylinderX(Surface::Chrome, model.exhaust + Vector3{0, 0, 0.06f}, 0.045f, 0.05f, 8);

    if (s.bed) {
        const float bedFront = loft.Z(s.cBase), bedRear = loft.Z(0.03f);
        for (float side : {-1.0f, 1.0f})
            body.Box(Surface::Paint, {side * (hw - 0.06f), s.deck + 0.09f, (bedFront + bedRear) * 0.5f},
                     {0.1f, 0.18f, bedFront - bedRear});
    }
    if (s.open) {
        // The windscreen frame and two seat backs in the cockpit.
        const float zA = loft.Z(s.aBase - 0.02f);
        const Quaternion rake = AngleAxis(-35.0f, Vec3::Right);
        body.Box(Surface::Glass, {0.0f, s.belt + 0.18f, zA - 0.1f}, {s.width * 0.84f, 0.38f, 0.03f}, rake);
        const float seatZ = loft.Z((s.cBase + s.roofFront) * 0.5f);
        for (float side : {-1.0f, 1.0f})
            body.Box(Surface::Cloth, {side * hw * 0.42f, s.belt + 0.12f, seatZ}, {0.44f, 0.42f, 0.12f});
    }
}

void WheelPositions(CarModel& model, const Shape& s, const BodyLoft& loft) {
    // Wheels are ordered front left, front right, rear left, rear right, so odd indices are on the
    // right, as RenderCarIcon expects. The axle is one radius up, which sets the tyre on the
    // ground.
    const float x = s.width * 0.5f - 0.14f;
    const float zf = loft.Z(s.frontAxle), zr = loft.Z(s.rearAxle);
    model.wheels[0] = {-x, s.wheelRadius, zf};
    model.wheels[1] = {x, s.wheelRadius, zf};
    model.wheels[2] = {-x, s.wheelRadius, zr};
    model.wheels[3] = {x, s.wheelRadius, zr};
    model.wheelRadius = s.wheelRadius;
}

void FillBodyAnchors(CarModel& model, const Shape& s, const BodyLoft& loft) {
    const float height = s.open ? s.belt + 0.4f : s.roof + s.crown;
    model.size = {s.width, height, s.length};
    // A hatchback, SUV or van has its rear glass almost at the tail, which leaves hardly any deck
    // to carry a spoiler.
    const bool roofSpoiler = s.cBase < 0.1f;
    model.spoilerAnchor = roofSpoiler ? Vector3{0.0f, s.roof + 0.02f, loft.Z(s.roofRear) + 0.05f}
                                      : Vector3{0.0f, s.deck + 0.02f, loft.Z(0.05f)};
    model.spoilerScale = s.width / 1.9f;
    model.neonPosition = {0.0f, 0.04f, 0.0f};
    model.neonScale = {s.width * 1.8f, 1.0f, s.length * 1.3f};  // the glow spills out round the car
    model.colliderScale = {s.width, height - s.clearance, s.length};
    model.hoodCamera = {0.0f, s.belt + 0.3f, loft.Z(s.aBase) + 0.2f};
    // The distance grows with the length, 5.4 m for a car of 4.5 m, within limits: a 6.9 m
    // limousine would come to 8.28 m and gets 7.4 m.
    model.cameraDistance = Mathf::Clamp(5.4f * s.length / 4.5f, 4.8f, 7.4f);
    // Well above the roof and the guide arrow, looking down on the road ahead of the car.
    model.cameraHeight = Mathf::Clamp(2.7f + (height - 1.4f) * 0.6f, 2.5f, 3.1f);
}

void AddPieces(CarModel& model, MeshBuilder& body, MeshBuilder& tail) {
    // The body goes in first, as the tail lights and other later pieces name CarModel::kBody as
    // their parent.
    model.pieces.push_back({"Body", body.Build("Body"), -1});
    model.pieces.push_back({"TailLights", tail.Build("Tail lights"), CarModel::kBody});
}

void BuildRoadCar(CarModel& model) {
    const Shape s = ShapeOf(model.car);
    const Stripe stripe = StripeOf(model.car.code, model.car.silhouette);
    BodyLoft loft(s, stripe);
    MeshBuilder body, tail;
    body.SetUvSpan({s.width, s.roof, s.length});
    loft.Build(body);
    AddFittings(body, tail, model, s, loft, model.car.silhouette);
    const Silhouette sil = model.car.silhouette;
    if (sil == Silhouette::Police || sil == Silhouette::PoliceSuv || sil == Silhouette::PoliceMuscle)
        AddPoliceBar(body, s, loft.Z((s.roofFront + s.roofRear) * 0.5f));
    WheelPositions(model, s, loft);
    FillBodyAnchors(model, s, loft);
    AddPieces(model, body, tail);
    if (sil == Silhouette::Limousine) {
        MeshBuilder person;
        BuildPerson(person, false);
        model.passenger = static_cast<int>(model.pieces.size());
        // The passenger waits on the kerb to the right and walks to the rear door.
        const float walk = 5.04f;
        // The passenger has no parent piece and starts inactive, so the icon leaves the figure
        // out. At a width of 1.86 m the start is 6.37 m from the centre line.
        model.pieces.push_back({"Passenger",
                                person.Build("Passenger"),
                                -1,
                                {s.width * 0.5f + 0.4f + walk, 0.0f, loft.Z(0.35f)},
                                {0.0f, 270.0f, 0.0f},
                                false});
    }
}

void BuildTruck(CarModel& model) {
    Shape s = ShapeOf(model.car);
    // An empty stripe, so the cab shows no livery whatever its code.
    const Stripe stripe;
    BodyLoft loft(s, stripe);
    MeshBuilder cab, tail;
    cab.SetUvSpan({s.width, s.roof, s.length});
    loft.Build(cab);
    // Works in the cab's own space and has to run before the assignments below, which replace the
    // rear anchors it sets.
    AddFittings(cab, tail, model, s, loft, Silhouette::Truck);
    // The cab sits ahead of a long chassis with the coupling over the rear axles.
    const float cabShift = 2.2f;
    MeshBuilder body;
    body.Append(cab, glm::translate(Matrix4{1.0f}, Vector3{0.0f, 0.0f, cabShift}));
    const float chassisRear = -3.4f;
    for (float side : {-1.0f, 1.0f})
        body.Box(Surface::Trim, {side * 0.45f, 0.78f, (cabShift + chassisRear) * 0.5f - 1.0f},
                 {0.16f, 0.24f, cabShift - chassisRear});
    body.Box(Surface::Chrome, {0.0f, 1.0f, -1.6f}, {1.2f, 0.08f, 1.2f});
    body.Box(Surface::Paint, {0.0f, 1.15f, -0.5f}, {s.width * 0.96f, 0.12f, 0.5f});  // tank and steps
    for (float side : {-1.0f, 1.0f}) {
        body.CylinderX(Surface::Chrome, {side * 1.05f, 0.85f, -0.6f}, 0.28f, 0.7f, 12);
        body.Box(Surface::Trim, {side * 1.1f, 0.95f, -2.2f}, {0.34f, 0.06f, 1.6f});  // mudguards
    }
    MeshBuilder tailMoved;
    tailMoved.Append(tail, glm::translate(Matrix4{1.0f}, Vector3{0.0f, 0.0f, cabShift}));

    model.size = {s.width, s.roof, 7.0f};
    const float x = s.width * 0.5f - 0.22f;
    // The loft knows only the cab, so the shift is added: 0.594 + 2.2 puts the front axle at about
    // 2.79 m. The rear wheels are set on the chassis at -2.2 m.
    const float zf = loft.Z(s.frontAxle) + cabShift;
    model.wheels[0] = {-x, s.wheelRadius, zf};
    model.wheels[1] = {x, s.wheelRadius, zf};
    model.wheels[2] = {-x, s.wheelRadius, -2.2f};
    model.wheels[3] = {x, s.wheelRadius, -2.2f};
    model.wheelRadius = s.wheelRadius;
    model.brakeTrails[0] = {-1.0f, 1.0f, chassisRear};
    model.brakeTrails[1] = {1.0f, 1.0f, chassisRear};
    model.plateAnchor = {0.0f, 0.9f, chassisRear - 0.1f};
    model.exhaust = {1.1f, s.roof - 0.2f, cabShift - 1.45f};
    model.spoilerAnchor = {0.0f, s.roof + 0.02f, cabShift - 1.2f};
    model.spoilerScale = s.width / 1.9f;
    model.neonPosition = {0.0f, 0.05f, 0.0f};
    model.neonScale = {s.width * 1.05f, 1.0f, 7.0f};
    model.colliderScale = {s.width, s.roof - s.clearance, 7.0f};
    model.hoodCamera = {0.0f, s.belt + 0.5f, cabShift + 0.6f};
    AddPieces(model, body, tailMoved);

    MeshBuilder trailer;
    BuildLoadedTrailer(trailer);
    model.trailer = static_cast<int>(model.pieces.size());
    model.pieces.push_back({"Trailer", trailer.Build("Trailer"), CarModel::kBody, {0, 0, 0}, {0, 0, 0}, false});
}

void BuildMotorcycle(CarModel& model) {
    // All measures are fixed, so every motorcycle has the same form. The radius and the wheelbase
    // place both the wheel anchors and the wheel pieces, which keeps the two in step.
    const float r = 0.31f;
    const float wheelbase = 1.45f;
    MeshBuilder bike, tail;
    bike.SetUvSpan({0.6f, 1.1f, 2.1f});
    const float zf = wheelbase * 0.5f, zr = -wheelbase * 0.5f;
    bike.Box(Surface::Paint, {0.0f, 0.86f, 0.18f}, {0.34f, 0.24f, 0.56f});                                // tank
    bike.Box(Surface::Paint, {0.0f, 0.95f, 0.62f}, {0.42f, 0.3f, 0.2f}, AngleAxis(-20.0f, Vec3::Right));  // fairing
    bike.Box(Surface::Glass, {0.0f, 1.14f, 0.62f}, {0.3f, 0.16f, 0.03f}, AngleAxis(-40.0f, Vec3::Right));
    bike.Box(Surface::Trim, {0.0f, 0.55f, -0.05f}, {0.3f, 0.32f, 0.6f});  // engine
    bike.Box(Surface::Chrome, {0.0f, 0.42f, 0.05f}, {0.24f, 0.12f, 0.4f});
    bike.Box(Surface::Cloth, {0.0f, 0.86f, -0.32f}, {0.28f, 0.08f, 0.56f});                               // seat
    bike.Box(Surface::Paint, {0.0f, 0.8f, -0.66f}, {0.22f, 0.14f, 0.3f}, AngleAxis(12.0f, Vec3::Right));  // tail
    bike.Box(Surface::Chrome, {0.0f, 0.62f, 0.55f}, {0.06f, 0.7f, 0.06f}, AngleAxis(-24.0f, Vec3::Right));
    bike.Box(Surface::Chrome, {0.0f, 0.45f, -0.45f}, {0.2f, 0.06f, 0.7f}, AngleAxis(-10.0f, Vec3::Right));
    bike.Box(Surface::Trim, {0.0f, 1.04f, 0.5f}, {0.7f, 0.04f, 0.04f});  // handlebar
    bike.Box(Surface::HeadLight, {0.0f, 0.9f, 0.73f}, {0.16f, 0.1f, 0.04f});
    bike.CylinderX(Surface::Chrome, {0.18f, 0.42f, -0.62f}, 0.05f, 0.06f, 8);
    tail.Box(Surface::TailLight, {0.0f, 0.86f, -0.83f}, {0.14f, 0.05f, 0.03f});

    model.size = {0.75f, 1.55f, 2.1f};
    // Four anchors for two wheels: each pair sits 12 cm either side of the centre line at one
    // axle.
    model.wheels[0] = {-0.12f, r, zf};
    model.wheels[1] = {0.12f, r, zf};
    model.wheels[2] = {-0.12f, r, zr};
    model.wheels[3] = {0.12f, r, zr};
    model.wheelRadius = r;
    model.brakeTrails[0] = {-0.05f, 0.86f, -0.85f};
    model.brakeTrails[1] = {0.05f, 0.86f, -0.85f};
    model.plateAnchor = {0.0f, 0.7f, -0.86f};
    model.exhaust = {0.18f, 0.42f, -0.7f};
    model.spoilerAnchor = {0.0f, 0.9f, -0.7f};
    model.spoilerScale = 0.3f;
    model.neonPosition = {0.0f, 0.04f, 0.0f};
    model.neonScale = {0.7f, 1.0f, 2.0f};
    model.colliderScale = {0.5f, 1.0f, 2.0f};
    model.hoodCamera = {0.0f, 1.3f, 0.3f};
    model.cameraDistance = 4.6f;
    model.cameraHeight = 2.5f;  // over the rider and the guide arrow
    AddPieces(model, bike, tail);

    MeshBuilder wheel;
    BuildMotorcycleWheel(wheel, r);
    // The index is taken before the push, when the size equals the place the new piece will get.
    model.motoWheelFront = static_cast<int>(model.pieces.size());
    model.pieces.push_back({"MotoWheelFront", wheel.Build("Front wheel"), CarModel::kBody, {0, r, zf}});
    model.motoWheelRear = static_cast<int>(model.pieces.size());
    model.pieces.push_back({"MotoWheelRear", wheel.Build("Rear wheel"), CarModel::kBody, {0, r, zr}});

    MeshBuilder rider, pillion;
    BuildPerson(rider, true);
    BuildPerson(pillion, true);
    model.rider = static_cast<int>(model.pieces.size());
    model.pieces.push_back({"Rider", rider.Build("Rider"), CarModel::kBody, {0, 0.86f, -0.2f}, {18, 0, 0}});
    model.pillion = static_cast<int>(model.pieces.size());
    model.pieces.push_back({"Pillion", pillion.Build("Pillion"), CarModel::kBody, {0, 0.9f, -0.55f}, {8, 0, 0}, false});
}

}  // namespace

bool WearsLivery(int code) { return std::find(kLiveryCars.begin(), kLiveryCars.end(), code) != kLiveryCars.end(); }

CarModel BuildCarModel(const CatalogueCar& car) {
    CarModel model;
    // Set before the builders run, as they read the row from model.car.
    model.car = car;
    model.paint = PaintOf(car);
    model.livery = (car.silhouette == Silhouette::Police || car.silhouette == Silhouette::PoliceSuv ||
                    car.silhouette == Silhouette::PoliceMuscle)
                       ? Color::Bytes(235, 238, 245)
                       : LiveryColour(car.code);
    model.special = car.code >= 33 && car.code <= 38;
    model.motorcycle = car.silhouette == Silhouette::Motorcycle;
    if (model.motorcycle)
        BuildMotorcycle(model);
    else if (car.silhouette == Silhouette::Truck)
        BuildTruck(model);
    else
        BuildRoadCar(model);
    return model;
}

}  // namespace skarveld
