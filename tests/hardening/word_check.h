#pragma once
/// Checks word ids against the game's own word table, as the running game holds it.

#include <set>
#include <string>

namespace skarveld {
class Engine;
}

namespace skarveld::testing {

/// One line per id that has no row in the word table, or whose row lacks a non-empty text in one of
/// the offered languages (naming them); empty when every id is translated everywhere.
std::string UntranslatedWords(Engine& engine, const std::set<std::string>& ids);

}  // namespace skarveld::testing
