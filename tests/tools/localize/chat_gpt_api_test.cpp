/*
 * Posts through `ChatGptApi::Submit` to a service on the loopback whose answers come from a
 * lambda, then compares what the service saw with what the callback received. Failed answers also
 * log errors, and each test has to announce those before it submits, or the log guard fails it.
 * The last two tests check the request headers and the `Prompt` text without any service.
 */
#include "localize/chat_gpt_api.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "localize/prompt.h"
#include "loopback_service.h"
#include "support/log_guard.h"

namespace skarveld {
namespace {

using testing::LoopbackService;

constexpr const char* kKey = "sk-test-1234567890";
// Three further posts after a 429, with no wait between them, so the retry tests run at full
// speed.
const RetryPolicy kNoPause{3, std::chrono::milliseconds(0)};

GptSubmitData Request(Chat& chat) {
    GptSubmitData data;
    data.WordId = "GARAGE";
    data.Text = "Translate into Turkish.";
    // 0.25 is exact in binary, so it comes back unchanged from float through JSON to double.
    data.Temperature = 0.25f;
    data.MaxToken = 64;
    data.SupportedLanguage = SupportedLanguage::Turkish;
    data.Sentence = "Garage";
    // Only a pointer: the chat must outlive the request, and what `Submit` adds to it is there for
    // the next request.
    data.Chat = &chat;
    return data;
}

TEST(ChatGptApi, SendsTheConversationAndDeliversTheAnswerOnce) {
    LoopbackService service([](int, const testing::SeenRequest&) {
        return std::pair{200, LoopbackService::AnswerWith("Garaj")};
    });
    Chat chat;
    chat.SystemMessage("You translate.");
    std::vector<TranslateData> delivered;
    const auto collect = [&](const TranslateData& data) { delivered.push_back(data); };
    ASSERT_TRUE(ChatGptApi::Submit(service.CompletionsUrl(), kKey, Request(chat), collect, kNoPause));
    ASSERT_TRUE(ChatGptApi::Submit(service.CompletionsUrl(), kKey, Request(chat), collect, kNoPause));

    const auto seen = service.Seen();
    // Asserted rather than expected, because the lines below index into `seen`.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].path, "/v1/chat/completions");
    EXPECT_EQ(seen[0].authorization, std::string("Bearer ") + kKey);
    EXPECT_EQ(seen[0].contentType, "application/json");
    const auto first = nlohmann::json::parse(seen[0].body);
    EXPECT_EQ(first["model"], "gpt-3.5-turbo");
    EXPECT_EQ(first["max_tokens"], 64);
    EXPECT_DOUBLE_EQ(first["temperature"].get<double>(), 0.25);
    std::vector<std::string> roles;
    for (const auto& message : first["messages"]) roles.push_back(message["role"]);
    // The system turn set on the chat comes first, then two user turns, of which the last is the
    // bare sentence to translate.
    EXPECT_EQ(roles, (std::vector<std::string>{"system", "user", "user"}));
    EXPECT_EQ(first["messages"][2]["content"], "Garage");
    // The second request carries the first one's turns: five messages in all.
    EXPECT_EQ(nlohmann::json::parse(seen[1].body)["messages"].size(), 5u);

    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0].WordId, "GARAGE");
    EXPECT_EQ(delivered[0].Message, "Garaj");
    EXPECT_EQ(delivered[0].SupportedLanguage, SupportedLanguage::Turkish);
}

TEST(ChatGptApi, TooManyRequestsIsPostedAgainWithTheSameBody) {
    // `n` counts the requests from 0: the first is turned away, the second answered.
    LoopbackService service([](int n, const testing::SeenRequest&) {
        return n == 0 ? std::pair{429, LoopbackService::ErrorWith("Rate limit reached")}
                      : std::pair{200, LoopbackService::AnswerWith("Garaj")};
    });
    testing::ExpectLoggedError status("HTTP Error: HTTP/1.1 429 Too Many Requests");
    // A logged message counts for one expectation only, the first that matches, so the service's
    // own text has to arrive in a message apart from the status line.
    testing::ExpectLoggedError message("Rate limit reached");
    Chat chat;
    int deliveries = 0;
    EXPECT_TRUE(ChatGptApi::Submit(
        service.CompletionsUrl(), kKey, Request(chat),
        [&](const TranslateData& data) {
            ++deliveries;
            EXPECT_EQ(data.Message, "Garaj");
        },
        kNoPause));
    EXPECT_EQ(deliveries, 1);
    const auto seen = service.Seen();
    ASSERT_EQ(seen.size(), 2u);
    // Equal bodies show that the retry does not add the user's turns to the conversation a second
    // time.
    EXPECT_EQ(seen[0].body, seen[1].body);
}

TEST(ChatGptApi, EndlessTooManyRequestsIsGivenUpAfterTheBound) {
    LoopbackService service([](int, const testing::SeenRequest&) {
        return std::pair{429, LoopbackService::ErrorWith("Rate limit reached")};
    });
    testing::ExpectLoggedError status("HTTP Error: HTTP/1.1 429");
    testing::ExpectLoggedError message("Rate limit reached");
    testing::ExpectLoggedError givenUp("given up");
    Chat chat;
    bool delivered = false;
    EXPECT_FALSE(ChatGptApi::Submit(
        service.CompletionsUrl(), kKey, Request(chat), [&](const TranslateData&) { delivered = true; }, kNoPause));
    EXPECT_FALSE(delivered);
    // The first post and three retries: four requests.
    EXPECT_EQ(service.Seen().size(), static_cast<std::size_t>(kNoPause.maxRateLimitRetries + 1));
}

TEST(ChatGptApi, FailedAnswersEndWithoutCallbackAndKeepTheKeyOutOfTheLog) {
    // Each row is one answer of the service and the fragments that must be logged for it. The
    // first row's body repeats the key, and its log line must show a placeholder instead.
    const struct {
        const char* name;
        int status;
        std::string body;
        std::vector<std::string> logged;
    } cases[] = {
        {"unauthorized",
         401,
         LoopbackService::ErrorWith(std::string("Incorrect key ") + kKey),
         {"HTTP Error: HTTP/1.1 401 Unauthorized", "Incorrect key [access key]"}},
        {"server error", 500, "<html>oops</html>", {"HTTP Error: HTTP/1.1 500", "carries no message"}},
        {"no choices", 200, R"({"choices": []})", {"Error: the answer has no choices"}},
        {"not JSON", 200, "Hello there", {"Error: the answer is not JSON"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackService service([&](int, const testing::SeenRequest&) { return std::pair{c.status, c.body}; });
        // The guards can be neither copied nor moved, so the vector holds pointers. They are
        // destroyed at the end of each round, before the trace, so a missing error is reported
        // with the name of its case.
        std::vector<std::unique_ptr<testing::ExpectLoggedError>> expected;
        for (const std::string& fragment : c.logged)
            expected.push_back(std::make_unique<testing::ExpectLoggedError>(fragment));
        Chat chat;
        bool delivered = false;
        EXPECT_FALSE(ChatGptApi::Submit(
            service.CompletionsUrl(), kKey, Request(chat), [&](const TranslateData&) { delivered = true; }, kNoPause));
        EXPECT_FALSE(delivered);
        // One request only: unlike a 429, these answers are not tried again.
        EXPECT_EQ(service.Seen().size(), 1u);
        // Goes through all errors logged since the test began, so later rounds check the earlier
        // rows again.
        for (const std::string& error : testing::LoggedErrors())
            EXPECT_EQ(error.find(kKey), std::string::npos) << error;
    }
}

TEST(ChatGptApi, ARefusedConnectionIsLogged) {
    std::string address;
    {
        // Started only to obtain an address: the service is gone at the end of the block, so
        // nothing answers there when `Submit` connects.
        LoopbackService closed([](int, const testing::SeenRequest&) { return std::pair{200, std::string()}; });
        address = closed.CompletionsUrl();
    }
    // Just the common prefix, so the test does not depend on how the connection failure is worded.
    testing::ExpectLoggedError refused("Error: ");
    Chat chat;
    bool delivered = false;
    EXPECT_FALSE(ChatGptApi::Submit(
        address, kKey, Request(chat), [&](const TranslateData&) { delivered = true; }, kNoPause));
    EXPECT_FALSE(delivered);
}

TEST(ChatGptApi, HeadersCarryTheKeyEvenWhenEmpty) {
    // An empty key still gives the whole header, with the space after "Bearer" kept.
    EXPECT_EQ(ChatGptApi::ReqHeaders(""),
              (HttpHeaders{{"Authorization", "Bearer "}, {"Content-Type", "application/json"}}));
}

TEST(Prompt, UserTurnsEndWithTheBotsName) {
    Prompt prompt("Ada", "Hi");
    // There is no prompt until the first turn is appended.
    EXPECT_FALSE(prompt.CurrentPrompt());
    prompt.AppendText(Prompt::Speaker::User, "Hello");
    // A user turn also opens the bot's line, ending in its name and a colon. The bot's text then
    // lands directly behind it, without a second name.
    EXPECT_EQ(prompt.CurrentPrompt(), "Hi \n User: Hello \n Ada: ");
    prompt.AppendText(Prompt::Speaker::Bot, "Hey");
    EXPECT_EQ(prompt.CurrentPrompt(), "Hi \n User: Hello \n Ada: Hey");
}

}  // namespace
}  // namespace skarveld
