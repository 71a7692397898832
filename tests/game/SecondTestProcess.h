#pragma once
// This test program started again in a child process that runs only the tests a filter names, so that a
// test can compare what it recorded with what the same work recorded in another process. The child knows
// it is the child by an environment variable holding the path of the record it writes; its output goes to
// a log beside that record instead of mixing with the parent's.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace Tavo::testing {

class SecondTestProcess {
public:
    // The record's path when this process is the child that `variable` marks; null in the parent.
    static const char* RecordPath(const char* variable) { return std::getenv(variable); }

    // The full name of the running test, as a filter that runs it alone.
    static std::string CurrentTest() {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return info ? std::string(info->test_suite_name()) + "." + info->name() : std::string();
    }

    // Starts the child at once; it runs beside this process until Wait(). `dropped` names further variables
    // the child must not see (a setting only the parent's run should act on).
    SecondTestProcess(const std::string& filter, const char* variable, bool alsoDisabled = false,
                      std::initializer_list<const char*> dropped = {}) {
        static std::atomic<int> started = 0;
        const std::string stem =
            "kestrel-second-" + std::to_string(::getpid()) + "-" + std::to_string(started++);
        record_ = std::filesystem::temp_directory_path() / (stem + ".record");
        log_ = std::filesystem::temp_directory_path() / (stem + ".log");

        const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
        std::string filterFlag = "--gtest_filter=" + filter;
        std::string disabledFlag = "--gtest_also_run_disabled_tests";
        std::vector<char*> argv{const_cast<char*>(program.c_str()), filterFlag.data()};
        if (alsoDisabled) argv.push_back(disabledFlag.data());
        argv.push_back(nullptr);

        // Sharding, repeats and reports belong to the parent's run; the child runs its one test once.
        std::vector<const char*> hidden{
            variable,       "GTEST_SHARD_INDEX", "GTEST_TOTAL_SHARDS", "GTEST_SHARD_STATUS_FILE",
            "GTEST_OUTPUT", "GTEST_REPEAT"};
        hidden.insert(hidden.end(), dropped.begin(), dropped.end());
        std::vector<char*> env;
        for (char** e = environ; *e; ++e)
            if (!Named(*e, hidden)) env.push_back(*e);
        std::string marker = std::string(variable) + "=" + record_.string();
        env.push_back(marker.data());
        env.push_back(nullptr);

        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        const std::string logPath = log_.string();
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
        if (posix_spawn(&child_, program.c_str(), &files, nullptr, argv.data(), env.data()) != 0) child_ = 0;
        posix_spawn_file_actions_destroy(&files);
    }
    // A child still running when the parent gives up is stopped; its files go.
    ~SecondTestProcess() {
        if (child_ > 0) {
            ::kill(child_, SIGTERM);
            int status = 0;
            ::waitpid(child_, &status, 0);
        }
        std::error_code ignored;
        std::filesystem::remove(record_, ignored);
        std::filesystem::remove(log_, ignored);
    }
    SecondTestProcess(const SecondTestProcess&) = delete;
    SecondTestProcess& operator=(const SecondTestProcess&) = delete;

    // Waits for the child to end: its exit status, -1 when it never started or did not exit by itself.
    int Wait() {
        if (child_ <= 0) return exitStatus_;
        int status = 0;
        const pid_t ended = ::waitpid(child_, &status, 0);
        child_ = 0;
        exitStatus_ = ended > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return exitStatus_;
    }

    // Where the child writes its record.
    const std::filesystem::path& record() const { return record_; }
    // What the child printed, its last `limit` bytes.
    std::string Output(std::size_t limit = 4000) const {
        std::ifstream in(log_, std::ios::binary);
        const std::string all{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        return all.size() > limit ? all.substr(all.size() - limit) : all;
    }

private:
    static bool Named(const char* entry, const std::vector<const char*>& names) {
        for (const char* name : names) {
            const std::size_t n = std::strlen(name);
            if (std::strncmp(entry, name, n) == 0 && entry[n] == '=') return true;
        }
        return false;
    }

    std::filesystem::path record_;
    std::filesystem::path log_;
    pid_t child_ = 0;
    int exitStatus_ = -1;
};

}  // namespace Tavo::testing
