#pragma once
/// Blocking HTTP requests with verified certificates, for tools that talk to web services.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace skarveld {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

/// What came back: a status with its body, or a transport error and no status.
struct HttpResponse {
    long status = 0;         ///< The HTTP status; 0 when no answer arrived.
    std::string statusLine;  ///< "HTTP/1.1 429 Too Many Requests", as the server sent it.
    std::string body;
    std::string error;  ///< Why no answer arrived (refused, unreachable, time-out); empty otherwise.

    bool TransportFailed() const { return status == 0; }
    bool Succeeded() const { return status >= 200 && status < 300; }
};

struct HttpOptions {
    long connectTimeoutSeconds = 15;  // s; a service that takes no call in this time is not there
    /// An answer that sends nothing for this long is given up (s); 0 waits for ever. A slow answer
    /// that keeps sending is never cut, so a long translation still arrives.
    long stallTimeoutSeconds = 120;
};

class HttpClient {
public:
    /// Posts the body with the headers in the given order and waits for the whole answer.
    static HttpResponse Post(const std::string& url, std::string_view body, const HttpHeaders& headers,
                             const HttpOptions& options = {});
};

}  // namespace skarveld
