/*
 * Turns one missing word into a chat-completion request, posts it and passes the answer's text
 * back to the caller. Submit extends the entry's conversation with two user messages, RequestJson
 * serializes that conversation, and PostReq sends the body, decodes the reply and runs the
 * callbacks. All of it runs on the calling thread, so Submit returns only after the callbacks have
 * run or the request has failed. The conversation is shared through a pointer in the request and
 * must outlive the call. Failures are reported as false plus log lines.
 */
#include "chat_gpt_api.h"

#include <nlohmann/json.hpp>

#include <thread>

#include "localization/prefix.h"
#include "localization/utils.h"
#include "platform/system/log.h"
#include "platform/web/credential_store.h"

namespace skarveld {

namespace {

using Json = nlohmann::ordered_json;

constexpr long kTooManyRequests = 429;
constexpr std::string_view kCompletionsSuffix = "/completions";
constexpr std::string_view kBearer = "Bearer ";
constexpr std::string_view kKeyShownAs = "[access key]";

/// The key that the headers carry, so that it can be kept out of every logged line.
std::string KeyIn(const HttpHeaders& headers) {
    for (const auto& [name, value] : headers) {
        // The prefix match mirrors what ReqHeaders builds; both use kBearer, so a change to the
        // scheme there must keep this test matching.
        if (name == "Authorization" && value.rfind(kBearer, 0) == 0) return value.substr(kBearer.size());
    }
    return {};
}

std::string Redacted(std::string text, const std::string& key) {
    // An empty key would match at every position, and the loop below would insert the placeholder
    // without end.
    if (key.empty()) return text;
    // The search resumes behind the inserted placeholder, so a key that happens to occur inside it
    // is not replaced again. With key "abc" and text "x abc y abc", the first hit is at 2 and the
    // next search starts at 14.
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + kKeyShownAs.size()))
        text.replace(at, key.size(), kKeyShownAs);
    return text;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    // The size test comes first because the subtraction would wrap around for a text shorter than
    // the suffix.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

/// The service's own words on a failed request, when its answer says any.
std::optional<std::string> ServiceErrorMessage(const std::string& body) {
    // With exceptions turned off, a body that is not JSON, such as an HTML error page, comes back
    // as a discarded value and yields no message.
    const Json answer = Json::parse(body, nullptr, false);
    if (answer.is_discarded() || !answer.is_object()) return std::nullopt;
    auto error = answer.find("error");
    if (error == answer.end() || !error->is_object()) return std::nullopt;
    auto message = error->find("message");
    if (message == error->end() || !message->is_string()) return std::nullopt;
    return message->get<std::string>();
}

/// The decoded answer, or nothing with the reason.
std::optional<ChatGPTRes> DecodeAnswer(const std::string& body, std::string& reason) {
    const Json answer = Json::parse(body, nullptr, false);
    if (answer.is_discarded()) {
        reason = "the answer is not JSON";
        return std::nullopt;
    }
    ChatGPTRes decoded;
    const auto choices = answer.is_object() ? answer.find("choices") : answer.end();
    if (choices != answer.end() && choices->is_array()) {
        for (const Json& choice : *choices) {
            // The contains test must come first: operator[] on a const object requires the key to
            // exist.
            const Json* message = choice.is_object() && choice.contains("message") ? &choice["message"] : nullptr;
            if (message == nullptr || !message->is_object() || !message->contains("content") ||
                !(*message)["content"].is_string()) {
                // One unusable choice rejects the whole answer, even when earlier choices were
                // decoded.
                reason = "a choice of the answer has no message text";
                return std::nullopt;
            }
            decoded.choices.push_back(
                {Message(message->value("role", std::string("assistant")), (*message)["content"].get<std::string>())});
        }
    }
    // PostReq relies on this check when it takes the front choice without testing for an empty
    // list.
    if (decoded.choices.empty()) {
        reason = "the answer has no choices";
        return std::nullopt;
    }
    return decoded;
}

}  // namespace

bool Requests::PostReq(const std::string& uri, const std::string& json, const GptSubmitData& gptSubmitData,
                       const std::function<void(const ChatGPTRes&)>& callback, const MessageAction& messageAction,
                       const HttpHeaders& headers, const RetryPolicy& retry) {
    const std::string key = KeyIn(headers);
    TranslateData result{gptSubmitData.WordId, std::nullopt, gptSubmitData.SupportedLanguage};
    // The loop has no condition of its own: only a 429 reaches its end and goes round again, and
    // every other outcome returns.
    for (int attempt = 0;; ++attempt) {
        const HttpResponse response = HttpClient::Post(uri, json, headers);
        if (response.TransportFailed()) {
            Log::Error("Error: {}", Redacted(response.error, key));
            return false;
        }
        if (!response.Succeeded()) {
            Log::Error("HTTP Error: {}", Redacted(response.statusLine, key));
            // For other addresses the status line is all that gets logged, and even a 429 is
            // final.
            if (!EndsWith(uri, kCompletionsSuffix)) return false;
            if (std::optional<std::string> message = ServiceErrorMessage(response.body)) {
                Log::Error("{}", Redacted(*message, key));
            } else {
                Log::Error("Error: the error answer carries no message");
            }
            if (response.status != kTooManyRequests) return false;
            // The attempt number equals the retries already made, so a limit of 4 allows five
            // posts in all, and a limit of 0 just one.
            if (attempt >= retry.maxRateLimitRetries) {
                Log::Error("Error: still too many requests after {} retries; given up", retry.maxRateLimitRetries);
                return false;
            }
            Log::Warning("retrying...");
            // With the default pause of 2000 ms the four waits are 2, 4, 6 and 8 seconds, 20 in
            // total.
            std::this_thread::sleep_for(retry.pause * (attempt + 1));
            continue;
        }
        std::string reason;
        std::optional<ChatGPTRes> answer = DecodeAnswer(response.body, reason);
        if (!answer) {
            Log::Error("Error: {}", reason);
            return false;
        }
        // This callback is called untested, so it must hold a function; messageAction may be
        // empty.
        callback(*answer);
        result.Message = answer->choices.front().message.content;
        if (messageAction) messageAction(result);
        return true;
    }
}

std::string ChatGptApi::ApiKey(const std::filesystem::path& dataFolder) {
    if (std::optional<std::string> stored = CredentialStore::Lookup(CredentialService, CredentialAccount))
        return *stored;
    try {
        return Utils::LoadDataEditor<PanelOptions>(Prefix::PanelOptions(dataFolder)).apiKey;
    } catch (const RecordDecodeError&) {
        return {};  // a broken options file holds no usable key; the tool reports the file elsewhere
    }
}

HttpHeaders ChatGptApi::ReqHeaders(const std::string& apiKey) {
    return {{"Authorization", std::string(kBearer) + apiKey}, {"Content-Type", "application/json"}};
}

std::string ChatGptApi::RequestJson(const GptSubmitData& gptSubmitData) {
    Json messages = Json::array();
    // Chat is dereferenced unchecked here; Submit rejects a null one beforehand, and a direct
    // caller must do the same.
    for (const Message& message : gptSubmitData.Chat->CurrentChat())
        messages.push_back({{"role", message.role}, {"content", message.content}});
    Json request;
    request["model"] = SelectedModel;
    request["messages"] = std::move(messages);
    request["max_tokens"] = gptSubmitData.MaxToken;
    // Sent as the shortest decimal of the float, so 0.1 reads 0.1 and not 0.100000001.
    request["temperature"] = std::stod(fmt::format("{}", gptSubmitData.Temperature));
    return request.dump();
}

bool ChatGptApi::Submit(const std::string& uri, const std::string& apiKey, const GptSubmitData& gptSubmitData,
                        const MessageAction& messageAction, const RetryPolicy& retry) {
    if (gptSubmitData.Chat == nullptr) {
        Log::Error("Error: a translation of {} was submitted without its conversation", gptSubmitData.WordId);
        return false;
    }
    // Both messages must be appended before the body is built, instruction first, because the
    // instruction refers to the next message. They stay in the conversation if the post fails,
    // while retries resend the finished body and append nothing.
    gptSubmitData.Chat->UserMessage(gptSubmitData.Text);
    gptSubmitData.Chat->UserMessage(gptSubmitData.Sentence);
    const std::string body = RequestJson(gptSubmitData);
    // The answer's first choice is all the tool reads; the entry's result carries it.
    return Requests::PostReq(
        uri, body, gptSubmitData, [](const ChatGPTRes&) {}, messageAction, ReqHeaders(apiKey), retry);
}

}  // namespace skarveld
