/*
 * Stores and looks up secrets in the desktop keyring through libsecret's blocking calls. Both
 * methods address an entry by the same schema and the same service and account pair, so what one
 * stores the other finds, and both turn a GError into the caller's optional text.
 */
#include "platform/web/credential_store.h"

#include <libsecret/secret.h>

namespace skarveld {

namespace {

const SecretSchema& Schema() {
    static const SecretSchema schema = {
        "org.skarveld.Credential",
        SECRET_SCHEMA_NONE,
        {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"account", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, {}}},
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr};
    return schema;
}

// Takes ownership of failure, which must not be null, and frees it even when the caller passed no
// error string.
void TakeError(GError* failure, std::string* error) {
    if (error != nullptr) *error = failure->message != nullptr ? failure->message : "the keyring refused";
    g_error_free(failure);
}

}  // namespace

bool CredentialStore::Store(const std::string& service, const std::string& account, const std::string& secret,
                            std::string* error) {
    GError* failure = nullptr;
    const std::string label = service + " (" + account + ")";
    // The name and value pairs must match the schema's attributes, and the last nullptr ends the
    // variable argument list.
    const gboolean stored =
        secret_password_store_sync(&Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(), nullptr,
                                   &failure, "service", service.c_str(), "account", account.c_str(), nullptr);
    if (failure != nullptr) {
        TakeError(failure, error);
        return false;
    }
    if (!stored && error != nullptr) *error = "the keyring did not keep the secret";
    return stored != FALSE;
}

std::optional<std::string> CredentialStore::Lookup(const std::string& service, const std::string& account,
                                                   std::string* error) {
    GError* failure = nullptr;
    gchar* found = secret_password_lookup_sync(&Schema(), nullptr, &failure, "service", service.c_str(), "account",
                                               account.c_str(), nullptr);
    if (failure != nullptr) {
        TakeError(failure, error);
        return std::nullopt;
    }
    // A missing entry is not an error: the result is empty and error stays untouched, which tells
    // it apart from a failure.
    if (found == nullptr) return std::nullopt;
    std::string secret(found);
    secret_password_free(found);  // wipes the copy the keyring gave us
    return secret;
}

}  // namespace skarveld
