/*
 * Wraps POSIX calls and std::filesystem so that failures come back as return values. A writer
 * fills a sibling file completely before renaming it over the target, and renames are followed by
 * a sync of the containing folder. Error texts are optional: callers may pass null where they need
 * only the result.
 */
#include "platform/system/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace skarveld::Files {

namespace {
// Reads errno, so it has to run before cleanup calls such as close and unlink, which may overwrite
// it.
std::string ErrnoText(const char* what, const fs::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

void SetError(std::string* error, std::string text) {
    if (error != nullptr) *error = std::move(text);
}

bool SyncFolder(const fs::path& folder) {
    // The parent of a bare name such as "save.json" is empty, which means the current folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}
}  // namespace

std::optional<std::string> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // An empty file sets the fail bit on buffer, not the bad bit on in, and so yields an empty
    // string.
    if (in.bad()) return std::nullopt;
    return buffer.str();
}

bool WriteAtomic(const fs::path& path, std::string_view bytes, std::string* error) {
    fs::path temporary = path;
    // Appending to the name keeps the temporary file in the target's folder, as rename cannot
    // cross file systems.
    temporary += ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetError(error, ErrnoText("cannot create", temporary));
        return false;
    }
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            // Interrupted before any byte was taken; the same range is tried again.
            if (errno == EINTR) continue;
            SetError(error, ErrnoText("cannot write", temporary));
            ::close(fd);
            ::unlink(temporary.c_str());
            return false;
        }
        // A write may be partial: if 4 of 10 bytes were taken, the next round starts at byte 4
        // with 6 left.
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    // The bytes must reach the disk before the rename, or a crash could leave the new name on
    // incomplete contents.
    if (::fsync(fd) != 0) {
        SetError(error, ErrnoText("cannot sync", temporary));
        ::close(fd);
        ::unlink(temporary.c_str());
        return false;
    }
    ::close(fd);
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        SetError(error, ErrnoText("cannot replace", path));
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(path.parent_path());
    return true;
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Remove(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
    // Judged by a fresh lookup, so a file that was already missing counts as removed.
    return !Exists(path);
}

std::optional<fs::path> MoveAside(const fs::path& path, std::string_view reason) {
    for (int n = 1; n < 1000; ++n) {
        fs::path target = path;
        target += "." + std::string(reason) + "-" + std::to_string(n);
        // A taken name moves on to the next number, up to 999; a failed rename ends the search at
        // once.
        if (Exists(target)) continue;
        std::error_code ec;
        fs::rename(path, target, ec);
        if (ec) return std::nullopt;
        SyncFolder(path.parent_path());
        return target;
    }
    return std::nullopt;
}

bool EnsureWritableFolder(const fs::path& folder, std::string* error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // create_directories returns false for a folder that already exists, so the outcome is checked
    // here; a plain file at that path fails too.
    if (!fs::is_directory(folder, ec)) {
        SetError(error, "cannot make the folder " + folder.string());
        return false;
    }
    // Creating an entry in a folder takes both write and search permission.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        SetError(error, ErrnoText("cannot write in", folder));
        return false;
    }
    return true;
}

}  // namespace skarveld::Files
