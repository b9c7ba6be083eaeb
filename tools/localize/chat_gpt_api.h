#pragma once
/// The client of the chat-completion service that translates missing words: the request and
/// answer records, the access key and headers, and the posting routine with bounded retries.

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "localization/chat.h"
#include "localization/supported_language.h"
#include "platform/web/http_client.h"

namespace skarveld {

/// One translation request.
struct GptSubmitData {
    std::string WordId;  ///< The entry being translated.
    std::string Text;    ///< The instruction, sent as the first of two user messages.
    float Temperature = 0.1f;
    int MaxToken = 2048;  ///< Longest answer, in tokens.
    skarveld::SupportedLanguage SupportedLanguage = skarveld::SupportedLanguage::English;  ///< Of the answer.
    std::string Sentence;            ///< The text to translate, sent as the second user message.
    skarveld::Chat* Chat = nullptr;  ///< The entry's conversation, which the request extends; required.
};

/// An answer, with the entry and language it was asked for.
struct TranslateData {
    std::string WordId;
    std::optional<std::string> Message;
    skarveld::SupportedLanguage SupportedLanguage = skarveld::SupportedLanguage::English;
};

struct ChatGPTChoices {
    skarveld::Message message;
};
/// A successful answer of the service.
struct ChatGPTRes {
    std::vector<ChatGPTChoices> choices;
};

/// How often a "429 Too Many Requests" is tried again, and how long to wait before each try.
struct RetryPolicy {
    int maxRateLimitRetries = 4;
    std::chrono::milliseconds pause{2000};  ///< Grows with each try: pause, 2 × pause, …
};

using MessageAction = std::function<void(const TranslateData&)>;

/// Posts one request body and reports its answer.
class Requests {
public:
    /// Posts the JSON and waits. On success `callback` receives the decoded answer and then
    /// `messageAction` (when given) the entry's result; on any failure the errors are logged and
    /// neither runs. A 429 from a completions endpoint is posted again, up to the policy's bound.
    /// The access key in the headers never reaches the log. True when the callbacks ran.
    static bool PostReq(const std::string& uri, const std::string& json, const GptSubmitData& gptSubmitData,
                        const std::function<void(const ChatGPTRes&)>& callback, const MessageAction& messageAction,
                        const HttpHeaders& headers, const RetryPolicy& retry = {});
};

class ChatGptApi {
public:
    static constexpr const char* SelectedModel = "gpt-3.5-turbo";
    /// The endpoint's path; the service's address is a setting of the tool.
    static constexpr const char* EndpointPath = "/v1/chat/completions";
    /// Where the access key lives in the credential store.
    static constexpr const char* CredentialService = "skarveld-localize";
    static constexpr const char* CredentialAccount = "chat-completions";

    /// The access key: the credential store's, else the one an older options file in the data
    /// folder holds, else the empty text.
    static std::string ApiKey(const std::filesystem::path& dataFolder);
    /// ("Authorization", "Bearer " + key), ("Content-Type", "application/json").
    static HttpHeaders ReqHeaders(const std::string& apiKey);
    /// The request body: the model, the whole conversation, `max_tokens` and `temperature`.
    static std::string RequestJson(const GptSubmitData& gptSubmitData);

    /// Runs one translation to its end: appends the instruction and the sentence to the entry's
    /// conversation, posts it and hands the answer to `messageAction`. True when an answer came.
    static bool Submit(const std::string& uri, const std::string& apiKey, const GptSubmitData& gptSubmitData,
                       const MessageAction& messageAction, const RetryPolicy& retry = {});
};

}  // namespace skarveld
