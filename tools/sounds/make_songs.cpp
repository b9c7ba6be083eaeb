// Renders the radio's songs into the build's content folder, so the game only reads them.
#include <cstdio>
#include <filesystem>
#include <string>

#include "content/sounds/radio_songs.h"
#include "platform/audio/wav_file.h"

// Exits 0 when every song is written, 1 at the first failed write, 2 on a wrong argument count.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CONTENT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path content = argv[1];
    const auto& songs = skarveld::RadioSongs();
    for (std::size_t i = 0; i < songs.size(); ++i) {
        // The same index picks name and song, so reordering the list changes which file holds
        // which song.
        const std::filesystem::path file = content / skarveld::SongFile(i);
        std::error_code ec;
        // This overload reports through ec instead of throwing; the write is tried either way.
        std::filesystem::create_directories(file.parent_path(), ec);
        std::string error;
        // Songs written before a failure stay on disk.
        if (!skarveld::WriteWav(file, skarveld::MakeSong(songs[i]), skarveld::synth::kRate, &error)) {
            std::fprintf(stderr, "%s: %s\n", file.c_str(), error.c_str());
            return 1;
        }
    }
    return 0;
}
