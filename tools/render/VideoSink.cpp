// The frame renderer's video sink: libx264 and FFmpeg's AAC encoder through libavcodec,
// libswscale for the colour conversion and the flip, libavformat for the container, written
// through our own I/O callbacks onto a temporary file that is renamed into place at the end.
//
// Threads: the frame loop (main thread) calls every VideoSink procedure; the encoder thread
// runs EncoderLoop. They share only the frame queue, which the mutex guards, and the failure
// flag. The encoders, the muxer and the sound position belong to the encoder thread while it
// runs and to the main thread before it starts and after it is joined.
#include "tools/render/VideoSink.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <strings.h>
#include <thread>
#include <vector>

namespace {

// x264's speed preset: on two cores without a GPU the drawing already takes most of the time,
// so the encoder must not; constant quality keeps the picture, at the cost of a larger file.
constexpr const char* VideoPreset = "veryfast";
constexpr int64_t SoundBitRate = 192000;  // bits per second, stereo AAC
constexpr int QueueSlots = 3;             // frames between the frame loop and the encoder
constexpr int IoBufferBytes = 1 << 16;

struct ContainerName {
    const char* Extension;  // lower case, with the dot
    const char* Muxer;      // libavformat's name
};
constexpr ContainerName Containers[] = {
    {".mp4", "mp4"},
    {".mkv", "matroska"},
};

// The file: set by VideoSinkCreate, cleared by VideoSinkDiscard and VideoSinkFinish.
std::string TargetPath;  // where the finished file goes (a symbolic link resolved)
std::string TempPath;    // where it is written meanwhile
int TempFd = -1;
mode_t TargetMode = 0644;  // the old file's permissions, or the usual ones for a new file
bool TargetExisted = false;  // a file of the user's was there before

// The encoding: set up by VideoSinkStart on the main thread, used by the encoder thread.
VideoSinkSettings Settings;
AVFormatContext* Muxer = nullptr;
AVIOContext* Output = nullptr;
AVCodecContext* VideoCodec = nullptr;
AVCodecContext* SoundCodec = nullptr;
AVStream* VideoStream = nullptr;
AVStream* SoundStream = nullptr;
SwsContext* Scaler = nullptr;
AVFrame* VideoFrame = nullptr;  // the YUV picture, reused for every frame
AVFrame* SoundFrame = nullptr;  // one AAC frame of planar float samples, reused
AVPacket* Packet = nullptr;
int64_t FramesEncoded = 0;      // frames handed to the video encoder
int64_t SoundWritten = 0;       // sample frames handed to the sound encoder
int64_t SoundStart = 0;         // the soundtrack's sample frame at the first frame's instant
std::string FailMessage;        // the first failure; written under QueueLock once threads run

// The queue: QueueSlots frame buffers used round-robin. The main thread fills the slot after
// the queued ones and counts it in; the encoder thread takes the oldest and counts it out.
std::vector<uint8_t> Slots[QueueSlots];
std::mutex QueueLock;
std::condition_variable QueueChanged;
int QueueHead = 0;        // oldest queued slot
int QueueCount = 0;       // slots queued
bool QueueClosing = false;  // no more frames will come
std::atomic<bool> Failed{false};
std::thread Encoder;

// FFmpeg's text for an error code.
std::string ErrorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// A failed write, told in terms of the file the user named.
std::string WriteFailure(const std::string& reason)
{
    return "cannot write '" + TargetPath + "': " + reason +
           (TargetExisted ? " (the file there is left as it was)" : " (no file was made)");
}

// Records the first failure; later ones are consequences.
void Fail(const std::string& message)
{
    std::lock_guard<std::mutex> hold(QueueLock);
    if (!Failed.load())
        FailMessage = message;
    Failed.store(true);
    QueueChanged.notify_all();
}

// The soundtrack's sample frame at a clock tick, rounded to the nearest.
int64_t SampleAtTick(long tick)
{
    return (int64_t(tick) * Settings.SoundRate * 2 + Settings.Fps) / (2 * int64_t(Settings.Fps));
}

// libavformat's writes, onto the temporary file.
int WriteToFile(void*, uint8_t* data, int size)
{
    int done = 0;
    while (done < size) {
        const ssize_t n = write(TempFd, data + done, size_t(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return AVERROR(n < 0 ? errno : EIO);
        done += int(n);
    }
    return size;
}

// libavformat's seeks in the temporary file (the MP4 muxer goes back to fill in sizes).
int64_t SeekInFile(void*, int64_t offset, int whence)
{
    if (whence == AVSEEK_SIZE) {
        struct stat st{};
        return fstat(TempFd, &st) == 0 ? int64_t(st.st_size) : AVERROR(errno);
    }
    const off_t at = lseek(TempFd, off_t(offset), whence & ~AVSEEK_FORCE);
    return at < 0 ? AVERROR(errno) : int64_t(at);
}

// Moves every packet the encoder has ready into the container. False on a write error.
bool DrainPackets(AVCodecContext* codec, AVStream* stream)
{
    for (;;) {
        int r = avcodec_receive_packet(codec, Packet);
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
            return true;
        if (r < 0) {
            Fail(std::string("the ") + codec->codec->name + " encoder failed: " + ErrorText(r));
            return false;
        }
        av_packet_rescale_ts(Packet, codec->time_base, stream->time_base);
        Packet->stream_index = stream->index;
        r = av_interleaved_write_frame(Muxer, Packet);
        if (r < 0) {
            Fail(WriteFailure(ErrorText(r)));
            return false;
        }
    }
}

// Encodes sample frames [SoundWritten, SoundWritten + count) of the span; past the
// soundtrack's end the samples are silence.
bool EncodeSound(int count)
{
    const int r0 = av_frame_make_writable(SoundFrame);
    if (r0 < 0) {
        Fail("no memory for the sound: " + ErrorText(r0));
        return false;
    }
    SoundFrame->nb_samples = count;
    SoundFrame->pts = SoundWritten;
    float* left = reinterpret_cast<float*>(SoundFrame->data[0]);
    float* right = reinterpret_cast<float*>(SoundFrame->data[1]);
    for (int i = 0; i < count; i++) {
        const uint64_t at = uint64_t(SoundStart + SoundWritten + i);
        const bool inside = at < Settings.SoundFrames;
        left[i] = inside ? float(Settings.Sound[at * 2]) / 32768.0f : 0.0f;
        right[i] = inside ? float(Settings.Sound[at * 2 + 1]) / 32768.0f : 0.0f;
    }
    SoundWritten += count;
    const int r = avcodec_send_frame(SoundCodec, SoundFrame);
    if (r < 0) {
        Fail("the AAC encoder refused the sound: " + ErrorText(r));
        return false;
    }
    return DrainPackets(SoundCodec, SoundStream);
}

// Encodes the sound up to the end of the frames encoded so far: whole AAC frames, and with
// `last` the short rest too.
bool EncodeSoundToFrames(bool last)
{
    const int64_t end = SampleAtTick(Settings.FirstTick + FramesEncoded) - SoundStart;
    const int frameSize = SoundCodec->frame_size;
    while (end - SoundWritten >= frameSize)
        if (!EncodeSound(frameSize))
            return false;
    if (last && end > SoundWritten)
        return EncodeSound(int(end - SoundWritten));
    return true;
}

// Converts one BGRA bottom-up frame to the YUV picture and encodes it with its sound.
bool EncodeFrame(const uint8_t* bgra)
{
    const int r0 = av_frame_make_writable(VideoFrame);
    if (r0 < 0) {
        Fail("no memory for a frame: " + ErrorText(r0));
        return false;
    }
    // The last row first with a negative stride: libswscale flips while it converts.
    const int stride = Settings.Width * 4;
    const uint8_t* source[1] = {bgra + size_t(Settings.Height - 1) * size_t(stride)};
    const int sourceStride[1] = {-stride};
    sws_scale(Scaler, source, sourceStride, 0, Settings.Height, VideoFrame->data, VideoFrame->linesize);
    VideoFrame->pts = FramesEncoded++;
    const int r = avcodec_send_frame(VideoCodec, VideoFrame);
    if (r < 0) {
        Fail("the H.264 encoder refused a frame: " + ErrorText(r));
        return false;
    }
    return DrainPackets(VideoCodec, VideoStream) && EncodeSoundToFrames(false);
}

// The encoder thread: takes queued frames oldest first until the queue is closed and empty.
// After a failure it only empties the queue, so the frame loop never waits for nothing.
void EncoderLoop()
{
    for (;;) {
        int slot = 0;
        {
            std::unique_lock<std::mutex> hold(QueueLock);
            QueueChanged.wait(hold, [] { return QueueCount > 0 || QueueClosing; });
            if (QueueCount == 0)
                return;
            slot = QueueHead;
        }
        if (!Failed.load())
            EncodeFrame(Slots[slot].data());
        std::lock_guard<std::mutex> hold(QueueLock);
        QueueHead = (QueueHead + 1) % QueueSlots;
        QueueCount--;
        QueueChanged.notify_all();
    }
}

// Opens one encoder with its stream. False with a message.
bool OpenEncoder(AVCodecContext* codec, AVDictionary** options, AVStream** stream, std::string* error)
{
    if (Muxer->oformat->flags & AVFMT_GLOBALHEADER)
        codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // A failed open leaves the context without its codec: the name is taken first.
    const std::string name = codec->codec->name;
    const int r = avcodec_open2(codec, codec->codec, options);
    av_dict_free(options);
    if (r < 0) {
        *error = "the " + name + " encoder did not open: " + ErrorText(r);
        return false;
    }
    *stream = avformat_new_stream(Muxer, nullptr);
    if (*stream == nullptr || avcodec_parameters_from_context((*stream)->codecpar, codec) < 0) {
        *error = "no memory for the container's streams";
        return false;
    }
    (*stream)->time_base = codec->time_base;
    return true;
}

// The H.264 encoder: yuv420p, BT.709 limited range (what players assume for video).
bool OpenVideoEncoder(std::string* error)
{
    const AVCodec* h264 = avcodec_find_encoder_by_name("libx264");
    if (h264 == nullptr) {
        *error = "this FFmpeg has no libx264 encoder";
        return false;
    }
    VideoCodec = avcodec_alloc_context3(h264);
    if (VideoCodec == nullptr) {
        *error = "no memory for the H.264 encoder";
        return false;
    }
    VideoCodec->width = Settings.Width;
    VideoCodec->height = Settings.Height;
    VideoCodec->time_base = AVRational{1, Settings.Fps};
    VideoCodec->framerate = AVRational{Settings.Fps, 1};
    VideoCodec->sample_aspect_ratio = AVRational{1, 1};
    VideoCodec->pix_fmt = AV_PIX_FMT_YUV420P;
    VideoCodec->color_range = AVCOL_RANGE_MPEG;
    VideoCodec->colorspace = AVCOL_SPC_BT709;
    VideoCodec->color_primaries = AVCOL_PRI_BT709;
    VideoCodec->color_trc = AVCOL_TRC_BT709;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "preset", VideoPreset, 0);
    av_dict_set_int(&options, "crf", Settings.Quality, 0);
    if (!OpenEncoder(VideoCodec, &options, &VideoStream, error))
        return false;
    VideoStream->avg_frame_rate = VideoCodec->framerate;

    VideoFrame = av_frame_alloc();
    Scaler = sws_getContext(Settings.Width, Settings.Height, AV_PIX_FMT_BGRA, Settings.Width,
                            Settings.Height, AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (VideoFrame == nullptr || Scaler == nullptr) {
        *error = "no memory for the colour conversion";
        return false;
    }
    VideoFrame->format = AV_PIX_FMT_YUV420P;
    VideoFrame->width = Settings.Width;
    VideoFrame->height = Settings.Height;
    VideoFrame->color_range = AVCOL_RANGE_MPEG;
    VideoFrame->colorspace = AVCOL_SPC_BT709;
    if (av_frame_get_buffer(VideoFrame, 0) < 0) {
        *error = "no memory for a frame";
        return false;
    }
    // Full-range RGB in, BT.709 limited-range YUV out.
    sws_setColorspaceDetails(Scaler, sws_getCoefficients(SWS_CS_ITU709), 1,
                             sws_getCoefficients(SWS_CS_ITU709), 0, 0, 1 << 16, 1 << 16);
    return true;
}

// FFmpeg's own AAC encoder, stereo at the soundtrack's rate.
bool OpenSoundEncoder(std::string* error)
{
    const AVCodec* aac = avcodec_find_encoder_by_name("aac");
    if (aac == nullptr) {
        *error = "this FFmpeg has no AAC encoder";
        return false;
    }
    SoundCodec = avcodec_alloc_context3(aac);
    if (SoundCodec == nullptr) {
        *error = "no memory for the AAC encoder";
        return false;
    }
    SoundCodec->sample_fmt = AV_SAMPLE_FMT_FLTP;
    SoundCodec->sample_rate = Settings.SoundRate;
    av_channel_layout_default(&SoundCodec->ch_layout, 2);
    SoundCodec->bit_rate = SoundBitRate;
    SoundCodec->time_base = AVRational{1, Settings.SoundRate};
    AVDictionary* options = nullptr;
    if (!OpenEncoder(SoundCodec, &options, &SoundStream, error))
        return false;

    SoundFrame = av_frame_alloc();
    if (SoundFrame == nullptr) {
        *error = "no memory for the sound";
        return false;
    }
    SoundFrame->format = AV_SAMPLE_FMT_FLTP;
    SoundFrame->sample_rate = Settings.SoundRate;
    SoundFrame->nb_samples = SoundCodec->frame_size;
    if (av_channel_layout_copy(&SoundFrame->ch_layout, &SoundCodec->ch_layout) < 0 ||
        av_frame_get_buffer(SoundFrame, 0) < 0) {
        *error = "no memory for the sound";
        return false;
    }
    return true;
}

// Frees everything FFmpeg holds; the temporary file stays as it is.
void FreeEncoding()
{
    sws_freeContext(Scaler);
    Scaler = nullptr;
    av_frame_free(&VideoFrame);
    av_frame_free(&SoundFrame);
    av_packet_free(&Packet);
    avcodec_free_context(&VideoCodec);
    avcodec_free_context(&SoundCodec);
    if (Output != nullptr) {
        av_freep(&Output->buffer);
        avio_context_free(&Output);
    }
    avformat_free_context(Muxer);
    Muxer = nullptr;
    VideoStream = nullptr;
    SoundStream = nullptr;
    for (std::vector<uint8_t>& slot : Slots)
        std::vector<uint8_t>().swap(slot);
}

// Ends the encoder thread after the frames still queued.
void StopEncoder()
{
    if (!Encoder.joinable())
        return;
    {
        std::lock_guard<std::mutex> hold(QueueLock);
        QueueClosing = true;
        QueueChanged.notify_all();
    }
    Encoder.join();
}

}  // namespace

// av_image_check_size's rule, which libx264's wrapper applies (asked of FFmpeg itself, it
// would also print its own line): eight bytes a pixel and 1024 more a row, times the rows and
// 128 more, below INT_MAX.
bool VideoSizeFits(int width, int height)
{
    if (width <= 0 || height <= 0) return false;
    const uint64_t stride = 8ull * static_cast<uint64_t>(width) + 128 * 8;
    return stride < INT_MAX && stride * (static_cast<uint64_t>(height) + 128) < INT_MAX;
}

const char* VideoContainerFor(const std::string& path)
{
    const size_t dot = path.rfind('.');
    const size_t slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return nullptr;
    for (const ContainerName& c : Containers)
        if (strcasecmp(path.c_str() + dot, c.Extension) == 0)
            return c.Muxer;
    return nullptr;
}

bool VideoSinkCreate(const std::string& path, std::string* error)
{
    TargetPath = path;
    TargetExisted = false;
    const mode_t mask = umask(0);
    umask(mask);
    TargetMode = 0666 & ~mask;
    struct stat st{};
    if (stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            *error = "'" + path + "' is a folder";
            return false;
        }
        if (!S_ISREG(st.st_mode)) {
            *error = "'" + path + "' is not a regular file";
            return false;
        }
        // A file the user may not write is not replaced behind their back either.
        if (access(path.c_str(), W_OK) != 0) {
            *error = "cannot write '" + path + "': " + std::strerror(errno);
            return false;
        }
        // An existing file is replaced where it really lives, keeping its permissions.
        if (char* real = realpath(path.c_str(), nullptr)) {
            TargetPath = real;
            std::free(real);
        }
        TargetMode = st.st_mode & 07777;
        TargetExisted = true;
    }
    std::string pattern = TargetPath + ".XXXXXX.part";
    TempFd = mkstemps(pattern.data(), 5);
    const size_t slash = TargetPath.rfind('/');
    const std::string folder = slash == std::string::npos ? "./" : TargetPath.substr(0, slash + 1);
    if (TempFd < 0 && errno == ENAMETOOLONG) {
        // A name near the folder's limit leaves no room for the suffix: a short one beside it.
        pattern = folder + ".varnoteskil-XXXXXX.part";
        TempFd = mkstemps(pattern.data(), 5);
    }
    if (TempFd < 0) {
        *error = "cannot write '" + path + "' (in the folder '" + folder + "'): " + std::strerror(errno);
        return false;
    }
    TempPath = pattern;
    fchmod(TempFd, TargetMode);
    return true;
}

bool VideoSinkStart(const VideoSinkSettings& settings, std::string* error)
{
    Settings = settings;
    FramesEncoded = 0;
    SoundWritten = 0;
    SoundStart = SampleAtTick(settings.FirstTick);
    FailMessage.clear();
    Failed.store(false);
    QueueHead = 0;
    QueueCount = 0;
    QueueClosing = false;

    // Errors reach the user through the messages here; the encoders' chatter stays out.
    av_log_set_level(AV_LOG_ERROR);
    const char* container = VideoContainerFor(TargetPath);
    if (avformat_alloc_output_context2(&Muxer, nullptr, container, nullptr) < 0 || Muxer == nullptr) {
        *error = std::string("libavformat has no ") + (container ? container : "?") + " muxer";
        return false;
    }
    uint8_t* buffer = static_cast<uint8_t*>(av_malloc(IoBufferBytes));
    Output = buffer ? avio_alloc_context(buffer, IoBufferBytes, 1, nullptr, nullptr, WriteToFile, SeekInFile) : nullptr;
    Packet = av_packet_alloc();
    if (Output == nullptr || Packet == nullptr) {
        av_free(buffer);
        *error = "no memory for the container";
        return false;
    }
    Muxer->pb = Output;
    Muxer->flags |= AVFMT_FLAG_CUSTOM_IO;
    if (!OpenVideoEncoder(error) || !OpenSoundEncoder(error))
        return false;
    const int r = avformat_write_header(Muxer, nullptr);
    if (r < 0) {
        *error = WriteFailure(ErrorText(r));
        return false;
    }
    for (std::vector<uint8_t>& slot : Slots)
        slot.assign(size_t(settings.Width) * size_t(settings.Height) * 4, 0);
    Encoder = std::thread(EncoderLoop);
    return true;
}

uint8_t* VideoSinkFrameBuffer()
{
    std::unique_lock<std::mutex> hold(QueueLock);
    QueueChanged.wait(hold, [] { return QueueCount < QueueSlots || Failed.load(); });
    if (Failed.load())
        return nullptr;
    return Slots[(QueueHead + QueueCount) % QueueSlots].data();
}

void VideoSinkSubmit()
{
    std::lock_guard<std::mutex> hold(QueueLock);
    QueueCount++;
    QueueChanged.notify_all();
}

bool VideoSinkFinish(std::string* error)
{
    StopEncoder();
    bool ok = !Failed.load();
    // The encoders' delayed output, then the container's index.
    if (ok)
        ok = EncodeSoundToFrames(true) && avcodec_send_frame(VideoCodec, nullptr) >= 0 &&
             DrainPackets(VideoCodec, VideoStream) && avcodec_send_frame(SoundCodec, nullptr) >= 0 &&
             DrainPackets(SoundCodec, SoundStream);
    if (ok) {
        const int r = av_write_trailer(Muxer);
        if (r < 0)
            Fail(WriteFailure(ErrorText(r)));
        ok = r >= 0;
    }
    if (ok && fsync(TempFd) != 0)
        Fail(WriteFailure(std::strerror(errno)));
    ok = ok && !Failed.load();
    if (ok && rename(TempPath.c_str(), TargetPath.c_str()) != 0)
        Fail(WriteFailure(std::string("renaming ") + TempPath + ": " + std::strerror(errno)));
    ok = ok && !Failed.load();
    if (!ok) {
        *error = FailMessage.empty() ? "the video could not be completed" : FailMessage;
        VideoSinkDiscard();
        return false;
    }
    TempPath.clear();
    VideoSinkDiscard();
    return true;
}

void VideoSinkDiscard()
{
    StopEncoder();
    FreeEncoding();
    if (TempFd >= 0)
        close(TempFd);
    TempFd = -1;
    if (!TempPath.empty())
        unlink(TempPath.c_str());
    TempPath.clear();
}
