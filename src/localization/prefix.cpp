#include "localization/prefix.h"

namespace skarveld {

namespace {
// The resources lie together, so that a build can turn the folder into the game's built-in words.
std::filesystem::path ResourceFile(const std::filesystem::path& dataFolder, const char* id) {
    return dataFolder / "Resources" / (std::string(id) + ".txt");
}
}  // namespace

std::filesystem::path Prefix::Localize(const std::filesystem::path& dataFolder) {
    return ResourceFile(dataFolder, LocalizeId);
}
std::filesystem::path Prefix::DefaultLanguage(const std::filesystem::path& dataFolder) {
    return ResourceFile(dataFolder, DefaultLanguageId);
}
std::filesystem::path Prefix::SupportedLanguage(const std::filesystem::path& dataFolder) {
    return ResourceFile(dataFolder, SupportedLanguageId);
}
std::filesystem::path Prefix::PreferLanguage(const std::filesystem::path& dataFolder) {
    return dataFolder / (std::string(PreferLanguageId) + ".txt");
}
std::filesystem::path Prefix::PanelOptions(const std::filesystem::path& dataFolder) {
    return dataFolder / (std::string(PanelOptionsId) + ".txt");
}

}  // namespace skarveld
