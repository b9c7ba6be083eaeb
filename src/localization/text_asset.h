#pragma once
/// A resource that is a blob of bytes, such as a stored record built into the game.

#include <string>

namespace skarveld {

struct TextAsset {
    std::string bytes;
};

}  // namespace skarveld
