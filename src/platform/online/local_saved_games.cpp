/*
 * Stores each saved game as a JSON record whose bytes are held as base64 text, since JSON strings
 * cannot carry arbitrary bytes. Every operation queues its file work on the worker, and the
 * results are passed to the callback from there. A handle carries only a name and a description,
 * so each read goes back to the file for the payload.
 */
#include "platform/online/local_saved_games.h"

#include <optional>

#include "platform/system/files.h"
#include "platform/system/json.h"
#include "platform/system/log.h"

namespace skarveld {

namespace {
constexpr std::string_view kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Three bytes become four characters of six bits each, with '=' in place of missing bytes. "Ma"
// forms the chunk 0x4D6100, whose first three groups are 19, 22 and 4, giving "TWE=".
std::string Encode(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes reserve (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // The cast to unsigned char keeps bytes above 127 from being sign-extended over the rest
        // of the chunk.
        unsigned chunk = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) chunk |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) chunk |= static_cast<unsigned char>(bytes[i + 2]);
        out += kBase64[(chunk >> 18) & 63];
        out += kBase64[(chunk >> 12) & 63];
        out += i + 1 < bytes.size() ? kBase64[(chunk >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kBase64[chunk & 63] : '=';
    }
    return out;
}

std::optional<std::string> Decode(std::string_view text) {
    // Whole groups only. Empty text passes and decodes to an empty string, which is a valid result
    // and not a failure.
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        unsigned chunk = 0;
        int padding = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            char c = text[i + j];
            unsigned value = 0;
            // Padding may stand only in the last two places of the final group. It adds six zero
            // bits to the chunk.
            if (c == '=' && j >= 2 && i + 4 == text.size()) {
                // The check that no padding came before refuses a letter after '=', as in "TW=E".
                ++padding;
            } else if (std::size_t at = kBase64.find(c); at != std::string_view::npos && padding == 0) {
                value = static_cast<unsigned>(at);
            } else {
                return std::nullopt;
            }
            chunk = (chunk << 6) | value;
        }
        out += static_cast<char>((chunk >> 16) & 255);
        // Each '=' takes one byte off the end: "TWE=" has one, so two bytes come out.
        if (padding < 2) out += static_cast<char>((chunk >> 8) & 255);
        if (padding < 1) out += static_cast<char>(chunk & 255);
    }
    return out;
}

/// A record file: {"name": …, "description": …, "payload": base64}. Nothing when missing or unreadable;
/// `broken` tells the two apart.
std::optional<Json> ReadRecord(const std::filesystem::path& path, bool* broken) {
    *broken = false;
    // A missing file returns with broken still false, which Read takes as a record not written
    // yet.
    if (!Files::Exists(path)) return std::nullopt;
    std::optional<std::string> text = Files::ReadAll(path);
    std::optional<Json> record = text ? Json::Parse(*text) : std::nullopt;
    if (!record || !record->IsObject()) {
        *broken = true;
        return std::nullopt;
    }
    return record;
}

std::string TextMember(const Json& record, std::string_view key) {
    const Json* member = record.Find(key);
    return member != nullptr && member->AsText() != nullptr ? *member->AsText() : std::string();
}
}  // namespace

LocalSavedGames::LocalSavedGames(std::filesystem::path folder) : folder_(std::move(folder)) {}

// Reading, committing and deleting all find the file through this path, so changing it cuts off
// the records already stored.
std::filesystem::path LocalSavedGames::RecordPath(const std::string& name) const {
    return folder_ / (name + kRecordExtension);
}

// Opening writes no record. A missing and an unreadable one both succeed with an empty
// description; the difference shows only in Read. The callback must not be empty, as it is called
// unchecked.
void LocalSavedGames::Open(const std::string& name, std::function<void(SavedGameStatus, SavedGameHandle)> onResult) {
    worker_.Post([this, name, onResult = std::move(onResult)] {
        std::string error;
        if (folder_.empty() || !Files::EnsureWritableFolder(folder_, &error)) {
            Log::Warning("Saved games: the cloud folder cannot be used: {}", error);
            onResult(SavedGameStatus::Failed, nullptr);
            return;
        }
        bool broken = false;
        std::optional<Json> record = ReadRecord(RecordPath(name), &broken);
        auto handle = std::make_shared<SavedGameRecord>();
        handle->name = name;
        if (record) handle->description = TextMember(*record, "description");
        onResult(SavedGameStatus::Success, handle);
    });
}

void LocalSavedGames::Read(SavedGameHandle record, std::function<void(SavedGameStatus, std::string)> onResult) {
    worker_.Post([this, record = std::move(record), onResult = std::move(onResult)] {
        if (!record) {
            onResult(SavedGameStatus::Failed, {});
            return;
        }
        bool broken = false;
        std::optional<Json> stored = ReadRecord(RecordPath(record->name), &broken);
        if (!stored) {
            // A record that was opened but never written holds no bytes.
            onResult(broken ? SavedGameStatus::Failed : SavedGameStatus::Success, {});
            return;
        }
        // A record without payload text gives an empty string here, so it reads as success with no
        // bytes.
        std::optional<std::string> bytes = Decode(TextMember(*stored, "payload"));
        if (!bytes) {
            onResult(SavedGameStatus::Failed, {});
            return;
        }
        onResult(SavedGameStatus::Success, std::move(*bytes));
    });
}

void LocalSavedGames::Commit(SavedGameHandle record, std::string description, std::string bytes,
                             std::function<void(SavedGameStatus, SavedGameHandle)> onResult) {
    // The job owns its handle, strings and callback, so the caller need not keep them alive until
    // it runs.
    worker_.Post([this, record = std::move(record), description = std::move(description), bytes = std::move(bytes),
                  onResult = std::move(onResult)] {
        if (!record) {
            onResult(SavedGameStatus::Failed, nullptr);
            return;
        }
        Json stored = Json::Object();
        stored["name"] = record->name;
        stored["description"] = description;
        stored["payload"] = Encode(bytes);
        std::string error;
        // The folder is not checked here as it is in Open; a failed write ends in a Failed result
        // with no handle.
        if (!Files::WriteAtomic(RecordPath(record->name), stored.Dump(), &error)) {
            Log::Warning("Saved games: {} was not written: {}", record->name, error);
            onResult(SavedGameStatus::Failed, nullptr);
            return;
        }
        // The new description goes into a fresh handle, and the one passed in stays unchanged.
        auto written = std::make_shared<SavedGameRecord>(SavedGameRecord{record->name, description});
        onResult(SavedGameStatus::Success, written);
    });
}

void LocalSavedGames::Delete(SavedGameHandle record) {
    // There is no callback to report to, so a null handle is dropped quietly before anything is
    // queued.
    if (!record) return;
    worker_.Post([this, record = std::move(record)] { Files::Remove(RecordPath(record->name)); });
}

}  // namespace skarveld
