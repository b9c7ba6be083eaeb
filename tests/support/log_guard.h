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

/// Announces errors that may or may not be logged: a run on random input says which errors it
/// accepts (those naming the file it spoiled, say) without knowing whether any will come.
class AllowLoggedError {
public:
    explicit AllowLoggedError(std::string fragment);
    ~AllowLoggedError();
    AllowLoggedError(const AllowLoggedError&) = delete;
    AllowLoggedError& operator=(const AllowLoggedError&) = delete;
    /// How many logged errors matched so far.
    int Matches() const;

private:
    int index_;
};

/// The errors logged since the current test began.
std::vector<std::string> LoggedErrors();

}  // namespace skarveld::testing
