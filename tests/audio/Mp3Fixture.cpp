#include "tests/audio/Mp3Fixture.h"

#include <lame/lame.h>
#include <mpg123.h>

#include <cmath>
#include <cstdio>
#include <unistd.h>

// Interleaved sines at 0.6 of full scale.
std::vector<int16_t> MakeTone(const ToneSpec& spec)
{
    std::vector<int16_t> pcm(static_cast<size_t>(spec.Frames) * spec.Channels);
    for (uint32_t i = 0; i < spec.Frames; i++) {
        const double t = i / 44100.0;
        pcm[i * spec.Channels] = static_cast<int16_t>(std::lround(19660 * std::sin(2 * M_PI * spec.LeftHz * t)));
        if (spec.Channels == 2) {
            pcm[i * 2 + 1] = static_cast<int16_t>(std::lround(19660 * std::sin(2 * M_PI * spec.RightHz * t + 0.5)));
        }
    }
    return pcm;
}

// LAME with the settings that give a deterministic Xing VBR file without tags.
std::vector<unsigned char> EncodeMp3(const ToneSpec& spec)
{
    std::vector<int16_t> pcm = MakeTone(spec);
    lame_global_flags* lame = lame_init();
    lame_set_in_samplerate(lame, 44100);
    lame_set_out_samplerate(lame, 44100);
    lame_set_num_channels(lame, spec.Channels);
    lame_set_mode(lame, spec.Channels == 2 ? JOINT_STEREO : MONO);
    lame_set_VBR(lame, vbr_mtrh);
    lame_set_VBR_quality(lame, 4);
    lame_set_quality(lame, 2);
    lame_set_bWriteVbrTag(lame, 1);
    lame_set_write_id3tag_automatic(lame, 0);
    std::vector<unsigned char> out;
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return out;
    }
    std::vector<unsigned char> buf(pcm.size() * 2 + 7200 + 65536);
    int n = 0;
    if (spec.Channels == 2) {
        n = lame_encode_buffer_interleaved(lame, pcm.data(), static_cast<int>(spec.Frames), buf.data(), static_cast<int>(buf.size()));
    } else {
        n = lame_encode_buffer(lame, pcm.data(), pcm.data(), static_cast<int>(spec.Frames), buf.data(), static_cast<int>(buf.size()));
    }
    if (n >= 0) {
        out.assign(buf.begin(), buf.begin() + n);
        n = lame_encode_flush(lame, buf.data(), static_cast<int>(buf.size()));
        if (n >= 0) out.insert(out.end(), buf.begin(), buf.begin() + n);
    }
    unsigned char tag[2880];
    const size_t tagSize = lame_get_lametag_frame(lame, tag, sizeof tag);
    if (n < 0 || tagSize == 0 || tagSize > out.size()) {
        out.clear();
    } else {
        std::copy(tag, tag + tagSize, out.begin());
    }
    lame_close(lame);
    return out;
}

// File-mode decode, a different path through libmpg123 than the layer's feed mode.
std::vector<int16_t> ReferenceDecode(const std::vector<unsigned char>& mp3, const std::string& dir)
{
    std::vector<int16_t> pcm;
    const std::string path = dir + "/reference-" + std::to_string(getpid()) + ".mp3";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return pcm;
    std::fwrite(mp3.data(), 1, mp3.size(), f);
    std::fclose(f);
    mpg123_init();
    int err = 0;
    mpg123_handle* mh = mpg123_new(nullptr, &err);
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    mpg123_format_none(mh);
    mpg123_format(mh, 44100, MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open(mh, path.c_str()) == MPG123_OK) {
        std::vector<int16_t> chunk(16384);
        for (;;) {
            size_t done = 0;
            const int r = mpg123_read(mh, reinterpret_cast<unsigned char*>(chunk.data()), chunk.size() * 2, &done);
            pcm.insert(pcm.end(), chunk.begin(), chunk.begin() + static_cast<long>(done / 2));
            if (r != MPG123_OK && r != MPG123_NEW_FORMAT) break;
        }
        mpg123_close(mh);
    }
    mpg123_delete(mh);
    std::remove(path.c_str());
    return pcm;
}
