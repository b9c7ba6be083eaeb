#pragma once
/// Secrets of the desktop user (access keys of web services), kept in the session's keyring.

#include <optional>
#include <string>

namespace skarveld {

class CredentialStore {
public:
    /// Keeps the secret under the service and account names, replacing an earlier one. False with
    /// `error` set when no keyring can be reached or it refuses.
    static bool Store(const std::string& service, const std::string& account, const std::string& secret,
                      std::string* error = nullptr);
    /// The secret kept under those names; nothing when there is none or no keyring can be reached
    /// (then `error` says why).
    static std::optional<std::string> Lookup(const std::string& service, const std::string& account,
                                             std::string* error = nullptr);
};

}  // namespace skarveld
