/*
 * Gives a test an empty directory named after its suite, its name and the process id, so that
 * tests in parallel processes do not meet.
 */
#pragma once
// A directory of its own for one test, removed with it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

class TempDirectory {
public:
    TempDirectory() {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        path = std::filesystem::temp_directory_path() /
               ("qelvo-" + std::string(test->test_suite_name()) + "-" + test->name() + "-" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id left behind.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDirectory() {
        // Takes the error so that the destructor does not throw.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    std::filesystem::path path;
};
