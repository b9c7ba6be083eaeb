#pragma once

#include "content/vehicles/mesh_builder.h"
#include "platform/math/math.h"
#include "platform/render/texture.h"

namespace skarveld {

/// The one colour palette of paint, window tint, wheel and spoiler paint and tyre smoke: a ring of
/// eight hues, then white, black and graphite.
namespace CarPalette {
inline constexpr int kSize = 11;
Color Colour(int index);
}  // namespace CarPalette

/// What a wheel's rim is made of: painted with the wheel paint, or a finish of its own.
enum class RimFinish { Painted, Chrome, Gold };

/// Wheel model `index` (0..60) at unit diameter, axle along x, the face outward toward -x.
RimFinish BuildWheel(MeshBuilder& mesh, int index);
/// Spoiler model `index` (0..25), standing on its mount at the origin, about 1.9 m wide.
void BuildSpoiler(MeshBuilder& mesh, int index);
/// Skin texture `index` (0..16): a pattern drawn over the whole body.
Picture MakeSkinImage(int index);
/// The glow colour of neon item `index` (1..8).
Color NeonColour(int index);
/// The soft round glow a neon light throws on the road.
Picture MakeNeonGlowImage();

/// A low-polygon person: standing with the feet at the origin, or seated with the hips there.
void BuildPerson(MeshBuilder& mesh, bool seated);
void BuildMotorcycleWheel(MeshBuilder& mesh, float radius);
/// The truck's flatbed trailer with its load, placed behind the coupling.
void BuildLoadedTrailer(MeshBuilder& mesh);

}  // namespace skarveld
