/*
 * Turns an event code into one spoken line: the table maps the code to a clip list and its
 * rotation index, and the play call advances that index and hands the chosen clip to the audio
 * source. The cool-down timer links the two component methods, since a play request sets it and
 * the frame update runs it down. Sound files are read lazily, on the first request that reaches
 * them.
 */
#include "ui/character_voice_control.h"

#include "platform/audio/audio_source.h"
#include "platform/audio/wav_file.h"
#include "platform/scene/engine.h"
#include "platform/system/log.h"

namespace skarveld {

namespace {
using Record = CharacterVoiceControl::VoiceListClass;

// The fields of each event code, in code order.
struct EventFields {
    std::vector<VoiceClip> Record::*clips;
    int Record::*currentIndex;
};

// A row's position is its event code, so the order must match the codes in the header. With fewer
// rows than kEventCount the rest would hold null member pointers.
constexpr std::array<EventFields, CharacterVoiceControl::kEventCount> kEvents{{
    {&Record::OyunaGiris, &Record::OyunaGiris_CurrentIndex},
    {&Record::YayayaCarpar, &Record::YayayaCarpar_CurrentIndex},
    {&Record::KazaYapar, &Record::KazaYapar_CurrentIndex},
    {&Record::NitroBasar, &Record::NitroBasar_CurrentIndex},
    {&Record::TavessaArar, &Record::TavessaArar_CurrentIndex},
    {&Record::ModifiyeGezer, &Record::ModifiyeGezer_CurrentIndex},
    {&Record::ModifiyeSatinAlir, &Record::ModifiyeSatinAlir_CurrentIndex},
    {&Record::ArabaSatisGezer, &Record::ArabaSatisGezer_CurrentIndex},
    {&Record::ArabaSatinAlir, &Record::ArabaSatinAlir_CurrentIndex},
    {&Record::YarisAninda, &Record::YarisAninda_CurrentIndex},
    {&Record::YarisKazanir, &Record::YarisKazanir_CurrentIndex},
    {&Record::PolisKovalamaBaslar, &Record::PolisKovalamaBaslar_CurrentIndex},
    {&Record::PolisiAtlatir, &Record::PolisiAtlatir_CurrentIndex},
    {&Record::DriftModuAcar, &Record::DriftModuAcar_CurrentIndex},
    {&Record::DriftModuKapatir, &Record::DriftModuKapatir_CurrentIndex},
    {&Record::DriftPuaniKazanir, &Record::DriftPuaniKazanir_CurrentIndex},
    {&Record::KutuToplar, &Record::KutuToplar_CurrentIndex},
}};

bool IsEventCode(int code) { return code >= 0 && code < CharacterVoiceControl::kEventCount; }
}  // namespace

VoiceClip VoiceClip::FromFile(std::filesystem::path file) {
    VoiceClip line;
    line.file_ = std::move(file);
    return line;
}

ClipRef VoiceClip::Get() {
    if (clip_ || tried_ || file_.empty()) return clip_;
    // Set before the read, so a file that fails is not opened again; later calls return the null
    // clip at once.
    tried_ = true;
    std::string error;
    std::optional<WavSound> sound = ReadWav(file_, &error);
    if (!sound) {
        Log::Warning("Voice line {} {}; it stays silent", file_.string(), error);
        return nullptr;
    }
    clip_ = AudioClip::Make(file_.stem().string(), std::move(sound->samples), sound->sampleRate);
    return clip_;
}

// A code outside the table throws std::out_of_range, a negative one too because the cast makes it
// huge; PlayVoiceClip checks the code first.
std::vector<VoiceClip>& Record::Clips(int code) { return this->*kEvents.at(static_cast<std::size_t>(code)).clips; }

int& Record::CurrentIndex(int code) { return this->*kEvents.at(static_cast<std::size_t>(code)).currentIndex; }

void CharacterVoiceControl::PlayVoiceClip(int ClipCode) {
    if (PlayDelayTimer > 0.0f) return;
    PlayDelayTimer = kPlayDelay;
    if (!IsEventCode(ClipCode)) return;
    if (SelectedVoiceLanguageIndex < 0 || SelectedVoiceLanguageIndex >= static_cast<int>(VoiceList.size())) return;

    // Taken by reference so that the advanced index stays in the list for the next request.
    VoiceListClass& record = VoiceList[static_cast<std::size_t>(SelectedVoiceLanguageIndex)];
    std::vector<VoiceClip>& clips = record.Clips(ClipCode);
    if (clips.empty()) return;
    int& index = record.CurrentIndex(ClipCode);
    // Steps before playing: with three clips and a stored index of 0, successive lines are 1, 2
    // and then 0.
    ++index;
    // An index that a scene set out of range starts the rotation over as well.
    if (index < 0 || index >= static_cast<int>(clips.size())) index = 0;

    ClipRef clip = clips[static_cast<std::size_t>(index)].Get();
    if (clip && VoiceAudioSource) VoiceAudioSource->PlayOneShot(std::move(clip));
}

void CharacterVoiceControl::OnUpdate() {
    if (PlayDelayTimer > 0.0f) PlayDelayTimer -= Time().deltaTime;
}

}  // namespace skarveld
