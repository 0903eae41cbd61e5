/*
 * Synthesises sine tones, encodes them to MP3 in memory, patches the frame count in the result and
 * decodes MP3 bytes back to 16-bit samples. EncodeMp3 takes its input from MakeTone, and
 * AnnounceMp3Frames then edits those bytes in place, relying on the Xing frame coming first.
 * ReferenceDecode is independent of the other three and takes its bytes through a file on disk.
 */
#include "tests/audio/Mp3Fixture.h"

#include <lame/lame.h>
#include <mpg123.h>

#include <cmath>
#include <cstdio>
#include <unistd.h>

// Interleaved sines at 0.6 of full scale.
std::vector<int16_t> MakeTone(const Tone& tone)
{
    std::vector<int16_t> pcm(static_cast<size_t>(tone.Frames) * tone.Channels);
    for (uint32_t i = 0; i < tone.Frames; i++) {
        const double t = i / 44100.0;
        pcm[i * tone.Channels] = static_cast<int16_t>(std::lround(19660 * std::sin(2 * M_PI * tone.LeftHz * t)));
        if (tone.Channels == 2) {
            // The 0.5 radian offset keeps the sides distinct even at equal frequencies: at frame 0
            // the left value is 0 and the right is 9426.
            pcm[i * 2 + 1] = static_cast<int16_t>(std::lround(19660 * std::sin(2 * M_PI * tone.RightHz * t + 0.5)));
        }
    }
    return pcm;
}

// LAME with the settings that give a deterministic Xing VBR file without tags.
std::vector<unsigned char> EncodeMp3(const Tone& tone)
{
    std::vector<int16_t> pcm = MakeTone(tone);
    lame_global_flags* lame = lame_init();
    lame_set_in_samplerate(lame, 44100);
    lame_set_out_samplerate(lame, 44100);
    lame_set_num_channels(lame, tone.Channels);
    lame_set_mode(lame, tone.Channels == 2 ? JOINT_STEREO : MONO);
    lame_set_VBR(lame, vbr_mtrh);
    lame_set_VBR_quality(lame, 4);
    lame_set_quality(lame, 2);
    lame_set_bWriteVbrTag(lame, 1);
    // An automatic ID3v2 tag would come before the Xing frame, which is overwritten at offset 0
    // below.
    lame_set_write_id3tag_automatic(lame, 0);
    std::vector<unsigned char> out;
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return out;
    }
    // Both the encode and the flush write here; one second of stereo, 88200 values, gives 249136
    // bytes.
    std::vector<unsigned char> buf(pcm.size() * 2 + 7200 + 65536);
    int n = 0;
    if (tone.Channels == 2) {
        n = lame_encode_buffer_interleaved(lame, pcm.data(), static_cast<int>(tone.Frames), buf.data(), static_cast<int>(buf.size()));
    } else {
        n = lame_encode_buffer(lame, pcm.data(), pcm.data(), static_cast<int>(tone.Frames), buf.data(), static_cast<int>(buf.size()));
    }
    if (n >= 0) {
        out.assign(buf.begin(), buf.begin() + n);
        // The flush writes from the start of buf again, so the encoded bytes must already be in
        // out.
        n = lame_encode_flush(lame, buf.data(), static_cast<int>(buf.size()));
        if (n >= 0) out.insert(out.end(), buf.begin(), buf.begin() + n);
    }
    unsigned char tag[2880];
    // The tag frame is complete only after the flush; it replaces the placeholder LAME put at the
    // start of the stream.
    const size_t tagSize = lame_get_lametag_frame(lame, tag, sizeof tag);
    if (n < 0 || tagSize == 0 || tagSize > out.size()) {
        out.clear();
    } else {
        std::copy(tag, tag + tagSize, out.begin());
    }
    lame_close(lame);
    return out;
}

// The frame count sits after the tag's name and its flags; the LAME tag's CRC-16 (the
// polynomial 0x8005, reflected) covers the frame's first 190 bytes and is stored after them.
bool AnnounceMp3Frames(std::vector<unsigned char>& mp3, uint32_t mp3Frames)
{
    constexpr size_t TagAt = 36;      // MPEG-1 stereo: 4 header bytes and 32 of side information
    constexpr size_t Covered = 190;   // bytes under the LAME tag's checksum
    // The size test comes first so the tag reads stay in bounds. Mono side information takes 17
    // bytes, putting the tag at 21, so mono files are refused.
    if (mp3.size() < Covered + 2 || (std::string(mp3.begin() + TagAt, mp3.begin() + TagAt + 4) != "Info" &&
                                     std::string(mp3.begin() + TagAt, mp3.begin() + TagAt + 4) != "Xing"))
        return false;
    if ((mp3[TagAt + 7] & 1) == 0)
        return false;  // no frame count
    // Big-endian: 1000 is stored as 00 00 03 E8.
    for (int i = 0; i < 4; i++)
        mp3[TagAt + 8 + i] = static_cast<unsigned char>(mp3Frames >> (24 - 8 * i));
    // Computed after the count is written, because bytes 44 to 47 are among those covered.
    unsigned crc = 0;
    for (size_t i = 0; i < Covered; i++) {
        crc ^= mp3[i];
        for (int bit = 0; bit < 8; bit++)
            crc = (crc & 1) != 0 ? (crc >> 1) ^ 0xA001 : crc >> 1;
    }
    mp3[Covered] = static_cast<unsigned char>(crc >> 8);
    mp3[Covered + 1] = static_cast<unsigned char>(crc & 0xFF);
    return true;
}

// File-mode decode, a different path through libmpg123 than the layer's feed mode.
std::vector<int16_t> ReferenceDecode(const std::vector<unsigned char>& mp3, const std::string& dir, int64_t* announced)
{
    if (announced != nullptr)
        *announced = -1;
    std::vector<int16_t> pcm;
    // The process id keeps test processes sharing a directory apart.
    const std::string path = dir + "/reference-" + std::to_string(getpid()) + ".mp3";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return pcm;
    std::fwrite(mp3.data(), 1, mp3.size(), f);
    std::fclose(f);
    mpg123_init();
    int err = 0;
    mpg123_handle* mh = mpg123_new(nullptr, &err);
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // Clearing the accepted formats first leaves one choice, so a mono file also comes out with
    // two values a frame.
    mpg123_format_none(mh);
    mpg123_format(mh, 44100, MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open(mh, path.c_str()) == MPG123_OK) {
        std::vector<int16_t> chunk(16384);
        for (;;) {
            size_t done = 0;
            const int r = mpg123_read(mh, reinterpret_cast<unsigned char*>(chunk.data()), chunk.size() * 2, &done);
            if (r == MPG123_NEW_FORMAT && announced != nullptr)
                *announced = mpg123_length(mh);
            // Runs before the exit test, since the final read can return samples along with its
            // end status; done counts bytes, hence the halving.
            pcm.insert(pcm.end(), chunk.begin(), chunk.begin() + static_cast<long>(done / 2));
            if (r != MPG123_OK && r != MPG123_NEW_FORMAT) break;
        }
        mpg123_close(mh);
    }
    mpg123_delete(mh);
    std::remove(path.c_str());
    return pcm;
}
