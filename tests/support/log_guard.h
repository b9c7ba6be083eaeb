#pragma once
/// Every test fails on a logged error that it did not announce. A test that provokes one says so:
///
///     ExpectLoggedError expected("is not JSON");
///     ...  // the error is logged here
///
/// and fails when the announced error was never logged.

#include <string>
#include <vector>

namespace skarveld::testing {

class ExpectLoggedError {
public:
    explicit ExpectLoggedError(std::string fragment);
    ~ExpectLoggedError();
    ExpectLoggedError(const ExpectLoggedError&) = delete;
    ExpectLoggedError& operator=(const ExpectLoggedError&) = delete;
    /// How many logged errors matched so far.
    int Matches() const;

private:
    std::string fragment_;
    int index_;
};

/// The errors logged since the current test began.
std::vector<std::string> LoggedErrors();

}  // namespace skarveld::testing
