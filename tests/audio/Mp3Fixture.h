#pragma once
// Small MP3 fixtures for the audio tests: a known signal encoded in memory with LAME (Xing
// frame with the LAME tag, so a gapless decoder returns exactly the samples put in), and an
// independent reference decode through libmpg123's file reader.
#include <cstdint>
#include <string>
#include <vector>

// A stereo test signal: a different sine on each side, full level from the first sample.
struct Tone {
    uint32_t Frames;     // sample frames at 44100 Hz
    double LeftHz;
    double RightHz;
    int Channels;        // 2, or 1 for a mono file (left tone only)
};

// The interleaved 16-bit signal of a tone (Channels values a frame).
std::vector<int16_t> MakeTone(const Tone& tone);

// Encodes the tone as a VBR MP3 with a Xing/LAME frame, 44100 Hz. Empty on failure.
std::vector<unsigned char> EncodeMp3(const Tone& tone);

// Makes the Xing frame of an EncodeMp3 file announce MP3FRAMES MP3 frames (1152 sample frames
// each, less the encoder's delay and padding) whatever the file holds; the LAME tag's checksum
// is set to match, so the header is well formed. False when the file has no such frame.
bool AnnounceMp3Frames(std::vector<unsigned char>& mp3, uint32_t mp3Frames);

// Decodes MP3 bytes through a temporary file in DIR with libmpg123's own file reader, forced to
// 44100 Hz 16-bit stereo. Empty when nothing decodes. announced, if given, receives the length
// in sample frames the file's header announces (-1 when it announces none).
std::vector<int16_t> ReferenceDecode(const std::vector<unsigned char>& mp3, const std::string& dir,
                                     int64_t* announced = nullptr);
