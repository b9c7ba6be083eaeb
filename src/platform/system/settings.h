#pragma once
/// The installation's settings, read from the optional settings.json in the data folder.

#include <filesystem>
#include <string>
#include <vector>

namespace skarveld {

/// Every field has a working default, so the file may leave out any of them.
struct Settings {
    std::string advertKey;      ///< The advert provider's key.
    std::string advertUnitId;   ///< The rewarded-advert unit.
    std::string leaderboardId;  ///< The level leaderboard.
    // The external pages that the phone opens; an empty address opens nothing.
    std::string privacyPolicyUrl;
    std::string storePageUrl;
    std::string videoChannelUrl;
    std::string photoNetworkUrl;
    std::string chatGroupUrl;
    std::string rallyGameUrl;
    std::string parkingGameUrl;
    std::string profileName;            ///< The local game-services name; the user's login when empty.
    std::filesystem::path cloudFolder;  ///< Where saved games are shared; in the data folder when empty.
    bool offline = false;               ///< Treats the network as unreachable.

    /// Reads the file. A missing file gives the defaults silently; a malformed one gives the
    /// defaults and one logged line that names the fault.
    static Settings Load(const std::filesystem::path& file);
};

}  // namespace skarveld
