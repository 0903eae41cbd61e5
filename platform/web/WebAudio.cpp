// The audio layer in the browser (platform/audio/Audio.h): libmpg123 decodes the soundtrack in
// small pieces, WebAudio plays them back to back, and the audible position comes from the
// audio context's own clock (WebPlatform.js). A browser page has one thread: nothing decodes
// behind playback on its own, so the page's frame step calls WebAudioPump once per frame, which
// decodes a piece whenever less than WebAudioAheadFrames are queued. The first seconds are
// decoded before playback starts, so the first frame never waits for the whole file.
#include "platform/audio/Audio.h"
#include "platform/web/WebAudio.h"

#include <mpg123.h>

#include <algorithm>
#include <vector>

extern "C" {
// WebPlatform.js
int WebAudioOpenOutput();
void WebAudioBegin();
void WebAudioQueue(const int16_t* samples, int frames);
void WebAudioSetLength(double frames);
void WebAudioStart();
void WebAudioHalt();
double WebAudioHeardFrames();
}

namespace {

constexpr int OutputRate = 44100;   // sample frames per second; every stream is decoded to it
constexpr int FrameBytes = 4;       // 16-bit stereo
constexpr int PieceFrames = 2048;   // decoded per pump call: 46 ms of sound, about 0.5 ms of work
constexpr uint64_t HeadStartFrames = 2 * OutputRate;  // decoded before playback may start

// The one stream on the output: written by the calls below only. A Soundtrack handed out is
// this stream while its generation is the stream's; a newer stream (or AudioFree) retires it.
struct WebStream {
    uint32_t Generation = 0;           // counts streams begun, so old handles can tell
    mpg123_handle* Decoder = nullptr;  // nullptr once the decode has ended
    const void* Bytes = nullptr;       // the MP3 bytes it was made from (for the prepared match)
    uint32_t Size = 0;                 // bytes
    uint64_t Queued = 0;               // sample frames handed to WebAudio
    uint64_t Length = 0;               // sample frames: the Xing frame's count, then the decoded one
    bool LengthFinal = false;          // the decode has ended: Length is what was decoded
    bool Exists = false;               // created (or prepared) and not freed
    bool Taken = false;                // SoundtrackCreate handed it out
    bool Playing = false;
    bool Failed = false;               // not MP3, or no sound at all
    std::vector<int16_t> Piece;        // the decode buffer, reused
};
WebStream Stream;
bool DecoderLibraryReady = false;

// Stops the stream and lets go of it; handles to it answer as retired from now on.
void Retire()
{
    const uint32_t generation = Stream.Generation;
    if (Stream.Exists) {
        WebAudioHalt();
        if (Stream.Decoder != nullptr)
            mpg123_delete(Stream.Decoder);
    }
    Stream = WebStream{};
    Stream.Generation = generation + 1;
}

void EndDecode()
{
    if (Stream.Decoder != nullptr) {
        mpg123_delete(Stream.Decoder);
        Stream.Decoder = nullptr;
    }
    Stream.Length = Stream.Queued;
    Stream.LengthFinal = true;
    Stream.Failed = Stream.Failed || Stream.Queued == 0;
    WebAudioSetLength(double(Stream.Length));
}

// Decodes one piece and queues it; false once the decode has ended.
bool DecodePiece()
{
    if (Stream.Decoder == nullptr)
        return false;
    Stream.Piece.resize(size_t(PieceFrames) * 2);
    size_t filled = 0;  // bytes
    const size_t want = Stream.Piece.size() * sizeof(int16_t);
    bool ended = false;
    while (filled < want) {
        size_t done = 0;
        const int r = mpg123_read(Stream.Decoder, reinterpret_cast<unsigned char*>(Stream.Piece.data()) + filled,
                                  want - filled, &done);
        filled += done;
        if (r == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0, encoding = 0;
            mpg123_getformat(Stream.Decoder, &rate, &channels, &encoding);
            if (rate != OutputRate || channels != 2 || encoding != MPG123_ENC_SIGNED_16) {
                Stream.Failed = true;
                ended = true;
                break;
            }
            // With a Xing frame the exact length is known now. A header can claim any length,
            // so never more than the bytes could hold.
            const off_t length = mpg123_length(Stream.Decoder);
            if (length > 0) {
                const uint64_t most = uint64_t(Stream.Size) * 16 + 1152 * 4;
                Stream.Length = std::min<uint64_t>(uint64_t(length), most);
                WebAudioSetLength(double(Stream.Length));
            }
        } else if (r != MPG123_OK) {
            // MPG123_NEED_MORE is the end of the bytes in feed mode; an error mid-way keeps
            // what decoded before it, as a player would.
            ended = true;
            break;
        }
    }
    uint64_t frames = filled / FrameBytes;
    // A header that announced fewer samples than the file holds ends the music there.
    if (Stream.Length > 0 && Stream.Queued + frames > Stream.Length) {
        frames = Stream.Length - Stream.Queued;
        ended = true;
    }
    if (frames > 0) {
        WebAudioQueue(Stream.Piece.data(), int(frames));
        Stream.Queued += frames;
    }
    if (ended)
        EndDecode();
    return !ended;
}

// A decoder over the bytes (which must outlive the stream: they are the data blocks).
void BeginStream(const void* data, uint32_t size)
{
    Retire();
    if (!DecoderLibraryReady && mpg123_init() == MPG123_OK)
        DecoderLibraryReady = true;
    Stream.Exists = true;
    Stream.Bytes = data;
    Stream.Size = size;
    WebAudioBegin();
    int err = MPG123_OK;
    Stream.Decoder = DecoderLibraryReady ? mpg123_new(nullptr, &err) : nullptr;
    if (Stream.Decoder == nullptr) {
        Stream.Failed = true;
        EndDecode();
        return;
    }
    // Quiet: junk bytes would otherwise fill the console with resync notes.
    mpg123_param(Stream.Decoder, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    mpg123_format_none(Stream.Decoder);
    const bool ok = mpg123_format(Stream.Decoder, OutputRate, MPG123_STEREO, MPG123_ENC_SIGNED_16) == MPG123_OK &&
                    mpg123_open_feed(Stream.Decoder) == MPG123_OK &&
                    mpg123_feed(Stream.Decoder, static_cast<const unsigned char*>(data), size) == MPG123_OK;
    if (!ok) {
        Stream.Failed = true;
        EndDecode();
    }
}

// The head start: enough decoded that playback can begin.
void DecodeHeadStart()
{
    while (Stream.Queued < HeadStartFrames && DecodePiece()) {
    }
}

}  // namespace

// A handle to the stream on the output: its generation.
struct Soundtrack {
    uint32_t Generation;
};

namespace {

bool Current(const Soundtrack* soundtrack)
{
    return soundtrack != nullptr && Stream.Exists && soundtrack->Generation == Stream.Generation;
}

}  // namespace

bool AudioInit()
{
    // No output (no WebAudio, or no context the page could start) plays on the wall clock.
    WebAudioOpenOutput();
    return true;
}

void SoundtrackFree(Soundtrack* soundtrack)
{
    if (Current(soundtrack))
        Retire();
    delete soundtrack;
}

void SoundtrackPrepare(const void* data, uint32_t size)
{
    BeginStream(data, size);
}

OwnedSoundtrack SoundtrackCreate(const void* data, uint32_t size)
{
    if (!(Stream.Exists && !Stream.Taken && Stream.Bytes == data && Stream.Size == size))
        BeginStream(data, size);
    Stream.Taken = true;
    DecodeHeadStart();
    if (Stream.Failed) {
        Retire();
        return nullptr;
    }
    return OwnedSoundtrack(new Soundtrack{Stream.Generation});
}

bool SoundtrackPlay(Soundtrack* soundtrack)
{
    if (!Current(soundtrack))
        return false;
    Stream.Playing = true;
    WebAudioStart();
    return true;
}

uint64_t SoundtrackPosition(Soundtrack* soundtrack)
{
    if (!Current(soundtrack) || !Stream.Playing)
        return 0;
    return uint64_t(WebAudioHeardFrames()) * FrameBytes;
}

uint64_t SoundtrackLength(Soundtrack* soundtrack)
{
    if (!Current(soundtrack))
        return 0;
    while (DecodePiece()) {
    }
    return Stream.Length * FrameBytes;
}

// The pieces are handed to WebAudio and not kept: a browser page has no use for the whole.
const int16_t* SoundtrackSamples(Soundtrack*, uint64_t* frames, int* rate)
{
    *frames = 0;
    *rate = OutputRate;
    return nullptr;
}

double SoundtrackBytesToSeconds(uint64_t position)
{
    return double(position) / (OutputRate * FrameBytes);
}

bool SoundtrackIsPlaying(Soundtrack* soundtrack)
{
    if (!Current(soundtrack) || !Stream.Playing)
        return false;
    // Until the decode has ended, a stream without a Xing frame has no known end.
    if (Stream.Length == 0 && !Stream.LengthFinal)
        return true;
    return SoundtrackPosition(soundtrack) < Stream.Length * FrameBytes;
}

void AudioFree()
{
    Retire();
}

void WebAudioPump()
{
    if (!Stream.Exists || Stream.Decoder == nullptr)
        return;
    // Before playback only the head start; then keep WebAudioAheadFrames queued.
    const uint64_t heard = Stream.Playing ? uint64_t(WebAudioHeardFrames()) : 0;
    const uint64_t wanted = Stream.Playing ? heard + WebAudioAheadFrames : HeadStartFrames;
    if (Stream.Queued < wanted)
        DecodePiece();
}
