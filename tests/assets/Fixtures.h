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

// The folder holding the fixtures: made on first use in the temporary folder ($TMPDIR, else
// /tmp), removed at exit. The name is a static of its own, constructed before the exit handler
// is registered, so that the handler runs while the name still exists.
inline const std::string& FixtureDir()
{
    static std::string dir;
    static const bool made = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "varnoteskil-assets-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            return false;
        dir = pattern;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(dir, ignored);
        });
        const std::string command = std::string(FIXTURE_PYTHON) + " " + FIXTURE_SCRIPT + " " + dir;
        if (std::system(command.c_str()) != 0) {
            std::error_code ignored;
            std::filesystem::remove_all(dir, ignored);
            dir.clear();
        }
        return true;
    }();
    (void)made;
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
