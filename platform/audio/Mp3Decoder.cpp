// The MP3 decode every platform shares (platform/audio/Mp3Decoder.h): libmpg123 in feed mode,
// the whole file fed at once, its output held to 44100 Hz stereo 16-bit.
#include "platform/audio/Mp3Decoder.h"

#include <mpg123.h>

#include <algorithm>

namespace {

// libmpg123 before 1.27 wants mpg123_init once per process before any decoder; later versions
// need none and answer OK. The first decode does it, on whichever thread (the initialisation of
// a local static runs once, and the others wait for it); nothing changes it afterwards.
bool DecoderLibraryReady()
{
    static const bool ready = mpg123_init() == MPG123_OK;
    return ready;
}

// The most sample frames `bytes` of MP3 could hold: no header's claim is believed beyond it.
uint64_t MostFramesIn(uint32_t bytes)
{
    return uint64_t{bytes} * 16 + 1152 * 4;
}

}  // namespace

bool Mp3Open(Mp3Decoder& decoder, const void* data, uint32_t size)
{
    Mp3Close(decoder);
    decoder = Mp3Decoder{};
    decoder.Bytes = size;
    int err = MPG123_OK;
    decoder.Handle = data != nullptr && size > 0 && DecoderLibraryReady() ? mpg123_new(nullptr, &err) : nullptr;
    bool ok = decoder.Handle != nullptr;
    if (ok) {
        // Quiet: junk bytes would otherwise fill stderr (or the console) with resync notes.
        mpg123_param(decoder.Handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
        mpg123_format_none(decoder.Handle);
        ok = mpg123_format(decoder.Handle, Mp3Rate, MPG123_STEREO, MPG123_ENC_SIGNED_16) == MPG123_OK &&
             mpg123_open_feed(decoder.Handle) == MPG123_OK &&
             mpg123_feed(decoder.Handle, static_cast<const unsigned char*>(data), size) == MPG123_OK;
    }
    if (!ok) {
        Mp3Close(decoder);
        decoder.Ended = true;
    }
    return ok;
}

size_t Mp3Read(Mp3Decoder& decoder, int16_t* out, size_t frames)
{
    const size_t want = frames * 2 * sizeof(int16_t);
    size_t filled = 0;  // bytes
    while (decoder.Handle != nullptr && filled < want) {
        size_t done = 0;
        const int r = mpg123_read(decoder.Handle, reinterpret_cast<unsigned char*>(out) + filled, want - filled, &done);
        filled += done;
        if (r == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0, encoding = 0;
            mpg123_getformat(decoder.Handle, &rate, &channels, &encoding);
            if (rate != Mp3Rate || channels != 2 || encoding != MPG123_ENC_SIGNED_16) {
                decoder.FormatRefused = true;
                Mp3Close(decoder);
                break;
            }
            decoder.FormatSeen = true;
            // With a Xing frame the length is known now, as far as the header can be believed.
            const off_t length = mpg123_length(decoder.Handle);
            if (length > 0)
                decoder.Announced = std::min<uint64_t>(uint64_t(length), MostFramesIn(decoder.Bytes));
        } else if (r != MPG123_OK) {
            // MPG123_NEED_MORE is the end of the bytes in feed mode.
            Mp3Close(decoder);
        }
    }
    const size_t got = filled / (2 * sizeof(int16_t));
    decoder.Decoded += got;
    return got;
}

uint64_t Mp3Length(const Mp3Decoder& decoder)
{
    if (decoder.Ended || decoder.Announced == 0)
        return decoder.Ended ? decoder.Decoded : 0;
    return std::max(decoder.Announced, decoder.Decoded);
}

bool Mp3Failed(const Mp3Decoder& decoder)
{
    return decoder.FormatRefused || !decoder.FormatSeen || decoder.Decoded == 0;
}

void Mp3Close(Mp3Decoder& decoder)
{
    if (decoder.Handle != nullptr) {
        mpg123_delete(decoder.Handle);
        decoder.Handle = nullptr;
        decoder.Ended = true;
    }
}
