// soundtrack-slice: decodes an MP3 and writes the frames of beats [FROM, TO) as raw 16-bit
// little-endian stereo, for the playback test to send through a sound server.
//   soundtrack-slice FILE FROM_BEAT TO_BEAT OUT.raw
#include "tests/soundtrack/SoundtrackAnalysis.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: soundtrack-slice FILE FROM_BEAT TO_BEAT OUT.raw\n");
        return 2;
    }
    const analysis::Decoded d = analysis::Decode(analysis::ReadFile(argv[1]));
    if (!d.ok) {
        std::fprintf(stderr, "soundtrack-slice: %s: %s\n", argv[1], d.error.c_str());
        return 1;
    }
    const size_t from = analysis::BeatFrame(std::atof(argv[2]));
    const size_t to = std::min(analysis::BeatFrame(std::atof(argv[3])), d.Frames());
    if (from >= to) {
        std::fprintf(stderr, "soundtrack-slice: beats %s to %s hold no samples\n", argv[2], argv[3]);
        return 1;
    }
    FILE* f = std::fopen(argv[4], "wb");
    if (!f || std::fwrite(d.pcm.data() + from * 2, 4, to - from, f) != to - from || std::fclose(f) != 0) {
        std::fprintf(stderr, "soundtrack-slice: cannot write %s\n", argv[4]);
        return 1;
    }
    return 0;
}
