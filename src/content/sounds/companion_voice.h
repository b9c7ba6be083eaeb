#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace skarveld {

class CharacterVoiceControl;
class Object;

/// A language that Tavessa speaks, in the order of her voice list.
struct VoiceLanguage {
    std::string_view code;         ///< The folder of its lines: "voice/<code>/…"
    std::string_view speechVoice;  ///< The speech synthesiser's voice that the build speaks it with
};

/// Arabic, German, English, Spanish, French, Indonesian, Portuguese, Russian and Turkish: the
/// order that the language selection maps its texts onto.
const std::vector<VoiceLanguage>& VoiceLanguages();

constexpr int kLinesPerEvent = 2;

/// The file of one line, relative to the content folder: "voice/en/10_1.wav".
std::filesystem::path VoiceLineFile(std::string_view language, int event, int line);

/// Fills the voice list with every language's lines, read from the content folder when first played.
void FillVoiceList(CharacterVoiceControl& voice, const std::filesystem::path& contentFolder);

/// Adds the companion's voice to the scene: a 2D source and the voice component.
CharacterVoiceControl& AddCompanionVoice(Object& root, const std::filesystem::path& contentFolder);

}  // namespace skarveld
