/*
 * Makes a logged error fail the running test unless a guard object announced it. `main` hooks
 * `OnLog` into the log and a listener into GoogleTest; `OnLog` sorts errors into expected and
 * unexpected, and the listener empties the lists when a test starts and reports the unexpected
 * ones when it ends. The guards share these lists under `gMutex` and find their own entry by
 * index.
 */
#include <gtest/gtest.h>

#include <mutex>

#include "platform/system/log.h"
#include "support/log_guard.h"

namespace skarveld::testing {
namespace {

// Entries are switched off, not erased, while a test runs: erasing one would shift the indices
// that later guards hold.
struct Expectation {
    std::string fragment;
    int matches = 0;
    bool active = true;
};

std::mutex gMutex;
std::vector<std::string> gErrors;
std::vector<std::string> gUnexpected;
std::vector<Expectation> gExpectations;

void OnLog(LogLevel level, std::string_view message) {
    if (level != LogLevel::Error) return;
    std::lock_guard lock(gMutex);
    gErrors.emplace_back(message);
    // The first active match takes the message. With "HTTP" announced before "HTTP Error", one
    // "HTTP Error" message counts for the former alone, and the latter fails as never logged.
    for (auto& expectation : gExpectations) {
        if (expectation.active && message.find(expectation.fragment) != std::string_view::npos) {
            ++expectation.matches;
            return;
        }
    }
    gUnexpected.emplace_back(message);
}

class LogListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        // This voids every index, so a guard must not outlive the test that made it.
        std::lock_guard lock(gMutex);
        gErrors.clear();
        gUnexpected.clear();
        gExpectations.clear();
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        std::vector<std::string> unexpected;
        {
            std::lock_guard lock(gMutex);
            unexpected.swap(gUnexpected);
        }
        for (const auto& message : unexpected) ADD_FAILURE() << "unexpected logged error: " << message;
    }
};

}  // namespace

ExpectLoggedError::ExpectLoggedError(std::string fragment) : fragment_(std::move(fragment)) {
    std::lock_guard lock(gMutex);
    index_ = static_cast<int>(gExpectations.size());
    gExpectations.push_back({fragment_, 0, true});
}

ExpectLoggedError::~ExpectLoggedError() {
    int matches = 0;
    {
        std::lock_guard lock(gMutex);
        gExpectations[static_cast<std::size_t>(index_)].active = false;
        matches = gExpectations[static_cast<std::size_t>(index_)].matches;
    }
    EXPECT_GT(matches, 0) << "the error \"" << fragment_ << "\" was expected but never logged";
}

int ExpectLoggedError::Matches() const {
    std::lock_guard lock(gMutex);
    return gExpectations[static_cast<std::size_t>(index_)].matches;
}

AllowLoggedError::AllowLoggedError(std::string fragment) {
    std::lock_guard lock(gMutex);
    index_ = static_cast<int>(gExpectations.size());
    gExpectations.push_back({std::move(fragment), 0, true});
}

AllowLoggedError::~AllowLoggedError() {
    std::lock_guard lock(gMutex);
    gExpectations[static_cast<std::size_t>(index_)].active = false;
}

int AllowLoggedError::Matches() const {
    std::lock_guard lock(gMutex);
    return gExpectations[static_cast<std::size_t>(index_)].matches;
}

// A copy of every error, the announced ones included.
std::vector<std::string> LoggedErrors() {
    std::lock_guard lock(gMutex);
    return gErrors;
}

}  // namespace skarveld::testing

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    skarveld::Log::AddSink(skarveld::testing::OnLog);
    skarveld::Log::SetConsoleLevel(skarveld::LogLevel::Warning);
    ::testing::UnitTest::GetInstance()->listeners().Append(new skarveld::testing::LogListener);
    return RUN_ALL_TESTS();
}
