// PathPlayer, the recorded point-path player. The file stays in memory as loaded and the
// cursor walks it one 32-bit word at a time; the hill road scene is timed on that word-wise
// walk (positions alternate between real points and straddling y/next-x pairs).
#include "motion/PathPlayer.h"

#include "platform/resources/Resources.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

// Both markers stop playback; the loader only treats 0xFFFFFFFF as a separator or end mark.
constexpr uint32_t PathEndWord = 0xFFFFFFFFu;
constexpr uint32_t PathStopWord = 0xFFFFFFFEu;
constexpr size_t PathHeaderBytes = 12;

// Little-endian 32-bit word at byte offset `at`; the caller has checked that 4 bytes exist.
static uint32_t WordAt(const std::vector<uint8_t>& data, size_t at)
{
    return uint32_t(data[at]) | uint32_t(data[at + 1]) << 8 | uint32_t(data[at + 2]) << 16 |
           uint32_t(data[at + 3]) << 24;
}

// Puts "source: what" into *error when the caller asked for it.
static void SetPathError(std::string* error, const char* source, const char* what)
{
    if (error)
        *error = std::string("Couldn't load point path ") + source + ": " + what;
}

// Reads a whole file into data. Returns false with the system's reason in *reason.
static bool ReadWholeFile(const char* path, std::vector<uint8_t>& data, std::string& reason)
{
    FILE* f = std::fopen(path, "rb");
    if (!f) {
        reason = std::strerror(errno);
        return false;
    }
    uint8_t chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        data.insert(data.end(), chunk, chunk + got);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        reason = "read error";
        return false;
    }
    return true;
}

// Loads the path from a data block or a file and checks that its value area ends with the
// double end mark, so that every later read at or after the cursor stays inside the data.
bool PathPlayer::Load(const char* name, bool fromResource, std::string* error)
{
    PathData.clear();
    Width = 0;
    Height = 0;
    Cursor = 0;
    if (error)
        error->clear();
    if (!name)
        name = "";

    std::vector<uint8_t> data;
    if (fromResource) {
        ResourceBlock block;
        if (!FindResource(name, &block)) {
            SetPathError(error, name, "no such data block");
            return false;
        }
        data.assign(block.Data, block.Data + block.Size);
    } else {
        std::string reason;
        if (!ReadWholeFile(name, data, reason)) {
            SetPathError(error, name, reason.c_str());
            return false;
        }
    }

    if (data.size() < PathHeaderBytes) {
        SetPathError(error, name, "shorter than its 12-byte header");
        return false;
    }
    const int32_t dataOffset = int32_t(WordAt(data, 0));
    if (dataOffset < 0 || size_t(dataOffset) >= data.size()) {
        SetPathError(error, name, "value offset lies outside the data");
        return false;
    }

    // A separator is a single -1; two in a row end the path. The word after a separator is
    // an ordinary value even if it is -2.
    size_t at = size_t(dataOffset);
    bool endFound = false;
    while (at + 4 <= data.size()) {
        if (WordAt(data, at) == PathEndWord) {
            if (at + 8 > data.size())
                break;
            if (WordAt(data, at + 4) == PathEndWord) {
                endFound = true;
                break;
            }
            at += 8;
            continue;
        }
        at += 4;
    }
    if (!endFound) {
        SetPathError(error, name, "values end without the end mark");
        return false;
    }

    PathData = std::move(data);
    Width = int32_t(WordAt(PathData, 4));
    Height = int32_t(WordAt(PathData, 8));
    Cursor = uint32_t(dataOffset);
    return true;
}

// Advances the cursor one word unless it rests on a marker (or no path is loaded).
bool PathPlayer::Step()
{
    if (size_t(Cursor) + 4 > PathData.size())
        return false;
    if (WordAt(PathData, Cursor) >= PathStopWord)
        return false;
    Cursor += 4;
    return true;
}

// The word at the cursor, unsigned, relative to the centre of the x extent. Past the data
// (only an unloaded player) it reads like the end mark.
double PathPlayer::CurrentX() const
{
    const size_t at = Cursor;
    const uint32_t word = at + 4 <= PathData.size() ? WordAt(PathData, at) : PathEndWord;
    return double(word) - Width / 2.0;
}

// The word after the cursor, unsigned, relative to the centre of the y extent. Loading
// guarantees that word exists (the end mark's second half at the latest).
double PathPlayer::CurrentY() const
{
    const size_t at = size_t(Cursor) + 4;
    const uint32_t word = at + 4 <= PathData.size() ? WordAt(PathData, at) : PathEndWord;
    return double(word) - Height / 2.0;
}
