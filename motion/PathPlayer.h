#pragma once
// PathPlayer plays back a recorded point path (the car's road): the whole file in memory
// and a cursor that moves one 32-bit word at a time.
#include <cstdint>
#include <string>
#include <vector>

class PathPlayer {
public:
    // Loads the path from the data block of that name (fromResource) or from a file. On
    // failure returns false, leaves the player empty and puts a message naming the source
    // into *error (when error is not null).
    bool Load(const char* name, bool fromResource, std::string* error);

    bool Step();
    double CurrentX() const;
    double CurrentY() const;
    int32_t GetWidth() const { return Width; }
    int32_t GetHeight() const { return Height; }

private:
    std::vector<uint8_t> PathData;  // the whole file
    int32_t Width = 0;
    int32_t Height = 0;
    uint32_t Cursor = 0;  // byte offset of the word at the playback position
};
