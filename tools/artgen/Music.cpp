// The soundtrack: the score of MusicScore.h played note by note on FluidSynth's General MIDI
// instruments, normalised and encoded with LAME into Musik.mp3.
//
// The synth is driven directly, without its sequencer or an audio driver: every note-on, note-off
// and controller change is applied between two rendering calls at its own sample position, so
// the result depends on nothing but the score and the soundfont, and two runs are identical.
#include "tools/artgen/Music.h"
#include "tools/artgen/MusicScore.h"

#include <fluidsynth.h>
#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// Debian's fluid-soundfont-gm: General MIDI instruments and drum kit under the MIT licence.
constexpr const char* SoundFontPath = "/usr/share/sounds/sf2/FluidR3_GM.sf2";

// FluidSynth renders in blocks of 64 samples and applies an event at the next block start, so
// events are placed on the nearest block boundary: at most 32 samples (0.73 ms) from the beat.
constexpr int64_t SynthBlock = 64;

// The TR-808 bass drum sample opens with about 1.6 ms of silence before its attack;
// its note-on is sent one block early so that the attack, not the silence, starts on the beat.
constexpr int64_t KickLead = SynthBlock;

// The peak of the mix after normalising: -2 dBFS, leaving room for the encoder's overshoot, which
// reaches +1 dB on the knee-rounded peaks.
constexpr float PeakTarget = 0.79f;

// Loudness: the party (beats 56 to 240) is brought to this RMS level before a soft knee rounds
// off the few peaks above KneeLevel (the accent hits, the zombie hits), so that the groove is not
// held down by them; the peak is then normalised.
constexpr double PartyRms = 0.20;   // about -14 dBFS
constexpr float KneeLevel = 0.55f;

// The closing fade of the party: expression (CC11) from full down to this over beats 240 to 256.
constexpr int FadeFromBeat = 240;
constexpr int FadeToBeat = 256;
constexpr int FadeFloor = 30;

// The last notes have rung out by then; the mix is faded to silence over these beats so that
// nothing sounds when the presentation stops at beat 270.
constexpr int SilenceFromBeat = 266;
constexpr int SilenceToBeat = 269;

enum EventKind : uint8_t { NoteOff, Control, NoteOn };

// One synth call at a sample position.
struct SynthEvent {
    int64_t sample;    // first sample it applies to
    EventKind kind;
    uint8_t channel;
    uint8_t a;         // key or controller number
    uint8_t b;         // velocity or controller value
    int32_t order;     // position in the list before sorting, keeps equal times stable
};

// Sample position of a step, on the synth's block grid.
int64_t EventSample(int64_t step)
{
    const int64_t s = score::StepSample(step);
    return (s + SynthBlock / 2) / SynthBlock * SynthBlock;
}

// The score's notes and the closing fade as a time-ordered list of synth calls.
std::vector<SynthEvent> BuildEvents()
{
    std::vector<SynthEvent> events;
    for (const score::ScoreNote& n : score::ExpandScore()) {
        const uint8_t ch = score::Instruments[n.part].channel;
        const int64_t lead = n.part == score::Electro && n.key == score::Kick ? KickLead : 0;
        events.push_back({EventSample(n.step) - lead, NoteOn, ch, n.key, n.vel, 0});
        events.push_back({EventSample(n.step + n.len), NoteOff, ch, n.key, 0, 0});
    }
    // The fade follows the picture's fade to black step by step; parts that play on into the
    // closing keep full expression.
    const int fadeSteps = (FadeToBeat - FadeFromBeat) * score::StepsPerBeat;
    for (int s = 0; s <= fadeSteps; s++) {
        const int value = 127 - (127 - FadeFloor) * s / fadeSteps;
        for (const score::Instrument& ins : score::Instruments) {
            if (ins.fadesOut)
                events.push_back({EventSample(FadeFromBeat * score::StepsPerBeat + s), Control,
                                  ins.channel, 11, uint8_t(value), 0});
        }
    }
    for (size_t i = 0; i < events.size(); i++)
        events[i].order = int32_t(i);
    std::sort(events.begin(), events.end(), [](const SynthEvent& x, const SynthEvent& y) {
        if (x.sample != y.sample)
            return x.sample < y.sample;
        if (x.kind != y.kind)
            return x.kind < y.kind;  // a note ends before the same key starts again
        return x.order < y.order;
    });
    return events;
}

// Sets every channel's program, volume, pan and effect sends.
void SetUpChannels(fluid_synth_t* synth)
{
    for (const score::Instrument& ins : score::Instruments) {
        if (ins.drums) {
            fluid_synth_set_channel_type(synth, ins.channel, CHANNEL_TYPE_DRUM);
            fluid_synth_bank_select(synth, ins.channel, 128);
        }
        fluid_synth_program_change(synth, ins.channel, ins.program);
        fluid_synth_cc(synth, ins.channel, 7, ins.volume);
        fluid_synth_cc(synth, ins.channel, 10, ins.pan);
        fluid_synth_cc(synth, ins.channel, 11, 127);
        fluid_synth_cc(synth, ins.channel, 91, ins.reverb);
        fluid_synth_cc(synth, ins.channel, 93, 0);
    }
}

// Renders the whole score into interleaved stereo floats (TotalSamples frames).
bool RenderScore(std::vector<float>* pcm)
{
    pcm->assign(size_t(score::TotalSamples) * 2, 0.0f);
    fluid_settings_t* settings = new_fluid_settings();
    if (!settings) {
        std::fprintf(stderr, "artgen: FluidSynth settings could not be created\n");
        return false;
    }
    fluid_settings_setnum(settings, "synth.sample-rate", score::SampleRate);
    fluid_settings_setnum(settings, "synth.gain", 0.4);
    fluid_settings_setint(settings, "synth.polyphony", 256);
    fluid_settings_setint(settings, "synth.cpu-cores", 1);
    fluid_settings_setint(settings, "synth.reverb.active", 1);
    fluid_settings_setint(settings, "synth.chorus.active", 0);
    fluid_settings_setnum(settings, "synth.reverb.room-size", 0.5);
    fluid_settings_setnum(settings, "synth.reverb.damp", 0.4);
    fluid_settings_setnum(settings, "synth.reverb.width", 0.8);
    fluid_settings_setnum(settings, "synth.reverb.level", 0.6);
    fluid_synth_t* synth = new_fluid_synth(settings);
    if (!synth) {
        std::fprintf(stderr, "artgen: FluidSynth could not be started\n");
        delete_fluid_settings(settings);
        return false;
    }
    if (fluid_synth_sfload(synth, SoundFontPath, 1) == FLUID_FAILED) {
        std::fprintf(stderr, "artgen: cannot load the soundfont %s (Debian package fluid-soundfont-gm)\n",
                     SoundFontPath);
        delete_fluid_synth(synth);
        delete_fluid_settings(settings);
        return false;
    }
    SetUpChannels(synth);

    float* out = pcm->data();
    int64_t pos = 0;
    // Renders frames [pos, until) into the buffer.
    auto renderTo = [&](int64_t until) {
        until = std::min<int64_t>(until, score::TotalSamples);
        while (pos < until) {
            const int n = int(std::min<int64_t>(until - pos, 4096));
            fluid_synth_write_float(synth, n, out + pos * 2, 0, 2, out + pos * 2, 1, 2);
            pos += n;
        }
    };
    for (const SynthEvent& e : BuildEvents()) {
        renderTo(e.sample);
        switch (e.kind) {
        case NoteOn: fluid_synth_noteon(synth, e.channel, e.a, e.b); break;
        case NoteOff: fluid_synth_noteoff(synth, e.channel, e.a); break;
        case Control: fluid_synth_cc(synth, e.channel, e.a, e.b); break;
        }
    }
    renderTo(score::TotalSamples);
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return true;
}

// Rounds a sample above the knee smoothly towards 1 (continuous in value and slope at the knee).
float SoftKnee(float v)
{
    const float a = std::fabs(v);
    if (a <= KneeLevel)
        return v;
    // over / (1 + over) rather than tanh: plain arithmetic, the same on every processor
    const float over = (a - KneeLevel) / (1.0f - KneeLevel);
    const float shaped = KneeLevel + (1.0f - KneeLevel) * over / (1.0f + over);
    return v < 0 ? -shaped : shaped;
}

// Fades the tail to silence, sets the party's loudness, rounds off the peaks and scales the mix to
// the peak target; returns the gain applied before the knee.
float Master(std::vector<float>* pcm)
{
    const int64_t from = score::StepSample(SilenceFromBeat * score::StepsPerBeat);
    const int64_t to = score::StepSample(SilenceToBeat * score::StepsPerBeat);
    const int64_t frames = int64_t(pcm->size() / 2);
    for (int64_t i = from; i < frames; i++) {
        const float g = i >= to ? 0.0f : float(to - i) / float(to - from);
        (*pcm)[size_t(i) * 2] *= g;
        (*pcm)[size_t(i) * 2 + 1] *= g;
    }
    double sum = 0.0;
    const size_t partyFrom = size_t(score::StepSample(56 * score::StepsPerBeat)) * 2;
    const size_t partyTo = size_t(score::StepSample(240 * score::StepsPerBeat)) * 2;
    for (size_t i = partyFrom; i < partyTo; i++)
        sum += double((*pcm)[i]) * (*pcm)[i];
    const double rms = std::sqrt(sum / double(partyTo - partyFrom));
    const float gain = rms > 0.0 ? float(PartyRms / rms) : 1.0f;
    float peak = 0.0f;
    for (float& v : *pcm) {
        v = SoftKnee(v * gain);
        peak = std::max(peak, std::fabs(v));
    }
    const float scale = peak > 0.0f ? PeakTarget / peak : 1.0f;
    for (float& v : *pcm)
        v *= scale;
    return gain;
}

// Interleaved floats in [-1, 1] to 16-bit samples, rounded.
std::vector<short> ToPcm16(const std::vector<float>& pcm)
{
    std::vector<short> out(pcm.size());
    for (size_t i = 0; i < pcm.size(); i++) {
        const long v = std::lrint(double(pcm[i]) * 32767.0);
        out[i] = short(std::clamp<long>(v, -32767, 32767));
    }
    return out;
}

// MPEG-1 Layer III, joint stereo, VBR with a leading Xing/LAME frame and no tags.
bool EncodeMp3(const std::vector<short>& pcm, std::vector<unsigned char>* mp3)
{
    mp3->clear();
    lame_global_flags* gf = lame_init();
    if (!gf) {
        std::fprintf(stderr, "artgen: LAME could not be started\n");
        return false;
    }
    lame_set_in_samplerate(gf, score::SampleRate);
    lame_set_out_samplerate(gf, score::SampleRate);
    lame_set_num_channels(gf, 2);
    lame_set_mode(gf, JOINT_STEREO);
    lame_set_VBR(gf, vbr_mtrh);
    lame_set_VBR_quality(gf, 4);
    // every frame between 32 and 224 kbit/s, the range the presentation's soundtrack keeps to
    lame_set_VBR_min_bitrate_kbps(gf, 32);
    lame_set_VBR_max_bitrate_kbps(gf, 224);
    lame_set_quality(gf, 2);
    lame_set_bWriteVbrTag(gf, 1);
    lame_set_write_id3tag_automatic(gf, 0);
    if (lame_init_params(gf) < 0) {
        std::fprintf(stderr, "artgen: LAME rejected the encoder settings\n");
        lame_close(gf);
        return false;
    }
    const int frames = int(pcm.size() / 2);
    constexpr int Chunk = 1152 * 64;
    std::vector<unsigned char> buf(size_t(Chunk) * 5 / 4 + 7200);
    for (int at = 0; at < frames; at += Chunk) {
        const int n = std::min(Chunk, frames - at);
        const int got = lame_encode_buffer_interleaved(gf, const_cast<short*>(pcm.data()) + size_t(at) * 2, n,
                                                       buf.data(), int(buf.size()));
        if (got < 0) {
            std::fprintf(stderr, "artgen: LAME failed to encode (error %d)\n", got);
            lame_close(gf);
            return false;
        }
        mp3->insert(mp3->end(), buf.begin(), buf.begin() + got);
    }
    const int tail = lame_encode_flush(gf, buf.data(), int(buf.size()));
    if (tail < 0) {
        std::fprintf(stderr, "artgen: LAME failed to flush (error %d)\n", tail);
        lame_close(gf);
        return false;
    }
    mp3->insert(mp3->end(), buf.begin(), buf.begin() + tail);
    // The information frame was written as a placeholder; now that the stream is complete it
    // carries the frame count, the seek table and the encoder delay and padding.
    unsigned char tag[2880];
    const size_t tagSize = lame_get_lametag_frame(gf, tag, sizeof tag);
    lame_close(gf);
    if (tagSize == 0 || tagSize > sizeof tag || tagSize > mp3->size()) {
        std::fprintf(stderr, "artgen: LAME gave no information frame\n");
        return false;
    }
    std::copy(tag, tag + tagSize, mp3->begin());
    return true;
}

}  // namespace

bool WriteSoundtrack(const std::string& gfxDir)
{
    const std::string path = gfxDir + "/Musik.mp3";
    std::vector<float> mix;
    if (!RenderScore(&mix))
        return false;
    const float gain = Master(&mix);
    std::vector<unsigned char> mp3;
    if (!EncodeMp3(ToPcm16(mix), &mp3))
        return false;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
        return false;
    }
    const bool ok = std::fwrite(mp3.data(), 1, mp3.size(), f) == mp3.size();
    if (std::fclose(f) != 0 || !ok) {
        std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("artgen: %s, %zu bytes, mix gain %.3f\n", path.c_str(), mp3.size(), double(gain));
    return true;
}
