#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace skarveld {

class AudioSource;

/// One voice line: a clip held in memory, or a sound file read when the line is first played.
class VoiceClip {
public:
    VoiceClip() = default;
    VoiceClip(ClipRef clip) : clip_(std::move(clip)) {}  // NOLINT: a clip is a line as it stands
    static VoiceClip FromFile(std::filesystem::path file);

    /// The clip, read on first use; nullptr when the file is missing or unreadable, which is logged
    /// once and leaves the line silent from then on.
    ClipRef Get();
    const std::filesystem::path& File() const { return file_; }

private:
    ClipRef clip_;
    std::filesystem::path file_;
    bool tried_ = false;
};

/// The companion Tavessa's comments on what the player does: each event rotates through its lines
/// in the chosen voice language, with at most one line every few seconds so she never chatters.
class CharacterVoiceControl final : public Component {
public:
    static constexpr int kEventCount = 17;     // event codes 0..16
    static constexpr float kPlayDelay = 6.0f;  // s between two lines

    /// The lines of one voice language, one clip list and rotation index per event code.
    struct VoiceListClass {
        std::string VoiceLanguageCode;
        std::vector<VoiceClip> OyunaGiris;  ///< 0 entering the game
        int OyunaGiris_CurrentIndex = 0;
        std::vector<VoiceClip> YayayaCarpar;  ///< 1 a pedestrian bumped too slowly to fall
        int YayayaCarpar_CurrentIndex = 0;
        std::vector<VoiceClip> KazaYapar;  ///< 2 a crash
        int KazaYapar_CurrentIndex = 0;
        std::vector<VoiceClip> NitroBasar;  ///< 3 nitro
        int NitroBasar_CurrentIndex = 0;
        std::vector<VoiceClip> TavessaArar;  ///< 4 she sends a message
        int TavessaArar_CurrentIndex = 0;
        std::vector<VoiceClip> ModifiyeGezer;  ///< 5 browsing tuning parts
        int ModifiyeGezer_CurrentIndex = 0;
        std::vector<VoiceClip> ModifiyeSatinAlir;  ///< 6 a part bought
        int ModifiyeSatinAlir_CurrentIndex = 0;
        std::vector<VoiceClip> ArabaSatisGezer;  ///< 7 browsing cars for sale
        int ArabaSatisGezer_CurrentIndex = 0;
        std::vector<VoiceClip> ArabaSatinAlir;  ///< 8 a car bought
        int ArabaSatinAlir_CurrentIndex = 0;
        std::vector<VoiceClip> YarisAninda;  ///< 9 a checkpoint passed
        int YarisAninda_CurrentIndex = 0;
        std::vector<VoiceClip> YarisKazanir;  ///< 10 a mission won
        int YarisKazanir_CurrentIndex = 0;
        std::vector<VoiceClip> PolisKovalamaBaslar;  ///< 11 a police chase starts
        int PolisKovalamaBaslar_CurrentIndex = 0;
        std::vector<VoiceClip> PolisiAtlatir;  ///< 12 the police escaped
        int PolisiAtlatir_CurrentIndex = 0;
        std::vector<VoiceClip> DriftModuAcar;  ///< 13 drift mode on
        int DriftModuAcar_CurrentIndex = 0;
        std::vector<VoiceClip> DriftModuKapatir;  ///< 14 drift mode off
        int DriftModuKapatir_CurrentIndex = 0;
        std::vector<VoiceClip> DriftPuaniKazanir;  ///< 15 a high drift multiplier
        int DriftPuaniKazanir_CurrentIndex = 0;
        std::vector<VoiceClip> KutuToplar;  ///< 16 a box collected
        int KutuToplar_CurrentIndex = 0;

        /// The clip list of an event code 0..16.
        std::vector<VoiceClip>& Clips(int code);
        /// The index of the clip played last for an event code 0..16.
        int& CurrentIndex(int code);
    };

    int SelectedVoiceLanguageIndex = 0;  ///< Into `VoiceList`; set by the language selection.
    float PlayDelayTimer = 0.0f;         ///< s of cool-down left.
    Ref<AudioSource> VoiceAudioSource;
    std::vector<VoiceListClass> VoiceList;

    /// Plays the next line of the event in the chosen language, unless a line played less than
    /// six seconds ago. Any request that gets past the cool-down restarts it, even one with an
    /// unknown code, so a burst of events never queues up lines.
    void PlayVoiceClip(int ClipCode);

private:
    void OnUpdate() override;
};

}  // namespace skarveld
