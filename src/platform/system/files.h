#pragma once
/// Whole-file reads and durable, atomic whole-file writes.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace skarveld::Files {

namespace fs = std::filesystem;

/// The whole file, or nothing when it is missing or unreadable.
std::optional<std::string> ReadAll(const fs::path& path);

/// Writes beside the file, syncs it, renames it over the old one and syncs the folder, so that a
/// crash at any moment leaves either the old file or the new one, whole. On failure the old file is
/// untouched and `error` says why.
bool WriteAtomic(const fs::path& path, std::string_view bytes, std::string* error = nullptr);

bool Exists(const fs::path& path);
/// Removes a file; true when it is gone afterwards.
bool Remove(const fs::path& path);

/// Renames a file that cannot be used to a free name beside it ("GameData.json.broken-1", …) and
/// returns that name, or nothing when the rename failed.
std::optional<fs::path> MoveAside(const fs::path& path, std::string_view reason = "broken");

/// Makes the folder and its parents and checks that files can be written there.
bool EnsureWritableFolder(const fs::path& folder, std::string* error = nullptr);

}  // namespace skarveld::Files
