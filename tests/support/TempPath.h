#pragma once
// A path in the temporary folder that no other test process uses: ctest runs the tests of one
// program side by side, each in its own process.

#include <unistd.h>

#include <filesystem>
#include <string>

namespace testsupport {

inline std::filesystem::path UniqueTempPath(const std::string& name) {
    return std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
}

}  // namespace testsupport
