#pragma once
// Measuring a soundtrack: MPEG frame walking, decoding with libmpg123, a kick onset detector and
// level figures. Shared by the soundtrack tests and the soundtrack report program.
#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace analysis {

constexpr int Rate = 44100;

// Whole file as bytes; empty when it cannot be read.
inline std::vector<unsigned char> ReadFile(const std::string& path)
{
    std::vector<unsigned char> bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return bytes;
    unsigned char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(f);
    return bytes;
}

// One MPEG audio frame header, decoded.
struct FrameHeader {
    bool valid = false;
    int version = 0;        // 1 for MPEG-1, 2 for MPEG-2, 25 for MPEG-2.5
    int layer = 0;          // 1..3
    int bitrate = 0;        // kbit/s
    int sampleRate = 0;     // Hz
    int channelMode = 0;    // 0 stereo, 1 joint stereo, 2 dual channel, 3 mono
    int size = 0;           // bytes, padding included
};

// Decodes the four header bytes at p (Layer III only; other layers come back invalid).
inline FrameHeader ParseHeader(const unsigned char* p)
{
    FrameHeader h;
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0)
        return h;
    const int v = (p[1] >> 3) & 3, l = (p[1] >> 1) & 3;
    const int br = p[2] >> 4, sr = (p[2] >> 2) & 3, pad = (p[2] >> 1) & 1;
    if (v == 1 || l != 1 || br == 0 || br == 15 || sr == 3)
        return h;
    static const int rates[3] = {44100, 48000, 32000};
    static const int mpeg1[15] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    static const int mpeg2[15] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    h.version = v == 3 ? 1 : v == 2 ? 2 : 25;
    h.layer = 3;
    h.bitrate = h.version == 1 ? mpeg1[br] : mpeg2[br];
    h.sampleRate = rates[sr] / (h.version == 1 ? 1 : h.version == 2 ? 2 : 4);
    h.channelMode = p[3] >> 6;
    h.size = (h.version == 1 ? 144 : 72) * h.bitrate * 1000 / h.sampleRate + pad;
    h.valid = true;
    return h;
}

// The frames of a file from its first byte on, stopping at the first byte that is not a frame.
struct FrameWalk {
    std::vector<FrameHeader> frames;
    size_t end = 0;         // offset just past the last frame
};

inline FrameWalk WalkFrames(const std::vector<unsigned char>& bytes)
{
    FrameWalk w;
    size_t at = 0;
    while (at + 4 <= bytes.size()) {
        const FrameHeader h = ParseHeader(&bytes[at]);
        if (!h.valid || at + size_t(h.size) > bytes.size())
            break;
        w.frames.push_back(h);
        at += size_t(h.size);
    }
    w.end = at;
    return w;
}

// Decoded stereo PCM, interleaved, and what mpg123 reported about the stream.
struct Decoded {
    bool ok = false;
    long rate = 0;
    int channels = 0;
    std::vector<short> pcm;
    std::string error;
    size_t Frames() const { return channels ? pcm.size() / size_t(channels) : 0; }
};

// Decodes a whole MP3 held in memory with libmpg123 (gapless, as a player would).
inline Decoded Decode(const std::vector<unsigned char>& bytes)
{
    Decoded d;
    mpg123_init();
    int err = 0;
    mpg123_handle* mh = mpg123_new(nullptr, &err);
    if (!mh) {
        d.error = "mpg123_new failed";
        return d;
    }
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    mpg123_format_none(mh);
    mpg123_format(mh, Rate, MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open_feed(mh) != MPG123_OK || mpg123_feed(mh, bytes.data(), bytes.size()) != MPG123_OK) {
        d.error = "mpg123 cannot take the data";
        mpg123_delete(mh);
        return d;
    }
    std::vector<unsigned char> buf(1 << 16);
    for (;;) {
        size_t done = 0;
        const int r = mpg123_read(mh, buf.data(), buf.size(), &done);
        const short* s = reinterpret_cast<const short*>(buf.data());
        d.pcm.insert(d.pcm.end(), s, s + done / 2);
        if (r == MPG123_NEW_FORMAT) {
            int enc = 0;
            mpg123_getformat(mh, &d.rate, &d.channels, &enc);
            continue;
        }
        if (r == MPG123_NEED_MORE || r == MPG123_DONE)
            break;
        if (r != MPG123_OK) {
            d.error = mpg123_plain_strerror(r);
            mpg123_delete(mh);
            return d;
        }
    }
    mpg123_delete(mh);
    d.ok = d.channels == 2;
    if (!d.ok)
        d.error = "no stereo stream decoded";
    return d;
}

// Start of beat n in seconds at 137 beats per minute.
inline double BeatSeconds(double n) { return n * 60.0 / 137.0; }

// One biquad section, direct form I.
struct Biquad {
    double b0, b1, b2, a1, a2;
};

// Butterworth-like low-pass or high-pass section (RBJ cookbook, Q 0.7071).
inline Biquad MakeFilter(bool lowPass, double cutoff)
{
    const double w = 2.0 * M_PI * cutoff / Rate, c = std::cos(w), alpha = std::sin(w) / (2.0 * 0.7071);
    const double a0 = 1.0 + alpha;
    Biquad q{};
    if (lowPass) {
        q.b0 = (1.0 - c) / 2.0 / a0; q.b1 = (1.0 - c) / a0; q.b2 = q.b0;
    } else {
        q.b0 = (1.0 + c) / 2.0 / a0; q.b1 = -(1.0 + c) / a0; q.b2 = q.b0;
    }
    q.a1 = -2.0 * c / a0;
    q.a2 = (1.0 - alpha) / a0;
    return q;
}

// Filters forward then backward, so the result has no delay against the input.
inline std::vector<double> FilterZeroPhase(const std::vector<double>& x, const Biquad& q)
{
    std::vector<double> y(x.size());
    auto pass = [&](auto begin, auto end, auto out) {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (auto it = begin; it != end; ++it, ++out) {
            const double v = q.b0 * *it + q.b1 * x1 + q.b2 * x2 - q.a1 * y1 - q.a2 * y2;
            x2 = x1; x1 = *it; y2 = y1; y1 = v;
            *out = v;
        }
    };
    std::vector<double> tmp(x.size());
    pass(x.begin(), x.end(), tmp.begin());
    pass(tmp.rbegin(), tmp.rend(), y.rbegin());
    return y;
}

// Mono mix of interleaved stereo, scaled to [-1, 1].
inline std::vector<double> Mono(const std::vector<short>& pcm)
{
    std::vector<double> m(pcm.size() / 2);
    for (size_t i = 0; i < m.size(); i++)
        m[i] = (double(pcm[2 * i]) + double(pcm[2 * i + 1])) / 65536.0;
    return m;
}

// The kick detector. The mix is low-passed at 600 Hz without delay (the bass drum's attack
// click and body pass, hats and most of the clap do not) and reduced to a peak envelope with
// one value per millisecond. A kick's onset is where the envelope first crosses halfway from the
// level before the beat to the peak right after it.
struct KickDetector {
    std::vector<double> envelope;   // per millisecond

    // From an envelope built before.
    explicit KickDetector(std::vector<double> env) : envelope(std::move(env)) {}

    static KickDetector FromMono(const std::vector<double>& mono)
    {
        KickDetector det({});
        const Biquad q = MakeFilter(true, 600.0);
        const std::vector<double> low = FilterZeroPhase(FilterZeroPhase(mono, q), q);
        // A millisecond is 44.1 samples: bins are cut at exact sample positions, or the grid
        // would drift by 2.3 ms every second.
        det.envelope.assign(low.size() * 1000 / Rate, 0.0);
        for (size_t i = 0; i < det.envelope.size(); i++) {
            double m = 0;
            for (size_t k = i * Rate / 1000; k < (i + 1) * Rate / 1000 && k < low.size(); k++)
                m = std::max(m, std::fabs(low[k]));
            det.envelope[i] = m;
        }
        return det;
    }

    // The onset of a kick expected at t seconds, searched from 20 ms before to 15 ms after it;
    // negative when nothing there rises to at least twice the level before it.
    double OnsetNear(double t) const
    {
        const long c = std::lround(t * 1000.0);
        if (c < 30 || c + 20 >= long(envelope.size()))
            return -1.0;
        std::vector<double> before(envelope.begin() + (c - 25), envelope.begin() + (c - 5));
        std::nth_element(before.begin(), before.begin() + long(before.size() / 2), before.end());
        const double background = before[before.size() / 2];
        const double peak = *std::max_element(envelope.begin() + (c - 5), envelope.begin() + (c + 15));
        if (peak < 2.0 * background || peak <= 0.0)
            return -1.0;
        const double threshold = background + 0.5 * (peak - background);
        for (long i = c - 20; i < c + 15; i++) {
            if (envelope[size_t(i)] >= threshold && envelope[size_t(i - 1)] < threshold)
                return double(i) / 1000.0;
        }
        return -1.0;
    }
};

// Offsets in seconds (found onset minus beat time) for the given beats; a missing onset counts
// as an offset of one second.
inline std::vector<double> KickOffsets(const KickDetector& det, const std::vector<int>& beats)
{
    std::vector<double> offsets;
    for (int b : beats) {
        const double t = BeatSeconds(b);
        const double found = det.OnsetNear(t);
        offsets.push_back(found < 0 ? 1.0 : found - t);
    }
    return offsets;
}

// Root mean square of both channels over frames [from, to), in dBFS (-200 for silence).
inline double RmsDb(const std::vector<short>& pcm, size_t from, size_t to)
{
    to = std::min(to, pcm.size() / 2);
    double sum = 0;
    size_t n = 0;
    for (size_t i = from; i < to; i++, n += 2)
        sum += double(pcm[2 * i]) * pcm[2 * i] + double(pcm[2 * i + 1]) * pcm[2 * i + 1];
    if (n == 0 || sum == 0)
        return -200.0;
    return 10.0 * std::log10(sum / double(n) / (32768.0 * 32768.0));
}

// Largest absolute sample over frames [from, to).
inline int Peak(const std::vector<short>& pcm, size_t from, size_t to)
{
    to = std::min(to, pcm.size() / 2);
    int peak = 0;
    for (size_t i = from * 2; i < to * 2; i++)
        peak = std::max(peak, std::abs(int(pcm[i])));
    return peak;
}

// First frame of beat n.
inline size_t BeatFrame(double n) { return size_t(std::lround(BeatSeconds(n) * Rate)); }

}  // namespace analysis
