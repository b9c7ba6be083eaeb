#pragma once
/// A chat-completion service on the loopback address that answers as a test scripts it.

#include <httplib.h>

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace skarveld::testing {

struct SeenRequest {
    std::string path;
    std::string authorization;
    std::string contentType;
    std::string body;
};

class LoopbackService {
public:
    /// Answers the n-th request (0-based) with the status and body that `answer` gives.
    using Answer = std::function<std::pair<int, std::string>(int n, const SeenRequest& request)>;

    explicit LoopbackService(Answer answer) : answer_(std::move(answer)) {
        server_.Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
            SeenRequest seen{request.path, request.get_header_value("Authorization"),
                             request.get_header_value("Content-Type"), request.body};
            int n = 0;
            {
                std::lock_guard lock(mutex_);
                n = static_cast<int>(seen_.size());
                seen_.push_back(seen);
            }
            auto [status, body] = answer_(n, seen);
            response.status = status;
            response.set_content(body, "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Stopping works only once the loop runs, so a service that is built to be closed at once waits for it.
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~LoopbackService() {
        server_.stop();
        thread_.join();
    }

    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string CompletionsUrl() const { return Address() + "/v1/chat/completions"; }
    std::vector<SeenRequest> Seen() {
        std::lock_guard lock(mutex_);
        return seen_;
    }

    static std::string AnswerWith(const std::string& content) {
        return R"({"choices": [{"message": {"role": "assistant", "content": )" + Quoted(content) + "}}]}";
    }
    static std::string ErrorWith(const std::string& message) {
        return R"({"error": {"message": )" + Quoted(message) + "}}";
    }

private:
    static std::string Quoted(const std::string& text) {
        std::string quoted = "\"";
        for (char c : text) {
            if (c == '"' || c == '\\') quoted += '\\';
            quoted += c;
        }
        return quoted + "\"";
    }

    Answer answer_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::vector<SeenRequest> seen_;
};

}  // namespace skarveld::testing
