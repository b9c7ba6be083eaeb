#pragma once
/// The names of the localization resources and the files of the authoring tool's data folder.

#include <filesystem>
#include <string>

namespace skarveld {

class Prefix {
public:
    static constexpr const char* LocalizeId = "AILocalize";
    static constexpr const char* DefaultLanguageId = "DefaultLanguage";
    static constexpr const char* SupportedLanguageId = "SupportedLanguage";
    static constexpr const char* PreferLanguageId = "PreferLanguage";
    static constexpr const char* PanelOptionsId = "PanelOptions";

    // The files under a data folder; the first three are the game's resources under their ids.
    static std::filesystem::path Localize(const std::filesystem::path& dataFolder);
    static std::filesystem::path DefaultLanguage(const std::filesystem::path& dataFolder);
    static std::filesystem::path SupportedLanguage(const std::filesystem::path& dataFolder);
    static std::filesystem::path PreferLanguage(const std::filesystem::path& dataFolder);
    static std::filesystem::path PanelOptions(const std::filesystem::path& dataFolder);
};

}  // namespace skarveld
