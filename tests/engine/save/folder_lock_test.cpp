// One process at a time on a folder: the second is refused and told who holds
// it, and the lock goes with its holder however that ends.
#include "engine/save/folder_lock.h"
#include "store_test_support.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using engine::FolderLock;
using storetest::readBytes;
using storetest::TempDir;
using storetest::writeBytes;

TEST(FolderLock, SecondHolderIsRefusedNamingTheFolderAndTheHolder) {
    TempDir dir;
    const std::filesystem::path lockFile = dir / "data" / "salon.lock";
    std::string error;
    auto first = FolderLock::acquire(lockFile, error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(readBytes(lockFile), std::to_string(::getpid()) + "\n");

    auto second = FolderLock::acquire(lockFile, error);
    EXPECT_FALSE(second);
    EXPECT_NE(error.find((dir / "data").string() + " is in use by process " + std::to_string(::getpid())),
              std::string::npos)
        << error;

    first.reset();
    EXPECT_TRUE(FolderLock::acquire(lockFile, error)) << "released with its holder: " << error;
}

// The pid a killed process left in the file locks nothing.
TEST(FolderLock, StalePidInTheFileLocksNothing) {
    TempDir dir;
    const std::filesystem::path lockFile = dir / "salon.lock";
    writeBytes(lockFile, "999999999\nmore text from before\n");
    std::string error;
    auto lock = FolderLock::acquire(lockFile, error);
    ASSERT_TRUE(lock) << error;
    EXPECT_EQ(readBytes(lockFile), std::to_string(::getpid()) + "\n");
}

TEST(FolderLock, UnusableFolderIsNamed) {
    TempDir dir;
    writeBytes(dir / "file", "x");
    std::string error;
    EXPECT_FALSE(FolderLock::acquire(dir / "file" / "salon.lock", error));
    EXPECT_NE(error.find("cannot lock the folder " + (dir / "file").string()), std::string::npos) << error;
}

// Another process holds the folder until it is killed; then this one gets it.
TEST(FolderLock, AnotherProcessHoldsItUntilItDies) {
    TempDir dir;
    const std::filesystem::path lockFile = dir / "salon.lock";
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string error;
        auto lock = FolderLock::acquire(lockFile, error);
        const char word = lock ? 'y' : 'n';
        if (::write(ready[1], &word, 1) != 1) std::_Exit(2);
        ::pause(); // until killed
        std::_Exit(0);
    }
    ::close(ready[1]);
    char word = 0;
    ASSERT_EQ(::read(ready[0], &word, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(word, 'y') << "the child could not take the lock";

    std::string error;
    EXPECT_FALSE(FolderLock::acquire(lockFile, error));
    EXPECT_NE(error.find("in use by process " + std::to_string(child)), std::string::npos) << error;

    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    auto lock = FolderLock::acquire(lockFile, error);
    EXPECT_TRUE(lock) << error;
}

} // namespace
