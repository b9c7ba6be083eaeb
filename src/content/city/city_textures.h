#pragma once

#include <cstdint>
#include <memory>

#include "platform/render/texture.h"

namespace skarveld {

/// The pictures the city's surfaces are painted with, drawn by code so that detail costs no triangles.
namespace CityTextures {
/// A facade of `columns` × `floors` windows, a share of them lit in warm or cool light, on a dark wall.
std::shared_ptr<Texture> Facade(std::uint32_t seed, int columns, int floors, const Color& wall, const Color& lit,
                                float litShare);
/// Fine grain for asphalt or paving, around mid grey so that the material's colour sets the tone.
std::shared_ptr<Texture> Grain(std::uint32_t seed, float contrast, bool slabs);
/// Diagonal amber and black warning stripes.
std::shared_ptr<Texture> Stripes();
/// Sleepers across a gravel bed, one tile along a few metres of track.
std::shared_ptr<Texture> TrackBed();
/// A soft round spot, white in the middle fading to nothing, for light pools and reflections.
std::shared_ptr<Texture> SoftSpot();
/// Ribbed metal for containers and sheds.
std::shared_ptr<Texture> Corrugated();
/// Mown stripes for the football pitch.
std::shared_ptr<Texture> MownGrass();
}  // namespace CityTextures

}  // namespace skarveld
