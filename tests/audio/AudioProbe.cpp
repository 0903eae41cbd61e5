// Plays MP3 fixtures through the audio layer for audio_pulse.sh and writes what it saw:
//   audio_probe play DIR      one stream; the output is opened a second time half-way
//   audio_probe replace DIR   a second stream created while the first plays
//   audio_probe silent DIR    no sound server: the position against the wall clock
//   audio_probe lost DIR      like silent, but the server is killed while the stream plays
//   audio_probe restart DIR   a longer stream; the server is killed and started again meanwhile
// Each mode writes DIR/<name>.ref (the reference decode, raw s16le stereo) and
// DIR/samples.txt: one line per position query,
// "wall_ns position_bytes recorded_bytes active wall_after_ns", where recorded_bytes is the size
// of DIR/rec.raw (parec's recording) at that moment, -1 while there is none.
#include "platform/audio/Audio.h"
#include "tests/audio/Mp3Fixture.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>

namespace {

int64_t NowNanos()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

long long FileSize(const std::string& path)
{
    struct stat st{};
    return stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

bool WriteFile(const std::string& path, const void* data, size_t size)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

// Encodes a fixture, writes its reference decode as DIR/NAME.ref and creates a stream of it.
OwnedSoundtrack MakeStream(AudioOutput& sound, const std::string& dir, const char* name, const Tone& tone)
{
    const std::vector<unsigned char> mp3 = EncodeMp3(tone);
    const std::vector<int16_t> ref = ReferenceDecode(mp3, dir);
    if (mp3.empty() || ref.empty() || !WriteFile(dir + "/" + name + ".ref", ref.data(), ref.size() * 2)) {
        std::fprintf(stderr, "audio_probe: could not make the fixture %s\n", name);
        return nullptr;
    }
    // The layer keeps playing from the bytes, so they must outlive the stream: keep them all.
    static std::vector<std::vector<unsigned char>> keep;
    keep.push_back(mp3);
    return SoundtrackCreate(sound, keep.back().data(), static_cast<uint32_t>(keep.back().size()));
}

// Queries the stream every 2 ms until it has been inactive for a while, logging each query;
// opens openAgain (unless nullptr) a second time after midwayAt seconds.
void Follow(FILE* log, const std::string& dir, Soundtrack* channel, double seconds, AudioOutput* openAgain, double midwayAt)
{
    const int64_t start = NowNanos();
    int64_t endedAt = 0;
    bool first = true;
    bool midwayDone = openAgain == nullptr;
    for (;;) {
        const int64_t now = NowNanos();
        // Whether it plays is asked first: that question reads the position too, so a position
        // read before it could lag the end it reports by the frames heard in between.
        const int active = SoundtrackIsPlaying(channel) ? 1 : 0;
        const uint64_t pos = SoundtrackPosition(channel);
        const long long rec = FileSize(dir + "/rec.raw");
        const int64_t after = NowNanos();
        std::fprintf(log, "%lld %llu %lld %d %lld\n", static_cast<long long>(now), static_cast<unsigned long long>(pos), rec,
                     active, static_cast<long long>(after));
        if (first) std::fflush(log);  // the test script waits for the first line
        first = false;
        if (!midwayDone && (now - start) * 1e-9 >= midwayAt) {
            AudioInit(*openAgain);
            midwayDone = true;
        }
        if (active == 0 && endedAt == 0) endedAt = now;
        if (endedAt != 0 && now - endedAt > 300000000) break;
        if ((now - start) * 1e-9 > seconds) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: audio_probe play|replace|silent|lost|restart DIR\n");
        return 2;
    }
    const std::string mode = argv[1], dir = argv[2];
    FILE* log = std::fopen((dir + "/samples.txt").c_str(), "w");
    if (log == nullptr) return 2;
    const OwnedAudioOutput sound = AudioCreate();
    AudioInit(*sound);
    // The fixtures: 44100 * 5 + 333 frames is no whole number of MP3 frames.
    if (mode == "play" || mode == "silent" || mode == "lost" || mode == "restart") {
        const uint32_t frames = mode == "play" ? 44100u * 5 + 333 : mode == "restart" ? 44100u * 8 + 333 : 44100u * 3 + 333;
        const OwnedSoundtrack channel = MakeStream(*sound, dir, "a", {frames, 440, 660, 2});
        if (channel == nullptr || !SoundtrackPlay(channel.get())) return 1;
        Follow(log, dir, channel.get(), 15, mode == "restart" ? nullptr : sound.get(), 2.5);
    } else if (mode == "replace") {
        const OwnedSoundtrack first = MakeStream(*sound, dir, "a", {44100 * 4, 440, 660, 2});
        if (first == nullptr || !SoundtrackPlay(first.get())) return 1;
        // The null sink can take well over a second to start pulling: replace the first
        // stream only once half a second of it has been heard.
        const int64_t giveUp = NowNanos() + 10'000'000'000;
        while (SoundtrackPosition(first.get()) < 176400 / 2 && NowNanos() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const OwnedSoundtrack second = MakeStream(*sound, dir, "b", {44100 * 3 + 777, 523.25, 784, 2});
        if (second == nullptr || !SoundtrackPlay(second.get())) return 1;
        if (SoundtrackIsPlaying(first.get())) {
            std::fprintf(stderr, "audio_probe: the first stream is still active\n");
            return 1;
        }
        Follow(log, dir, second.get(), 8, nullptr, 0);
    } else {
        return 2;
    }
    std::fclose(log);
    AudioFree(*sound);
    return 0;
}
