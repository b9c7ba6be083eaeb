#pragma once
/// The game's own word table, built into the binary from its CSV.

namespace skarveld {

class Resources;

/// Registers the resources "DefaultLanguage", "SupportedLanguage" and "AILocalize" of the built-in
/// words, so that the localization service finds them without a path.
void RegisterWordResources(Resources& resources);

}  // namespace skarveld
