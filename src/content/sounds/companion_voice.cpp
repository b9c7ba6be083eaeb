/*
 * Builds the companion's voice: an audio source, the voice component that uses it, and a list with
 * one record per language. Clips are found by file name alone, from the language's folder, the
 * event number and the line number.
 */
#include "content/sounds/companion_voice.h"

#include <fmt/format.h>

#include "platform/audio/audio_source.h"
#include "platform/scene/object.h"
#include "ui/character_voice_control.h"

namespace skarveld {

const std::vector<VoiceLanguage>& VoiceLanguages() {
    // Built once at the first call, so the returned reference stays valid for later callers.
    static const std::vector<VoiceLanguage> languages{
        {"ar", "ar"}, {"de", "de"},    {"en", "en-us"}, {"es", "es"}, {"fr", "fr-fr"},
        {"id", "id"}, {"pt", "pt-br"}, {"ru", "ru"},    {"tr", "tr"},
    };
    return languages;
}

std::filesystem::path VoiceLineFile(std::string_view language, int event, int line) {
    return std::filesystem::path("voice") / std::string(language) / fmt::format("{}_{}.wav", event, line);
}

void FillVoiceList(CharacterVoiceControl& voice, const std::filesystem::path& contentFolder) {
    // Cleared first, so that filling the list again replaces the records and does not double them.
    voice.VoiceList.clear();
    for (const VoiceLanguage& language : VoiceLanguages()) {
        CharacterVoiceControl::VoiceListClass record;
        record.VoiceLanguageCode = std::string(language.code);
        for (int event = 0; event < CharacterVoiceControl::kEventCount; ++event) {
            // Lines count from 0, so event 3 gets "3_0.wav" and "3_1.wav", and a clip's index is
            // the number in its file name.
            for (int line = 0; line < kLinesPerEvent; ++line)
                record.Clips(event).push_back(
                    VoiceClip::FromFile(contentFolder / VoiceLineFile(language.code, event, line)));
        }
        voice.VoiceList.push_back(std::move(record));
    }
}

CharacterVoiceControl& AddCompanionVoice(Object& root, const std::filesystem::path& contentFolder) {
    AudioSource& source = root.AddComponent<AudioSource>();
    source.spatialBlend = 0.0f;  // she speaks through the phone, heard alike wherever the camera is
    CharacterVoiceControl& voice = root.AddComponent<CharacterVoiceControl>();
    voice.VoiceAudioSource = Ref<AudioSource>(&source);
    FillVoiceList(voice, contentFolder);
    return voice;
}

}  // namespace skarveld
