// The audio layer in the browser (platform/audio/Audio.h): libmpg123 decodes the whole
// soundtrack before it plays, in slices that the page's loading frames hand it
// (SoundtrackDecodeFor), into one WebAudio buffer; the audio context then plays that buffer with
// one source from start to end, and the audible position comes from the context's own clock
// (WebPlatform.js). Once playing, nothing depends on the page's frames: a hidden tab, a slow
// machine or a long stall neither silences the sound nor stacks pieces of it, and the picture
// simply follows the clock, dropping frames. The decoded sound is kept for the page's life, so
// a replay does not decode again.
#include "platform/audio/Audio.h"

#include <emscripten/emscripten.h>
#include <mpg123.h>

#include <algorithm>
#include <vector>

extern "C" {
// WebPlatform.js
int WebAudioOpenOutput();
void WebAudioDropSound();
void WebAudioReserve(double frames);
void WebAudioStore(const int16_t* samples, int frames);
void WebAudioSeal(double frames);
void WebAudioStart();
void WebAudioHalt();
double WebAudioHeardFrames();
}

namespace {

constexpr int OutputRate = 44100;   // sample frames per second; every stream is decoded to it
constexpr int FrameBytes = 4;       // 16-bit stereo
constexpr int PieceFrames = 8192;   // decoded per mpg123 read loop: 186 ms of sound, about 2 ms of work

// The decoded sound: the MP3 bytes it comes from and how far the decode has come. Written by
// BeginDecode, DecodePiece and EndDecode only. It outlives the soundtracks made from it.
struct WebDecode {
    mpg123_handle* Decoder = nullptr;  // nullptr once the decode has ended (or never began)
    const void* Bytes = nullptr;       // the MP3 bytes (a data block: they outlive the page)
    uint32_t Size = 0;                 // bytes
    uint64_t Decoded = 0;              // sample frames stored in the page's buffer
    uint64_t Cap = 0;                  // sample frames: most the header may claim for these bytes
    bool Complete = false;             // the decode has ended: Decoded is the whole length
    bool Failed = false;               // not MP3, or no sound at all
    std::vector<int16_t> Piece;        // the decode buffer, reused
};
WebDecode Decode;
bool DecoderLibraryReady = false;

// The one playback on the output: a Soundtrack handed out is it while its generation is the
// playback's. Written by SoundtrackCreate, SoundtrackPlay and Retire only.
struct WebPlayback {
    uint32_t Generation = 0;  // counts soundtracks handed out, so old handles can tell
    bool Exists = false;      // handed out and not retired
    bool Playing = false;
};
WebPlayback Playback;

// Stops the playback; handles to it answer as retired from now on. The decoded sound stays.
void Retire()
{
    if (Playback.Exists)
        WebAudioHalt();
    Playback = WebPlayback{Playback.Generation + 1, false, false};
}

void EndDecode()
{
    if (Decode.Decoder != nullptr) {
        mpg123_delete(Decode.Decoder);
        Decode.Decoder = nullptr;
    }
    Decode.Complete = true;
    Decode.Failed = Decode.Failed || Decode.Decoded == 0;
    WebAudioSeal(double(Decode.Decoded));
}

// Decodes one piece into the page's buffer; false once the decode has ended. A file plays to
// its last decodable frame, whatever its header claims (a truncated file ends early, a file
// longer than its header plays on), but never longer than its bytes could hold.
bool DecodePiece()
{
    if (Decode.Decoder == nullptr)
        return false;
    Decode.Piece.resize(size_t(PieceFrames) * 2);
    size_t filled = 0;  // bytes
    const size_t want = Decode.Piece.size() * sizeof(int16_t);
    bool ended = false;
    while (filled < want) {
        size_t done = 0;
        const int r = mpg123_read(Decode.Decoder, reinterpret_cast<unsigned char*>(Decode.Piece.data()) + filled,
                                  want - filled, &done);
        filled += done;
        if (r == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0, encoding = 0;
            mpg123_getformat(Decode.Decoder, &rate, &channels, &encoding);
            if (rate != OutputRate || channels != 2 || encoding != MPG123_ENC_SIGNED_16) {
                Decode.Failed = true;
                ended = true;
                break;
            }
            // With a Xing frame the length is known now: room for it in one go.
            const off_t length = mpg123_length(Decode.Decoder);
            if (length > 0)
                WebAudioReserve(double(std::min<uint64_t>(uint64_t(length), Decode.Cap)));
        } else if (r != MPG123_OK) {
            // MPG123_NEED_MORE is the end of the bytes in feed mode; an error mid-way keeps
            // what decoded before it, as a player would.
            ended = true;
            break;
        }
    }
    uint64_t frames = filled / FrameBytes;
    if (Decode.Decoded + frames > Decode.Cap) {
        frames = Decode.Cap - Decode.Decoded;
        ended = true;
    }
    if (frames > 0) {
        WebAudioStore(Decode.Piece.data(), int(frames));
        Decode.Decoded += frames;
    }
    if (ended)
        EndDecode();
    return !ended;
}

// A decode of these bytes, unless one of them is under way or done already.
void BeginDecode(const void* data, uint32_t size)
{
    if (Decode.Bytes == data && Decode.Size == size && (Decode.Decoder != nullptr || Decode.Complete))
        return;
    if (Decode.Decoder != nullptr)
        mpg123_delete(Decode.Decoder);
    Decode = WebDecode{};
    WebAudioDropSound();
    Decode.Bytes = data;
    Decode.Size = size;
    // A header can claim any length: never more sample frames than the bytes could hold.
    Decode.Cap = uint64_t(size) * 16 + 1152 * 4;
    if (!DecoderLibraryReady && mpg123_init() == MPG123_OK)
        DecoderLibraryReady = true;
    int err = MPG123_OK;
    Decode.Decoder = DecoderLibraryReady ? mpg123_new(nullptr, &err) : nullptr;
    if (Decode.Decoder == nullptr) {
        Decode.Failed = true;
        EndDecode();
        return;
    }
    // Quiet: junk bytes would otherwise fill the console with resync notes.
    mpg123_param(Decode.Decoder, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    mpg123_format_none(Decode.Decoder);
    const bool ok = mpg123_format(Decode.Decoder, OutputRate, MPG123_STEREO, MPG123_ENC_SIGNED_16) == MPG123_OK &&
                    mpg123_open_feed(Decode.Decoder) == MPG123_OK &&
                    mpg123_feed(Decode.Decoder, static_cast<const unsigned char*>(data), size) == MPG123_OK;
    if (!ok) {
        Decode.Failed = true;
        EndDecode();
    }
}

}  // namespace

// A handle to the playback: its generation.
struct Soundtrack {
    uint32_t Generation;
};

namespace {

bool Current(const Soundtrack* soundtrack)
{
    return soundtrack != nullptr && Playback.Exists && soundtrack->Generation == Playback.Generation;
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
    BeginDecode(data, size);
}

OwnedSoundtrack SoundtrackCreate(const void* data, uint32_t size)
{
    Retire();
    BeginDecode(data, size);
    while (DecodePiece()) {
    }
    if (Decode.Failed)
        return nullptr;
    Playback.Exists = true;
    return OwnedSoundtrack(new Soundtrack{Playback.Generation});
}

bool SoundtrackPlay(Soundtrack* soundtrack)
{
    if (!Current(soundtrack))
        return false;
    Playback.Playing = true;
    WebAudioStart();
    return true;
}

uint64_t SoundtrackPosition(Soundtrack* soundtrack)
{
    if (!Current(soundtrack) || !Playback.Playing)
        return 0;
    return uint64_t(WebAudioHeardFrames()) * FrameBytes;
}

uint64_t SoundtrackLength(Soundtrack* soundtrack)
{
    return Current(soundtrack) ? Decode.Decoded * FrameBytes : 0;
}

// The samples live in the page's audio buffer, as floats: the page has no use for a copy.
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
    if (!Current(soundtrack) || !Playback.Playing)
        return false;
    return SoundtrackPosition(soundtrack) < Decode.Decoded * FrameBytes;
}

void AudioFree()
{
    Retire();
}

bool SoundtrackDecodeFor(double milliseconds)
{
    const double begin = emscripten_get_now();
    while (Decode.Decoder != nullptr && emscripten_get_now() - begin < milliseconds)
        DecodePiece();
    return Decode.Decoder == nullptr;
}
