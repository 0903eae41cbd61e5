#pragma once
// MP3 bytes to 44100 Hz 16-bit stereo samples with libmpg123, piece by piece, for every
// platform: the desktop decodes on a thread of its own into a soundtrack's buffer, the browser
// in slices of the page's loading frames. Nothing here plays or waits. The decoder is fed the
// whole file at once, so the bytes need to last only until Mp3Open returns. Gapless: the LAME
// tag's encoder delay and padding are removed, so a file decodes to exactly the samples put in;
// a mono file plays on both sides.
//
// The length, the same rule everywhere: a Xing frame's count is only an estimate to reserve
// memory with (and never more than the bytes could hold, for a header can claim anything);
// what decodes is the length. A truncated file ends early, a file longer than its header plays
// to its last decodable frame.
#include <cstddef>
#include <cstdint>

struct mpg123_handle_struct;

constexpr int Mp3Rate = 44100;  // sample frames per second of every decode, whatever the file

// One decode. Written by Mp3Open, Mp3Read and Mp3Close only.
struct Mp3Decoder {
    mpg123_handle_struct* Handle = nullptr;  // libmpg123's decoder; nullptr once ended (or never opened)
    uint32_t Bytes = 0;         // size of the file fed, in bytes
    uint64_t Decoded = 0;       // sample frames read so far
    uint64_t Announced = 0;     // sample frames the header announces, at most what Bytes could hold; 0: none
    bool FormatSeen = false;    // the stream's format has been seen and is the one wanted
    bool FormatRefused = false; // a format other than 44100 Hz stereo 16-bit came (it ends the decode)
    bool Ended = false;         // the end of the bytes, a decode error or a refused format
};

// Readies a decode of `size` bytes at `data`; false when libmpg123 refuses them (then it has
// ended already, and Mp3Failed says so).
bool Mp3Open(Mp3Decoder& decoder, const void* data, uint32_t size);

// Decodes up to `frames` sample frames into `out` (interleaved left/right) and returns how
// many came: fewer only once the decode has ended. An error mid-way keeps what decoded before
// it, as a player would.
size_t Mp3Read(Mp3Decoder& decoder, int16_t* out, size_t frames);

// The length in sample frames as far as known: the header's (or what decoded, when more) while
// decoding, what decoded once ended; 0 while no header has told it.
uint64_t Mp3Length(const Mp3Decoder& decoder);

// True when what has decoded is no soundtrack: not MP3, a format refused, or not one sample
// frame. Asked once the decode has ended (or its reader gave up on it).
bool Mp3Failed(const Mp3Decoder& decoder);

// Lets go of the decoder (the decode ends where it is). A second call does nothing.
void Mp3Close(Mp3Decoder& decoder);
