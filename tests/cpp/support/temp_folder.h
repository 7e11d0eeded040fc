// A fresh folder under /tmp for each test, removed with all it holds after.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace tarn_test {

class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = "/tmp/tw_test_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
};

}  // namespace tarn_test
