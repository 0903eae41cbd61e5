// The audio layer in the browser (platform/audio/Audio.h): the shared MP3 decoder
// (platform/audio/Mp3Decoder.h) decodes the whole soundtrack before it plays, in slices that the
// page's loading frames hand it (SoundtrackDecodeFor), into one WebAudio buffer; the audio
// context then plays that buffer with one source from start to end, and the audible position
// comes from the context's own clock (WebPlatform.js). Once playing, nothing depends on the
// page's frames: a hidden tab, a slow machine or a long stall neither silences the sound nor
// stacks pieces of it, and the picture simply follows the clock, dropping frames. The output
// keeps the decoded sound for as long as the page holds it, so a replay does not decode again.
#include "platform/audio/Audio.h"

#include <emscripten/emscripten.h>

#include <vector>

#include "platform/audio/Mp3Decoder.h"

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

constexpr int FrameBytes = 4;       // 16-bit stereo
constexpr int PieceFrames = 8192;   // decoded per slice: 186 ms of sound, about 2 ms of work

}  // namespace

// A handle to the playback on an output.
struct Soundtrack {
    AudioOutput* Output;  // the output it was made on; not touched once Retired
    bool Retired;         // taken off the output: it answers as absent
    bool Playing;         // set by SoundtrackPlay
};

// The decoded sound, the MP3 bytes it comes from and how far the decode has come, and the one
// soundtrack on the output. Written by the calls below only, on the page's thread.
struct AudioOutput {
    Mp3Decoder Decoder;                // the decode; its Decoded frames are stored in the page's buffer
    const void* Bytes = nullptr;       // the MP3 bytes (a data block: they outlive the page)
    uint32_t Size = 0;                 // bytes
    bool Complete = false;             // the decode has ended: Decoder.Decoded is the whole length
    bool Failed = false;               // not MP3, or no sound at all
    bool Reserved = false;             // the page's buffer has room for the header's length
    std::vector<int16_t> Piece;        // the decode buffer, reused
    Soundtrack* OnOutput = nullptr;    // the soundtrack not retired, or none
};

namespace {

// Stops the playback; the soundtrack on the output answers as retired from now on. The
// decoded sound stays.
void Retire(AudioOutput& output)
{
    if (output.OnOutput == nullptr)
        return;
    WebAudioHalt();
    output.OnOutput->Retired = true;
    output.OnOutput->Playing = false;
    output.OnOutput = nullptr;
}

void EndDecode(AudioOutput& output)
{
    Mp3Close(output.Decoder);
    output.Complete = true;
    output.Failed = Mp3Failed(output.Decoder);
    WebAudioSeal(double(output.Decoder.Decoded));
}

// Decodes one slice into the page's buffer; false once the decode has ended.
bool DecodePiece(AudioOutput& output)
{
    if (output.Decoder.Handle == nullptr)
        return false;
    output.Piece.resize(size_t(PieceFrames) * 2);
    const size_t frames = Mp3Read(output.Decoder, output.Piece.data(), PieceFrames);
    // With a Xing frame the length is known: room for it in one go.
    if (!output.Reserved && output.Decoder.Announced > 0) {
        WebAudioReserve(double(output.Decoder.Announced));
        output.Reserved = true;
    }
    if (frames > 0)
        WebAudioStore(output.Piece.data(), int(frames));
    if (output.Decoder.Ended)
        EndDecode(output);
    return !output.Decoder.Ended;
}

// A decode of these bytes, unless one of them is under way or done already.
void BeginDecode(AudioOutput& output, const void* data, uint32_t size)
{
    if (output.Bytes == data && output.Size == size && (output.Decoder.Handle != nullptr || output.Complete))
        return;
    WebAudioDropSound();
    output.Bytes = data;
    output.Size = size;
    output.Complete = false;
    output.Failed = false;
    output.Reserved = false;
    if (!Mp3Open(output.Decoder, data, size))
        EndDecode(output);
}

bool Current(const Soundtrack* soundtrack)
{
    return soundtrack != nullptr && !soundtrack->Retired;
}

}  // namespace

OwnedAudioOutput AudioCreate()
{
    return OwnedAudioOutput(new AudioOutput{});
}

bool AudioInit(AudioOutput&, double)
{
    // No output (no WebAudio, or no context the page could start) plays on the wall clock.
    WebAudioOpenOutput();
    return true;
}

void AudioFree(AudioOutput& output)
{
    Retire(output);
}

void AudioDelete(AudioOutput* output)
{
    if (output == nullptr)
        return;
    AudioFree(*output);
    Mp3Close(output->Decoder);
    delete output;
}

void SoundtrackFree(Soundtrack* soundtrack)
{
    if (Current(soundtrack))
        Retire(*soundtrack->Output);
    delete soundtrack;
}

void SoundtrackPrepare(AudioOutput& output, const void* data, uint32_t size)
{
    BeginDecode(output, data, size);
}

OwnedSoundtrack SoundtrackCreate(AudioOutput& output, const void* data, uint32_t size)
{
    Retire(output);
    BeginDecode(output, data, size);
    while (DecodePiece(output)) {
    }
    if (output.Failed)
        return nullptr;
    output.OnOutput = new Soundtrack{&output, false, false};
    return OwnedSoundtrack(output.OnOutput);
}

bool SoundtrackPlay(Soundtrack* soundtrack)
{
    if (!Current(soundtrack))
        return false;
    soundtrack->Playing = true;
    WebAudioStart();
    return true;
}

uint64_t SoundtrackPosition(Soundtrack* soundtrack)
{
    if (!Current(soundtrack) || !soundtrack->Playing)
        return 0;
    return uint64_t(WebAudioHeardFrames()) * FrameBytes;
}

uint64_t SoundtrackLength(Soundtrack* soundtrack)
{
    return Current(soundtrack) ? soundtrack->Output->Decoder.Decoded * FrameBytes : 0;
}

// The samples live in the page's audio buffer, as floats: the page has no use for a copy.
const int16_t* SoundtrackSamples(Soundtrack*, uint64_t* frames, int* rate)
{
    *frames = 0;
    *rate = Mp3Rate;
    return nullptr;
}

double SoundtrackBytesToSeconds(uint64_t position)
{
    return double(position) / (Mp3Rate * FrameBytes);
}

bool SoundtrackIsPlaying(Soundtrack* soundtrack)
{
    if (!Current(soundtrack) || !soundtrack->Playing)
        return false;
    return SoundtrackPosition(soundtrack) < soundtrack->Output->Decoder.Decoded * FrameBytes;
}

bool SoundtrackDecodeFor(AudioOutput& output, double milliseconds)
{
    const double begin = emscripten_get_now();
    while (output.Decoder.Handle != nullptr && emscripten_get_now() - begin < milliseconds)
        DecodePiece(output);
    return output.Decoder.Handle == nullptr;
}
