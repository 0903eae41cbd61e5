// audiobench: numbers for the audio layer, measured on the linked-in soundtrack.
//   audiobench [seconds]   (default 10 seconds of playback)
// 1. decoding: SoundtrackCreate over "MP3_MUSIK" (which returns after the first seconds) and
//    the wait for the rest (SoundtrackLength), five times; the fastest and the median.
// 2. the position query: nanoseconds a call.
// 3. playback for the given seconds, with a frame loop at 60 Hz that reads the position like
//    the host does: how far each frame's step strays from the wall clock's step, and the
//    processor time of the whole process and of SDL's audio thread per second of music.
// Plays through whatever output SDL opens (SDL_AUDIODRIVER, PULSE_SERVER as usual).
#include "platform/audio/Audio.h"
#include "platform/resources/Resources.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

double NowSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec + ts.tv_nsec * 1e-9;
}

double ProcessCpuSeconds()
{
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_utime.tv_sec + ru.ru_stime.tv_sec + (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) * 1e-6;
}

// Processor seconds of the threads whose name starts with PREFIX (from /proc/self/task).
double ThreadCpuSeconds(const char* prefix)
{
    double total = 0;
    DIR* dir = opendir("/proc/self/task");
    if (dir == nullptr) return 0;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        std::ifstream stat(std::string("/proc/self/task/") + entry->d_name + "/stat");
        std::string line;
        std::getline(stat, line);
        const size_t open = line.find('('), close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos) continue;
        if (line.compare(open + 1, std::strlen(prefix), prefix) != 0) continue;
        // Fields after the name: state is field 3; utime and stime are fields 14 and 15.
        std::vector<std::string> fields;
        size_t p = close + 2;
        while (p < line.size()) {
            const size_t q = line.find(' ', p);
            fields.push_back(line.substr(p, q == std::string::npos ? std::string::npos : q - p));
            if (q == std::string::npos) break;
            p = q + 1;
        }
        if (fields.size() > 12) total += (std::atof(fields[11].c_str()) + std::atof(fields[12].c_str())) / sysconf(_SC_CLK_TCK);
    }
    closedir(dir);
    return total;
}

// The process's resident memory from /proc/self/status.
double ResidentMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    ResourceBlock music{};
    if (!FindResource("MP3_MUSIK", &music)) {
        std::fprintf(stderr, "audiobench: no MP3_MUSIK block\n");
        return 1;
    }
    const OwnedAudioOutput sound = AudioCreate();
    AudioInit(*sound);
    std::printf("resident memory before: %.1f MB\n", ResidentMegabytes());

    std::vector<double> decode;
    OwnedSoundtrack soundtrack;
    for (int i = 0; i < 5; i++) {
        const double t0 = NowSeconds(), c0 = ProcessCpuSeconds();
        soundtrack = SoundtrackCreate(*sound, music.Data, music.Size);
        const double ready = NowSeconds() - t0;
        SoundtrackLength(soundtrack.get());
        decode.push_back(NowSeconds() - t0);
        std::printf("decode %d: stream ready after %.1f ms, all decoded after %.1f ms wall, %.1f ms processor\n", i + 1,
                    ready * 1e3, decode.back() * 1e3, (ProcessCpuSeconds() - c0) * 1e3);
        if (soundtrack == nullptr) {
            std::fprintf(stderr, "audiobench: the soundtrack does not decode\n");
            return 1;
        }
    }
    std::sort(decode.begin(), decode.end());
    std::printf("resident memory after five streams, each replacing the one before: %.1f MB\n", ResidentMegabytes());
    SoundtrackPlay(soundtrack.get());
    const uint64_t length = SoundtrackLength(soundtrack.get());
    std::printf("soundtrack: %u bytes of MP3, %.4f s, %.1f MB of PCM; decode fastest %.1f ms, median %.1f ms\n", music.Size,
                SoundtrackBytesToSeconds(length), length / 1048576.0, decode[0] * 1e3, decode[2] * 1e3);

    const int queries = 1000000;
    const double q0 = NowSeconds();
    uint64_t sink = 0;
    for (int i = 0; i < queries; i++) sink += SoundtrackPosition(soundtrack.get());
    std::printf("position query: %.1f ns a call (%llu)\n", (NowSeconds() - q0) / queries * 1e9, static_cast<unsigned long long>(sink % 10));

    soundtrack = SoundtrackCreate(*sound, music.Data, music.Size);
    const double cpu0 = ProcessCpuSeconds(), thread0 = ThreadCpuSeconds("SDLAudio");
    SoundtrackPlay(soundtrack.get());
    const double start = NowSeconds();
    double lastWall = start, lastMusic = 0;
    std::vector<double> errors;
    int backwards = 0;
    while (NowSeconds() - start < seconds && SoundtrackIsPlaying(soundtrack.get())) {
        std::this_thread::sleep_until(std::chrono::steady_clock::now() + std::chrono::microseconds(16667));
        const double wall = NowSeconds();
        const double music = SoundtrackBytesToSeconds(SoundtrackPosition(soundtrack.get()));
        if (music < lastMusic) backwards++;
        if (lastMusic > 0) {
            errors.push_back(std::abs((music - lastMusic) - (wall - lastWall)) * 1e3);
        }
        lastWall = wall;
        lastMusic = music;
    }
    const double played = NowSeconds() - start;
    const double cpu = ProcessCpuSeconds() - cpu0, thread = ThreadCpuSeconds("SDLAudio") - thread0;
    std::sort(errors.begin(), errors.end());
    auto percentile = [&](double p) { return errors.empty() ? 0.0 : errors[static_cast<size_t>(p * (errors.size() - 1))]; };
    std::printf("frame loop at 60 Hz over %.1f s, %zu steps: step vs wall clock median %.3f ms, 95%% %.3f ms, 99%% %.3f ms, "
                "max %.3f ms; %d steps backwards\n", played, errors.size(), percentile(0.5), percentile(0.95), percentile(0.99),
                percentile(1.0), backwards);
    std::printf("playback processor time: whole process %.2f %%, SDL audio thread %.2f %% of one core\n", cpu / played * 100,
                thread / played * 100);
    AudioFree(*sound);
    return 0;
}
