#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "save/save_fixture.h"

namespace skarveld::testing {
namespace {

constexpr int kKills = 40;
constexpr int kLongestLifeMicroseconds = 20000;  // each writer lives up to 20 ms after its first flush
constexpr unsigned kWriterGiveUpSeconds = 10;    // a writer the test lost track of ends itself

std::string Entry(int index) { return "ENTRY " + std::to_string(index); }
std::string EntryText(int index) { return std::string(static_cast<std::size_t>(index % 40 + 1), 'a' + index % 26); }

/// Goes on from the save it finds, one more entry and one more flush at a time, until it is killed;
/// tells the pipe once its first flush is done.
[[noreturn]] void RunWriter(int flushed) {
    ::alarm(kWriterGiveUpSeconds);
    SaveManager::InitCache();
    for (int count = SaveManager::GetInt("COUNT", 0);; ++count) {
        SaveManager::SetString(Entry(count), EntryText(count));
        SaveManager::SetInt("COUNT", count + 1);
        SaveManager::SaveToDisk();
        if (flushed >= 0) {
            (void)!::write(flushed, "x", 1);
            ::close(flushed);
            flushed = -1;
        }
    }
}

/// The entries of the save, which must be exactly those of one flush.
int CheckWholeVersion() {
    SaveManager::InitCache();  // an unreadable file logs an error, which fails the test
    int count = SaveManager::GetInt("COUNT", 0);
    for (int i = 0; i < count; ++i) {
        if (SaveManager::GetString(Entry(i), "") != EntryText(i)) {
            ADD_FAILURE() << "entry " << i << " of " << count << " is not whole";
            break;
        }
    }
    EXPECT_FALSE(SaveManager::HasKey(Entry(count))) << "an entry beyond the count";
    return count;
}

using SaveCrash = SaveFixture;

TEST_F(SaveCrash, AKilledFlushLeavesAnOldOrANewVersionWhole) {
    std::mt19937 random(20240611u);
    std::uniform_int_distribution<int> life(0, kLongestLifeMicroseconds);
    int lastCount = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            ::close(pipeEnds[0]);
            RunWriter(pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        char signal = 0;
        ASSERT_EQ(::read(pipeEnds[0], &signal, 1), 1) << "the writer never flushed";
        ::close(pipeEnds[0]);
        ::usleep(static_cast<useconds_t>(life(random)));
        ::kill(writer, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself";

        SCOPED_TRACE("after kill " + std::to_string(kill + 1));
        int count = CheckWholeVersion();
        EXPECT_GE(count, lastCount) << "a flushed version was lost";
        lastCount = count;
    }
    EXPECT_GE(lastCount, kKills) << "every writer flushed at least once before it was killed";
}

}  // namespace
}  // namespace skarveld::testing
