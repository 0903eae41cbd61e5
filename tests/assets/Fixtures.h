#pragma once
// Picture fixtures written by PIL and ImageMagick into a private temporary folder, once per
// test program, and the messages the loaders report through the message sink.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/system/Report.h"

// The folder holding the fixtures (made on first use, removed at exit).
inline const std::string& FixtureDir()
{
    static std::string dir = [] {
        char pattern[] = "/tmp/varnoteskil-assets-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (made == nullptr)
            return std::string();
        const std::string folder = made;
        const std::string command = std::string(FIXTURE_PYTHON) + " " + FIXTURE_SCRIPT + " " + folder;
        if (std::system(command.c_str()) != 0)
            return std::string();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(FixtureDir(), ignored);
        });
        return folder;
    }();
    return dir;
}

inline std::string FixturePath(const std::string& name)
{
    return FixtureDir() + "/" + name;
}

inline std::vector<uint8_t> ReadFixture(const std::string& name)
{
    std::ifstream in(FixturePath(name), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every message shown since the last Clear.
struct ShownMessage {
    std::string Text;
    std::string Caption;
};
inline std::vector<ShownMessage>& ShownMessages()
{
    static std::vector<ShownMessage> messages;
    return messages;
}
inline void CollectMessage(const char* text, const char* caption)
{
    ShownMessages().push_back({text, caption});
}
