#pragma once
// The frame renderer's video sink: the frames it draws and the soundtrack, encoded as H.264
// (libx264, yuv420p, constant quality) and AAC (FFmpeg's own encoder) and muxed into an MP4 or
// Matroska file. The frame loop fills a buffer and hands it over; an encoder thread converts
// (libswscale: BGRA to BT.709 YUV and the vertical flip), encodes and writes while the next
// frame is drawn. The queue between them holds a few frames, allocated once.
//
// The file is written under a temporary name beside the one asked for and renamed over it when
// the container is complete, so a failed run (a full disk, an encoder error) leaves whatever
// file the user had under that name untouched.
#include <cstdint>
#include <string>

struct VideoSinkSettings {
    int32_t Width = 0;            // pixels, even
    int32_t Height = 0;           // pixels, even
    int Fps = 60;                 // frames per second
    int Quality = 18;             // x264's constant rate factor: 0 lossless to 51 worst
    long FirstTick = 0;           // clock tick (tick / Fps = music seconds) of the first frame
    const int16_t* Sound = nullptr;  // the whole soundtrack, interleaved 16-bit stereo
    uint64_t SoundFrames = 0;     // sample frames at Sound
    int SoundRate = 44100;        // Hz
};

// Quality limits and default of --quality.
constexpr int VideoQualityBest = 0;
constexpr int VideoQualityWorst = 51;
constexpr int VideoQualityDefault = 18;

// The libavformat muxer a file name's extension asks for ("mp4", "matroska"), or nullptr.
const char* VideoContainerFor(const std::string& path);

// Whether the video encoder takes pictures of width x height at all (FFmpeg's picture size
// rule: about 16200x16200 at most for a square).
bool VideoSizeFits(int width, int height);

// Creates the temporary file beside path, proving the folder writable before anything is
// drawn. False with a message in *error (nothing created).
bool VideoSinkCreate(const std::string& path, std::string* error);

// Sets up the encoders, writes the container's header and starts the encoder thread.
bool VideoSinkStart(const VideoSinkSettings& settings, std::string* error);

// The buffer for the next frame (Width x Height BGRA, bottom row first), waiting while the
// queue is full. nullptr once writing has failed.
uint8_t* VideoSinkFrameBuffer();

// Hands the filled buffer to the encoder thread.
void VideoSinkSubmit();

// Encodes what is queued and the sound up to the end of the last frame, completes the
// container and renames it to the path asked for. False with a message when anything failed;
// the temporary file is then removed.
bool VideoSinkFinish(std::string* error);

// Stops without a file: the temporary file is removed. Safe after any failure.
void VideoSinkDiscard();
