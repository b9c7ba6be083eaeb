/*
 * Sends one blocking POST through libcurl and gathers the answer into an HttpResponse. Post starts
 * the library once per process, builds the header list, sets the options and performs the
 * transfer, during which libcurl hands the body and header lines to the two Collect callbacks. The
 * handle and header list belong to smart pointers, so each early return frees them.
 */
#include "platform/web/http_client.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace skarveld {

namespace {

void InitialiseOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::size_t CollectBody(char* data, std::size_t size, std::size_t count, void* target) {
    // The body arrives in pieces, so each is appended; returning a count other than the one
    // received would make libcurl abort the transfer.
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

/// Keeps the status line of the last answer: after a redirect or a "100 Continue" a new one starts.
std::size_t CollectHeader(char* data, std::size_t size, std::size_t count, void* target) {
    std::string_view line(data, size * count);
    if (line.rfind("HTTP/", 0) == 0) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
        *static_cast<std::string*>(target) = std::string(line);
    }
    return size * count;
}

struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

}  // namespace

HttpResponse HttpClient::Post(const std::string& url, std::string_view body, const HttpHeaders& headers,
                              const HttpOptions& options) {
    InitialiseOnce();
    HttpResponse response;
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        response.error = "the HTTP library could not start a request";
        return response;
    }
    std::unique_ptr<curl_slist, SlistDeleter> headerList;
    for (const auto& [name, value] : headers) {
        std::string line = name;
        line += ": ";
        line += value;
        curl_slist* grown = curl_slist_append(headerList.get(), line.c_str());
        if (grown == nullptr) {
            response.error = "out of memory for the request headers";
            return response;
        }
        // Appending to a non-empty list returns the same head, so a reset without this release
        // would free the list it is about to own.
        static_cast<void>(headerList.release());  // the grown list holds the earlier lines too
        headerList.reset(grown);
    }
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_POST, 1L);
    // libcurl keeps this pointer without copying, so body must stay alive until the transfer ends;
    // the explicit size lets it hold zero bytes.
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headerList.get());
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, CollectBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &response.body);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, CollectHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &response.statusLine);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    // The access key travels in a header: never hand it to a server whose certificate fails.
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
    if (options.stallTimeoutSeconds > 0) {
        // Less than 1 byte per second over the stall time ends the transfer; with 0 both options
        // stay unset and no stall limit applies.
        curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, options.stallTimeoutSeconds);
    }

    const CURLcode result = curl_easy_perform(handle);
    if (result != CURLE_OK) {
        // A transfer that broke off midway may have left part of a body, which is dropped so that
        // it cannot pass for an answer.
        response.status = 0;
        response.body.clear();
        response.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(result);
        return response;
    }
    // Statuses such as 404 also get here, because libcurl counts them as completed transfers;
    // their body is kept for the caller.
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response.status);
    if (response.statusLine.empty()) response.statusLine = "HTTP " + std::to_string(response.status);
    return response;
}

}  // namespace skarveld
