// Kills a process that is writing to the store at random moments: every write
// it was told was stored must be there after reopening, every batch must be
// whole or absent, and the file must pass SQLite's integrity check.
#include "engine/save/sqlite_store.h"
#include "store_test_support.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <random>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using storetest::TempDir;

const char* const kChild = SALON_TEST_TOOLS_DIR "/store_writer_child";

struct ChildRun {
    // Complete lines: text after the last newline is dropped, so a report cut off by the kill does
    // not count.
    std::vector<std::string> lines; // everything the child printed before it died
    bool killed = false;            // died of our SIGKILL (anything else is a failure)
    std::string problem;
};

// Starts the writer, lets it write for the given time after its first report,
// kills it and collects what it reported.
ChildRun runAndKill(const std::filesystem::path& db, int firstIndex, std::chrono::microseconds writeFor) {
    ChildRun run;
    int fds[2];
    // Close-on-exec removes both pipe descriptors from the writer; the copy that dup2 puts on its
    // standard output stays, because dup2 does not pass that flag on.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        run.problem = "pipe failed";
        return run;
    }
    const std::string first = std::to_string(firstIndex);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        execl(kChild, kChild, db.c_str(), first.c_str(), static_cast<char*>(nullptr));
        // Reached when execl fails; the parent then reports "exited by itself with code 127".
        _exit(127);
    }
    // While the parent holds its write end open, read reports no end of file and the last drain
    // loop would wait for ever.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        run.problem = "fork failed";
        return run;
    }

    std::string pending;
    bool eof = false;
    // Does one read after waiting up to timeoutMs. A timeout or an interrupted poll changes
    // nothing, so the callers loop on their own conditions.
    auto readSome = [&](int timeoutMs) {
        pollfd p{fds[0], POLLIN, 0};
        int ready = poll(&p, 1, timeoutMs);
        if (ready < 0 && errno == EINTR) return;
        if (ready <= 0) return;
        char buffer[4096];
        ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) {
            eof = true;
            return;
        }
        pending.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            run.lines.push_back(pending.substr(0, end));
        }
    };

    // Wait for the first stored write (generous: a sanitizer build starts slowly).
    const auto startDeadline = Clock::now() + std::chrono::seconds(20);
    while (run.lines.empty() && !eof && Clock::now() < startDeadline)
        readSome(50);
    const auto killAt = Clock::now() + writeFor;
    while (!eof && Clock::now() < killAt) {
        // Whole milliseconds: with 700 us left this is 0, so the loop polls without sleeping and
        // the kill keeps its microsecond aim. The clamp matters because the deadline can pass
        // between the two clock reads, and a negative timeout makes poll wait without limit.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(killAt - Clock::now()).count();
        readSome(static_cast<int>(std::max<long long>(left, 0)));
    }
    // SIGKILL cannot be caught, so the writer gets no chance to finish or close anything. A writer
    // that has already ended keeps its pid until waitpid below.
    kill(pid, SIGKILL);
    // Reports sent before the kill may still sit in the pipe, and they count too.
    while (!eof)
        readSome(-1);
    close(fds[0]);

    int status = 0;
    waitpid(pid, &status, 0);
    run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (!run.killed) {
        run.problem = WIFEXITED(status)
                          ? "the writer exited by itself with code " + std::to_string(WEXITSTATUS(status))
                          : "the writer died of signal " + std::to_string(WTERMSIG(status));
    } else if (run.lines.empty()) {
        run.problem = "the writer reported no write within 20 s";
    }
    return run;
}

std::string integrityCheck(const std::filesystem::path& db) {
    sqlite3* handle = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        result.clear();
        // The callback appends one row at a time. Findings of damage, or a query that gives no
        // row, leave a text other than "ok".
        sqlite3_exec(
            handle, "PRAGMA integrity_check",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) += values[0] ? values[0] : "(null)";
                return 0;
            },
            &result, nullptr);
    }
    sqlite3_close(handle);
    return result;
}

TEST(StoreCrash, KilledWriterLosesNothingItReportedAndNoBatchIsHalfStored) {
    ASSERT_TRUE(std::filesystem::exists(kChild)) << kChild << " is missing: build the test tools";
    TempDir dir;
    const std::filesystem::path db = dir / "save.db";
    constexpr unsigned kSeed = 20261223;
    std::mt19937 random(kSeed);
    std::uniform_int_distribution<int> writeForUs(0, 15000);

    std::set<int> reportedWrites;
    std::set<int> reportedBatches;
    int nextIndex = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("seed " + std::to_string(kSeed) + ", round " + std::to_string(round));
        ChildRun run = runAndKill(db, nextIndex, std::chrono::microseconds(writeForUs(random)));
        ASSERT_EQ(run.problem, "");
        for (const std::string& line : run.lines) {
            // The number starts at the third character: "k 12" gives 12, and the first letter
            // picks the set.
            int index = std::stoi(line.substr(2));
            (line[0] == 'k' ? reportedWrites : reportedBatches).insert(index);
            nextIndex = std::max(nextIndex, index + 1);
        }

        // Runs before the store opens the file, so it judges what the killed writer left and not
        // what opening the store may change.
        ASSERT_EQ(integrityCheck(db), "ok");
        std::string message;
        auto store = engine::SqliteStore::open(db, &message);
        ASSERT_TRUE(store) << message;
        ASSERT_EQ(message, "") << "a killed writer must never leave a damaged file";
        for (int index : reportedWrites) {
            // Indexes start at 0, so the default -1 cannot pass for a stored value.
            ASSERT_EQ(store->getInt("k" + std::to_string(index), -1), index)
                << "reported write k" << index << " lost";
        }
        for (int index : reportedBatches) {
            ASSERT_TRUE(store->hasKey("pairA" + std::to_string(index)))
                << "reported batch " << index << " lost";
        }
        // Goes through what is stored, not what was reported: a batch can commit just before the
        // kill and never be reported, yet it must be whole. "pairA17" is matched with "pairB17",
        // and the next loop looks the other way.
        for (const auto& entry : store->entries()) {
            if (!entry.key.starts_with("pairA")) continue;
            const std::string partner = "pairB" + entry.key.substr(5);
            ASSERT_EQ(store->getInt(partner, -1), entry.intValue)
                << entry.key << " stored without " << partner;
        }
        for (const auto& entry : store->entries()) {
            if (!entry.key.starts_with("pairB")) continue;
            ASSERT_TRUE(store->hasKey("pairA" + entry.key.substr(5)))
                << entry.key << " stored without its pair";
        }
    }
    // With no reported batch the batch checks above could pass without testing anything.
    EXPECT_GT(reportedBatches.size(), 0u);
    EXPECT_TRUE(storetest::filesContaining(dir.path(), "damaged").empty());
}

} // namespace
