/*
 * Gives each store test an empty temporary folder and a silent console that records its lines.
 * SetUp makes both ready before the test body, tests build paths in the folder with file() and
 * read logged errors with errors(), and TearDown deletes the folder.
 */
#pragma once
// A scratch folder and a capturing console for the store tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/console/Console.h"
#include "platform/store/KeyValueStore.h"

namespace hl::testing {

// A file that cannot be opened gives an empty string, the same as an empty file.
inline std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes can be read back at
    // once. The parent folder must already exist.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class StoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "hl-store-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern holds the real folder name only after this
        // call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        console_.setEcho(false);
        console_.setCapture(true);
    }
    void TearDown() override {
        // With an error code, a failed removal does not throw out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::string file(const std::string& name) const { return (dir_ / name).string(); }

    std::vector<std::string> errors() const {
        std::vector<std::string> lines;
        for (const LogLine& line : console_.captured()) {
            if (line.level == LogLevel::Error) lines.push_back(line.text);
        }
        return lines;
    }

    std::filesystem::path dir_;
    Console console_;
};

} // namespace hl::testing
