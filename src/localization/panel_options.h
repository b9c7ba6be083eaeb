#pragma once
/// The authoring tool's options, kept in its data folder.

#include <string>

namespace skarveld {

struct PanelOptions {
    /// Written empty: the access key lives in the credential store. A key found here in a file
    /// written earlier is still used while the store holds none.
    std::string apiKey;
    bool soundActive = false;
    float soundVolume = 0.5f;
    float temperature = 0.1f;  ///< Sampling temperature of a translation request.
    int maxToken = 2048;       ///< Longest answer of a translation request, in tokens.
    std::string prompt;        ///< Opens each entry's conversation; empty uses the tool's own.
    std::string serviceUrl;    ///< The chat-completions endpoint; empty until the user sets it.
};

}  // namespace skarveld
