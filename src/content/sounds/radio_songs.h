#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/synth.h"
#include "platform/math/math.h"

namespace skarveld {

class Engine;
class Sprite;

/// One song of the car radio: its tempo, key, chords and the colours of its cover.
struct RadioSong {
    std::string_view name;
    float bpm;
    int rootNote;                   ///< MIDI note of the key's tonic (57 is A3)
    std::array<int, 4> chordRoots;  ///< Semitones above the tonic, one chord a bar
    std::array<bool, 4> chordMinor;
    std::uint32_t seed;  ///< Picks the lead melody
    Color sky;           ///< Cover: top of the sky
    Color horizon;       ///< Cover: glow at the horizon and the sun
    Color grid;          ///< Cover: the lines of the floor
};

/// The radio's songs, in playing order.
const std::vector<RadioSong>& RadioSongs();

/// Renders a whole song: intro, verse, chorus, break, chorus and outro, a minute or more.
synth::Samples MakeSong(const RadioSong& song);
/// Where the build keeps the rendered song, under the content folder.
std::filesystem::path SongFile(std::size_t index);
/// The cover: a sun over a glowing grid and a skyline, in the song's colours.
std::shared_ptr<Sprite> DrawCover(const RadioSong& song, int size = 256);

/// Registers "Music/Songs/<index>" (the clip, named after the song, read from the content folder)
/// and "Music/Covers/<index>".
void RegisterRadio(Engine& engine);
/// Starts reading the songs on worker threads, so that the game scene finds them decoded.
void PrepareRadio(Engine& engine);

}  // namespace skarveld
