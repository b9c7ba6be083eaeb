#pragma once
/// How well each kind of ground holds a tyre: the wheels scale their friction curves by the entry of
/// the surface under them. Entry 0 is the road and the fallback for any surface not listed.

#include <string>
#include <string_view>
#include <vector>

namespace skarveld {

struct GroundFriction {
    std::string surface;             ///< The tag of the ground's object ("Untagged" is the road).
    float forwardStiffness = 1.0f;   ///< Scales the grip along the tyre.
    float sidewaysStiffness = 1.0f;  ///< Scales the grip across the tyre.
    float slip = 0.25f;              ///< Sliding threshold that starts skid marks and smoke.
    float damp = 0.0f;               ///< Extra rolling drag of soft ground, m/s² per m/s.
};

class GroundFrictionTable {
public:
    GroundFrictionTable();

    std::vector<GroundFriction>& Entries() { return entries_; }
    const std::vector<GroundFriction>& Entries() const { return entries_; }
    /// The entry of a surface, or entry 0 when the surface is not listed; nullptr when empty.
    const GroundFriction* Find(std::string_view surface) const;

private:
    std::vector<GroundFriction> entries_;
};

}  // namespace skarveld
