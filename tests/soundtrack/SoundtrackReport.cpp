// soundtrack-report: measures a soundtrack by hand (not a test): frames, length, peak, level
// and spectral balance per arrangement section, and how closely the kick drum sits on the beats.
//   soundtrack-report [FILE]    (default: the committed gfx/Musik.mp3)
#include "tests/soundtrack/SoundtrackAnalysis.h"
#include "tools/artgen/MusicScore.h"

#include <chrono>
#include <cstdio>

namespace {

// Reads one MP3 into memory and measures it two ways: the raw bytes are walked for MPEG frames,
// and the decoded PCM supplies length, peak, levels, spectral shares and kick timing. Beat numbers
// are turned into sample frames through BeatFrame, so the tables follow the score's arrangement.
// Results go to stdout, while an unreadable or undecodable file ends the run with status 1. The
// names here are indexed by a cue's section, so their order must match the score's section
// numbering.
const char* const SectionNames[score::SectionCount] = {
    "opening", "road", "road+lead", "party intro", "accent", "party", "party+hook", "party+arp",
    "match", "breakdown", "break", "fade", "closing"};

// Share of the energy below 200 Hz and above 4 kHz over frames [from, to).
void Balance(const std::vector<double>& low, const std::vector<double>& high, const std::vector<double>& all,
             size_t from, size_t to, double* lowShare, double* highShare)
{
    // The shares need not add up to 1, since energy between the two cutoffs falls mainly in
    // neither. A silent or empty range yields 0 instead of dividing by zero.
    double l = 0, h = 0, a = 0;
    for (size_t i = from; i < to && i < all.size(); i++) {
        l += low[i] * low[i];
        h += high[i] * high[i];
        a += all[i] * all[i];
    }
    *lowShare = a > 0 ? l / a : 0;
    *highShare = a > 0 ? h / a : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string path = argc > 1 ? argv[1] : SOUNDTRACK_PATH;
    const std::vector<unsigned char> bytes = analysis::ReadFile(path);
    // ReadFile returns no bytes for an empty file too, so that case gets the same message.
    if (bytes.empty()) {
        std::fprintf(stderr, "soundtrack-report: cannot read %s\n", path.c_str());
        return 1;
    }
    const auto t0 = std::chrono::steady_clock::now();
    const analysis::Decoded d = analysis::Decode(bytes);
    const auto t1 = std::chrono::steady_clock::now();
    if (!d.ok) {
        std::fprintf(stderr, "soundtrack-report: %s: %s\n", path.c_str(), d.error.c_str());
        return 1;
    }
    const analysis::FrameWalk walk = analysis::WalkFrames(bytes);
    std::printf("%s: %zu bytes, %zu MPEG frames, %zu samples (%.3f s), decoded in %.0f ms\n", path.c_str(),
                bytes.size(), walk.frames.size(), d.Frames(), double(d.Frames()) / analysis::Rate,
                std::chrono::duration<double, std::milli>(t1 - t0).count());
    const size_t all = d.Frames();
    std::printf("peak %d (%.2f dBFS), RMS %.2f dBFS, RMS beats 8-256 %.2f dBFS\n", analysis::Peak(d.pcm, 0, all),
                20.0 * std::log10(analysis::Peak(d.pcm, 0, all) / 32768.0), analysis::RmsDb(d.pcm, 0, all),
                analysis::RmsDb(d.pcm, analysis::BeatFrame(8), analysis::BeatFrame(256)));

    // Averaging the channels cancels opposite-phase content, so the spectral shares can miss sound
    // that the two-channel RMS counts.
    const std::vector<double> mono = analysis::Mono(d.pcm);
    // Zero-phase filtering keeps length and timing, so one from/to pair cuts the same moment out
    // of all three signals.
    const std::vector<double> low = analysis::FilterZeroPhase(mono, analysis::MakeFilter(true, 200.0));
    const std::vector<double> high = analysis::FilterZeroPhase(mono, analysis::MakeFilter(false, 4000.0));
    std::printf("\n beats       section       RMS dBFS  peak   <200Hz  >4kHz\n");
    for (const score::Cue& cue : score::Arrangement) {
        const size_t from = analysis::BeatFrame(cue.from), to = analysis::BeatFrame(cue.to);
        double lo, hi;
        Balance(low, high, mono, from, to, &lo, &hi);
        std::printf(" %3d-%3d  %-14s %7.2f  %5d  %5.2f  %5.3f\n", cue.from, cue.to, SectionNames[cue.section],
                    analysis::RmsDb(d.pcm, from, to), analysis::Peak(d.pcm, from, to), lo, hi);
    }
    std::printf(" 266-270  tail           %7.2f\n",
                analysis::RmsDb(d.pcm, analysis::BeatFrame(266), analysis::BeatFrame(270)));
    std::printf(" 270-end  after the end  %7.2f\n", analysis::RmsDb(d.pcm, analysis::BeatFrame(270), all));

    const std::vector<int> beats = score::KickBeats();
    const analysis::KickDetector det = analysis::KickDetector::FromMono(mono);
    const std::vector<double> off = analysis::KickOffsets(det, beats);
    int within = 0;
    double sum = 0, worst = 0;
    // A missing onset arrives as 1.0 s: it fails the 5 ms check, makes the worst at least 1000 ms,
    // and among 200 beats shifts the mean by 5 ms.
    for (double o : off) {
        within += std::fabs(o) <= 0.005;
        sum += o;
        worst = std::max(worst, std::fabs(o));
    }
    std::printf("\nkick beats %zu: %d within 5 ms (%.1f %%), mean offset %.2f ms, worst %.1f ms\n", beats.size(),
                within, 100.0 * within / double(beats.size()), 1000.0 * sum / double(off.size()), 1000.0 * worst);
    // Offsets are in beat order, one per beat, so the index fits both lists; positive means late.
    for (size_t i = 0; i < off.size(); i++) {
        if (std::fabs(off[i]) > 0.005)
            std::printf("  beat %d off by %.1f ms\n", beats[i], 1000.0 * off[i]);
    }
    return 0;
}
