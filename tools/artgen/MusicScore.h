#pragma once
// The soundtrack's score as data: instruments, chord progressions, patterns and the arrangement
// that places them on the presentation's timeline. The generator renders it (Music.cpp) and the
// soundtrack tests expand the same tables to know where the kick drum plays, so this header
// needs nothing but the standard library.
//
// Time is counted in sixteenths of a beat-quarter grid: one beat is four steps, beat n starts at
// step 4n. At 137 beats per minute step s starts at s * 60 / 137 / 4 seconds.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace score {

constexpr int BeatsPerMinute = 137;
constexpr int SampleRate = 44100;           // Hz
constexpr int StepsPerBeat = 4;
constexpr int TotalSamples = 5256576;       // per channel; 4563 MPEG frames of 1152, 119.197 s
constexpr int EndBeat = 270;                // the presentation stops here; the music is over by then

// First sample of step s (rounded to the nearest sample).
constexpr int64_t StepSample(int64_t step)
{
    // s * 44100 * 60 / (137 * 4), rounded half up
    const int64_t num = step * SampleRate * 60;
    const int64_t den = int64_t(BeatsPerMinute) * StepsPerBeat;
    return (num * 2 + den) / (den * 2);
}

// ---------------------------------------------------------------------------------------------
// Instruments: one MIDI channel per part. The drum parts play kits of the soundfont's drum bank:
// the bass drum, the party's clap and hats come from the TR-808 kit on a channel of their own
// (the 808 bass drum's attack is sharp enough to put the beat exactly where the picture expects
// it); snare, toms and cymbals are the standard kit's.
enum Part : uint8_t {
    RoadBass, PartyBass, Pad, Stab, Lead, Arp, Hit, Riser, Birds, Drums, Fire, Piano, SoftPad,
    Boom, Electro, PartCount
};

struct Instrument {
    uint8_t channel;   // MIDI channel 0..15
    bool drums;        // plays the drum bank: program is the kit
    uint8_t program;   // General MIDI program or drum kit, 0-based
    uint8_t volume;    // CC7, 0..127
    uint8_t pan;       // CC10, 64 = centre
    uint8_t reverb;    // CC91 send, 0..127
    bool fadesOut;     // follows the closing fade of the party (240 to 256)
};

// Indexed by Part.
constexpr Instrument Instruments[PartCount] = {
    //  ch  drums  prog  vol  pan  rev  fades
    {   0, false,   33,  110,  64,  10, true  },   // RoadBass: electric bass (finger)
    {   1, false,   38,   92,  64,  10, true  },   // PartyBass: synth bass 1
    {   2, false,   89,   72,  64,  70, true  },   // Pad: warm pad
    {   3, false,   81,   62,  44,  40, true  },   // Stab: sawtooth lead, played as off-beat chords
    {   4, false,   80,   92,  80,  50, true  },   // Lead: square lead, the hook
    {   5, false,    5,   70,  90,  50, true  },   // Arp: electric piano 2
    {   6, false,   55,   96,  64,  60, true  },   // Hit: orchestra hit
    {   7, false,  119,   90,  64,  30, true  },   // Riser: reverse cymbal
    {   8, false,  123,   70,  84,  60, false },   // Birds: bird tweet
    {   9, true,     0,  112,  64,  20, true  },   // Drums: standard kit
    {  10, false,  122,   88,  64,  40, true  },   // Fire: seashore noise as the whoosh of the flames
    {  11, false,    0,   84,  60,  70, false },   // Piano: acoustic grand
    {  12, false,   88,   84,  64,  80, false },   // SoftPad: new age pad for opening and closing
    {  13, false,   47,  118,  64,  40, true  },   // Boom: timpani under the zombie hits
    {  15, true,    25,   76,  64,   8, true  },   // Electro: TR-808 kit
};

// General MIDI drum keys used here.
enum DrumKey : uint8_t {
    Kick = 36, SideStick = 37, Snare = 38, Clap = 39, TomLow = 45, ClosedHat = 42,
    OpenHat = 46, TomMid = 47, TomHigh = 50, Crash = 49, Ride = 51, Tambourine = 54,
    Crash2 = 57, Cabasa = 69, ShortGuiro = 73, LongGuiro = 74
};

// ---------------------------------------------------------------------------------------------
// Harmony: a progression is four chords, one per bar, looping from its row's anchor beat.
struct Chord {
    uint8_t root;      // bass note
    uint8_t tone[4];   // voicing, low to high
};

enum ChordName : uint8_t { Am, F, C, G, Dm, E, ChordCount };

constexpr Chord Chords[ChordCount] = {
    //  root   voicing
    {   33, {  57, 60, 64, 69 } },   // Am: A1 | A3 C4 E4 A4
    {   29, {  57, 60, 65, 69 } },   // F:  F1 | A3 C4 F4 A4
    {   36, {  55, 60, 64, 67 } },   // C:  C2 | G3 C4 E4 G4
    {   31, {  55, 59, 62, 67 } },   // G:  G1 | G3 B3 D4 G4
    {   38, {  57, 62, 65, 69 } },   // Dm: D2 | A3 D4 F4 A4
    {   28, {  56, 59, 64, 68 } },   // E:  E1 | G#3 B3 E4 G#4
};

enum ProgressionName : uint8_t { Main, Tonic, Dark, Close, ProgressionCount };

constexpr ChordName Progressions[ProgressionCount][4] = {
    { Am, F,  C,  G  },   // Main: road and party
    { Am, Am, Am, Am },   // Tonic: opening, party intro
    { Am, F,  Dm, E  },   // Dark: breakdown and break
    { Am, F,  Am, Am },   // Close: the closing still
};

// ---------------------------------------------------------------------------------------------
// Melodic patterns. A note's key is either an absolute MIDI key (0..127) or a reference into the
// chord of the bar it starts in: Root, Root8 (an octave up) or Tone0..Tone3 (the voicing), with
// Up0..Up3 an octave above the voicing.
constexpr int8_t Root = -1, Root8 = -2;
constexpr int8_t Tone0 = -3, Tone1 = -4, Tone2 = -5, Tone3 = -6;
constexpr int8_t Up0 = -7, Up1 = -8, Up2 = -9, Up3 = -10;

struct Note {
    uint16_t at;    // steps from the pattern's start
    uint16_t len;   // steps
    int8_t key;     // MIDI key or chord reference
    uint8_t vel;    // 1..127
};

// Pitches of the hook, A minor.
constexpr int8_t G4 = 67, A4 = 69, B4 = 71, C5 = 72, D5 = 74, E5 = 76, F5 = 77, G5 = 79, A5 = 81;

// Road bass: driving eighths on the root, octave up at the end of each half bar.
constexpr Note RoadBassNotes[] = {
    {  0, 2, Root,  112 }, {  2, 2, Root,   88 }, {  4, 2, Root,   96 }, {  6, 2, Root8,  92 },
    {  8, 2, Root,  108 }, { 10, 2, Root,   88 }, { 12, 2, Root,   96 }, { 14, 2, Root8,  92 },
};

// Party bass: rests on the beat (the kick's place), plays the off-beats with a sixteenth push.
constexpr Note PartyBassNotes[] = {
    {  2, 2, Root,  112 }, {  6, 1, Root,  104 }, {  7, 1, Root8,  90 },
    { 10, 2, Root,  112 }, { 14, 1, Root,  104 }, { 15, 1, Root8,  90 },
};

// Pedal: one long root per bar.
constexpr Note PedalNotes[] = {
    {  0, 16, Root, 96 },
};

// Break: the bass doubles the syncopated kicks of the break.
constexpr Note BreakBassNotes[] = {
    {  2, 2, Root, 116 }, {  9, 1, Root, 110 }, { 10, 3, Root8, 110 },
};

// Accent hits: bar line, beat 2, beat 3 and the last sixteenth, the next bar line again.
constexpr Note AccentBassNotes[] = {
    {  0, 3, Root, 124 }, {  4, 3, Root, 118 }, {  8, 3, Root, 120 }, { 15, 1, Root8, 124 },
};
constexpr Note AccentChordNotes[] = {
    {  0, 3, Tone0, 120 }, {  0, 3, Tone1, 120 }, {  0, 3, Tone2, 120 }, {  0, 3, Tone3, 120 },
    {  4, 3, Tone0, 112 }, {  4, 3, Tone1, 112 }, {  4, 3, Tone2, 112 }, {  4, 3, Tone3, 112 },
    {  8, 3, Tone0, 116 }, {  8, 3, Tone1, 116 }, {  8, 3, Tone2, 116 }, {  8, 3, Tone3, 116 },
    { 15, 1, Tone0, 124 }, { 15, 1, Tone1, 124 }, { 15, 1, Tone2, 124 }, { 15, 1, Tone3, 124 },
};

constexpr Note AccentHitNotes[] = {
    {  0, 3, Tone0, 118 }, {  0, 3, Up0, 118 }, {  4, 3, Tone0, 110 }, {  4, 3, Up0, 110 },
    {  8, 3, Tone0, 114 }, {  8, 3, Up0, 114 }, { 15, 1, Tone0, 122 }, { 15, 1, Up0, 122 },
};

// Sustained chord, one per bar.
constexpr Note PadNotes[] = {
    {  0, 16, Tone0, 80 }, {  0, 16, Tone1, 80 }, {  0, 16, Tone2, 80 },
};

// Off-beat chord stabs, the party's pulse against the kick.
constexpr Note StabNotes[] = {
    {  2, 1, Tone0, 92 }, {  2, 1, Tone1, 92 }, {  2, 1, Tone2, 92 },
    {  6, 1, Tone0, 84 }, {  6, 1, Tone1, 84 }, {  6, 1, Tone2, 84 },
    { 10, 1, Tone0, 92 }, { 10, 1, Tone1, 92 }, { 10, 1, Tone2, 92 },
    { 14, 1, Tone0, 84 }, { 14, 1, Tone1, 84 }, { 14, 1, Tone2, 84 },
};

// Road chords: two pushed chords per bar.
constexpr Note RoadChordNotes[] = {
    {  0, 5, Tone0, 84 }, {  0, 5, Tone1, 84 }, {  0, 5, Tone2, 84 },
    {  6, 8, Tone0, 76 }, {  6, 8, Tone1, 76 }, {  6, 8, Tone2, 76 },
};

// Sixteenth arpeggio over the voicing.
constexpr Note ArpNotes[] = {
    {  0, 2, Tone0, 84 }, {  2, 2, Tone1, 66 }, {  4, 2, Tone2, 76 }, {  6, 2, Tone3, 66 },
    {  8, 2, Up0,   80 }, { 10, 2, Tone3, 66 }, { 12, 2, Tone2, 76 }, { 14, 2, Tone1, 66 },
};

// Slow arpeggio for the opening, closing and breakdown.
constexpr Note SlowArpNotes[] = {
    {  0, 8, Tone0, 72 }, {  4, 8, Tone2, 62 }, {  8, 8, Up0, 70 }, { 12, 4, Tone3, 58 },
};

// The hook: four bars over Am F C G.
constexpr Note HookNotes[] = {
    {  0, 2, A4, 100 }, {  2, 2, C5,  96 }, {  4, 3, E5, 108 }, {  7, 1, D5,  90 },
    {  8, 2, C5,  98 }, { 10, 2, D5,  96 }, { 12, 4, E5, 104 },
    { 16, 3, F5, 108 }, { 19, 1, E5,  90 }, { 20, 2, D5,  96 }, { 22, 2, C5,  94 },
    { 24, 6, A4, 100 }, { 30, 2, C5,  92 },
    { 32, 3, G5, 110 }, { 35, 1, E5,  90 }, { 36, 2, E5,  98 }, { 38, 2, D5,  94 },
    { 40, 2, C5,  96 }, { 42, 2, D5,  94 }, { 44, 4, E5, 104 },
    { 48, 3, D5, 104 }, { 51, 1, B4,  88 }, { 52, 2, G4,  94 }, { 54, 2, B4,  94 },
    { 56, 4, D5, 100 }, { 60, 2, E5,  96 }, { 62, 2, A5,  98 },
};

// A road riff on the chord, one bar, answering the bass.
constexpr Note RoadRiffNotes[] = {
    {  0, 3, Up0,  96 }, {  3, 1, Up1,  84 }, {  4, 2, Up2,  92 }, {  6, 2, Up1,  84 },
    { 10, 2, Up0,  88 }, { 12, 4, Tone3, 90 },
};

// The closing: the hook's first phrase, slow, on the piano.
constexpr Note CloseTuneNotes[] = {
    {  0, 4, A4, 80 }, {  4, 4, C5, 74 }, {  8, 6, E5, 82 }, { 14, 2, D5, 70 },
    { 16, 4, F5, 78 }, { 20, 4, E5, 72 }, { 24, 4, C5, 76 }, { 28, 4, B4, 70 },
    { 32, 8, A4, 74 },
};

// Opening: bird calls over the pad.
constexpr Note BirdNotes[] = {
    {  2, 2, 84, 70 }, {  5, 1, 88, 60 }, {  9, 2, 86, 72 }, { 14, 1, 91, 58 },
    { 20, 2, 84, 66 }, { 22, 1, 89, 60 }, { 27, 2, 86, 70 },
};

// ---------------------------------------------------------------------------------------------
// Drum patterns: one row of 16 steps per drum key and bar. 'X' accented, 'x' normal, 'o' ghost.
struct DrumRow {
    Part part;           // Drums (standard kit) or Electro (TR-808 kit)
    uint8_t key;
    const char* steps;   // a multiple of 16 characters: one bar each
};

constexpr DrumRow RoadDrums[] = {
    //                           bar 1             bar 2             bar 3             bar 4
    { Electro, Kick,      "X.......X.x.....X.......X.x.....X.......X.x.....X.......X.x....." },
    { Drums,   Snare,     "....X.......X.......X.......X.......X.......X.......X.......X.oX" },
    { Electro, ClosedHat, "x.o.x.o.x.o.x.o.x.o.x.o.x.o.x.o.x.o.x.o.x.o.x.o.x.o.x.o.x.o.X..." },
    { Drums,   TomMid,    "..............................................................x." },
    { Drums,   Crash,     "X..............................................................." },
};

constexpr DrumRow PartyDrums[] = {
    //                           bar 1             bar 2             bar 3             bar 4
    { Electro, Kick,      "X...X...X...X...X...X...X...X...X...X...X...X...X...X...X...X..." },
    { Electro, Clap,      "....X.......X.......X.......X.......X.......X.......X.......X.xX" },
    { Electro, ClosedHat, "xo.oxo.oxo.oxo.oxo.oxo.oxo.oxo.oxo.oxo.oxo.oxo.oxo.oxo.oxo.o...." },
    { Electro, OpenHat,   "..x...x...x...x...x...x...x...x...x...x...x...x...x...x...x....." },
    { Drums,   Crash,     "X..............................................................." },
};

// Party intro: kick and hats only, the clap joins with the first accent.
constexpr DrumRow PartyInDrums[] = {
    { Electro, Kick,      "X...X...X...X..." },
    { Electro, ClosedHat, "xo.oxo.oxo.oxo.o" },
    { Electro, OpenHat,   "..x...x...x...x." },
};

// The match: the kick holds off, a snare roll builds towards the ignition.
constexpr DrumRow MatchDrums[] = {
    { Drums,   ClosedHat, "x.x.x.x.x.x.x.x." },
    { Drums,   Snare,     "o...o...o.o.oxxX" },
    { Drums,   TomLow,    "........x...x..." },
};

constexpr DrumRow AccentDrums[] = {
    { Electro, Kick,      "X...X...X......X" },
    { Electro, Clap,      "....X..........X" },
    { Drums,   Crash,     "X...x...x......X" },
};

constexpr DrumRow BreakDrums[] = {
    { Electro, Kick,      "..X......XX....." },
    { Drums,   Snare,     "......X........X" },
    { Electro, ClosedHat, "x.x.x.x.x.x.x.x." },
};

// ---------------------------------------------------------------------------------------------
// One pattern: drum rows or melodic notes, looping with the given length.
struct Pattern {
    uint16_t length;          // steps
    const Note* notes;        // melodic, or null
    size_t noteCount;
    const DrumRow* drums;     // drum rows, or null
    size_t drumCount;
};

template <size_t N>
constexpr Pattern Melodic(uint16_t length, const Note (&notes)[N]) { return {length, notes, N, nullptr, 0}; }
template <size_t N>
constexpr Pattern Drum(uint16_t length, const DrumRow (&rows)[N]) { return {length, nullptr, 0, rows, N}; }

enum PatternName : uint8_t {
    None,
    PRoadBass, PPartyBass, PPedal, PBreakBass, PAccentBass, PAccentChord, PAccentHit, PPad, PStab,
    PRoadChord, PArp, PSlowArp, PHook, PRoadRiff, PCloseTune, PBirds,
    PRoadDrums, PPartyDrums, PPartyInDrums, PMatchDrums, PAccentDrums, PBreakDrums,
    PatternCount
};

// Indexed by PatternName.
constexpr Pattern Patterns[PatternCount] = {
    {0, nullptr, 0, nullptr, 0},
    Melodic(16, RoadBassNotes),
    Melodic(16, PartyBassNotes),
    Melodic(16, PedalNotes),
    Melodic(16, BreakBassNotes),
    Melodic(16, AccentBassNotes),
    Melodic(16, AccentChordNotes),
    Melodic(16, AccentHitNotes),
    Melodic(16, PadNotes),
    Melodic(16, StabNotes),
    Melodic(16, RoadChordNotes),
    Melodic(16, ArpNotes),
    Melodic(16, SlowArpNotes),
    Melodic(64, HookNotes),
    Melodic(16, RoadRiffNotes),
    Melodic(48, CloseTuneNotes),
    Melodic(32, BirdNotes),
    Drum(64, RoadDrums),
    Drum(64, PartyDrums),
    Drum(16, PartyInDrums),
    Drum(16, MatchDrums),
    Drum(16, AccentDrums),
    Drum(16, BreakDrums),
};

// ---------------------------------------------------------------------------------------------
// Section kinds: which pattern every part plays, and the progression under them.
enum SectionName : uint8_t {
    Opening, Road, RoadLead, PartyIn, Accent, Party, PartyLead, PartyArp, Match, Breakdown,
    Break, Fade, Closing, SectionCount
};

struct Section {
    ProgressionName harmony;
    PatternName play[PartCount];   // indexed by Part
};

// Indexed by SectionName. Columns follow Part.
constexpr Section Sections[SectionCount] = {
    //            RoadBass    PartyBass    Pad    Stab          Lead    Arp       Hit           Riser Birds   Drums          Fire  Piano       SoftPad Boom
    { Tonic, {    None,       None,        None,  None,         None,   None,     None,         None, PBirds, None,          None, PSlowArp,   PPad,   None } },  // Opening
    { Main,  {    PRoadBass,  None,        PPad,  PRoadChord,   None,   None,     None,         None, None,   PRoadDrums,    None, None,       None,   None } },  // Road
    { Main,  {    PRoadBass,  None,        PPad,  PRoadChord,   PRoadRiff, None,  None,         None, None,   PRoadDrums,    None, None,       None,   None } },  // RoadLead
    { Tonic, {    None,       PPartyBass,  PPad,  None,         None,   None,     None,         None, None,   PPartyInDrums, None, None,       None,   None } },  // PartyIn
    { Main,  {    None,       PAccentBass, None,  PAccentChord, None,   None,     PAccentHit,   None, None,   PAccentDrums,  None, None,       None,   None } },  // Accent
    { Main,  {    None,       PPartyBass,  PPad,  PStab,        None,   None,     None,         None, None,   PPartyDrums,   None, None,       None,   None } },  // Party
    { Main,  {    None,       PPartyBass,  PPad,  PStab,        PHook,  None,     None,         None, None,   PPartyDrums,   None, None,       None,   None } },  // PartyLead
    { Main,  {    None,       PPartyBass,  PPad,  PStab,        None,   PArp,     None,         None, None,   PPartyDrums,   None, None,       None,   None } },  // PartyArp
    { Main,  {    None,       PPedal,      PPad,  None,         None,   None,     None,         None, None,   PMatchDrums,   None, None,       None,   None } },  // Match
    { Dark,  {    None,       None,        PPad,  None,         None,   PSlowArp, None,         None, None,   None,          None, None,       None,   None } },  // Breakdown
    { Dark,  {    None,       PBreakBass,  PPad,  None,         None,   None,     None,         None, None,   PBreakDrums,   None, None,       None,   None } },  // Break
    { Main,  {    None,       PPedal,      PPad,  None,         PHook,  PSlowArp, None,         None, None,   None,          None, None,       None,   None } },  // Fade
    { Close, {    None,       None,        None,  None,         None,   None,     None,         None, PBirds, None,          None, PCloseTune, PPad,   None } },  // Closing
};

// ---------------------------------------------------------------------------------------------
// The arrangement: sections on the timeline. Patterns and the progression loop from the anchor
// beat, so a section that starts in the middle of a bar keeps the bar's phase.
struct Cue {
    uint16_t from;     // beat, inclusive
    uint16_t to;       // beat, exclusive
    uint16_t anchor;   // beat where the patterns' loops begin
    SectionName section;
};

constexpr Cue Arrangement[] = {
    //  from   to  anchor  section
    {     0,    8,     0,  Opening   },   // the still picture, birds
    {     8,   40,     8,  Road      },   // the car on the hill road
    {    40,   56,    40,  RoadLead  },
    {    56,   64,    56,  PartyIn   },   // the yard, smoke from the barrel
    {    64,   69,    64,  Accent    },   // boombox accents
    {    69,   72,    64,  Party     },
    {    72,   76,    64,  Match     },   // the match flies into the barrel
    {    76,   80,    64,  Party     },   // ignition
    {    80,   85,    80,  Accent    },
    {    85,   96,    80,  Party     },
    {    96,  112,    96,  PartyLead },
    {   112,  116,   112,  Party     },
    {   116,  121,   112,  Accent    },
    {   121,  128,   112,  PartyArp  },
    {   128,  144,   128,  PartyLead },
    {   144,  156,   144,  PartyArp  },
    {   156,  161,   144,  Accent    },
    {   161,  172,   160,  PartyLead },
    {   172,  177,   160,  Accent    },
    {   177,  188,   176,  Breakdown },   // the boombox stands still
    {   188,  193,   176,  Break     },
    {   193,  208,   192,  PartyLead },
    {   208,  212,   208,  PartyArp  },
    {   212,  217,   208,  Accent    },
    {   217,  224,   208,  PartyArp  },
    {   224,  240,   224,  PartyLead },
    {   240,  256,   240,  Fade      },   // the last zombie, the fade to black
    {   256,  266,   256,  Closing   },   // the still picture again
};

// Single events on the timeline: the match, the ignition, the zombie flashes, risers.
struct Shot {
    uint16_t step;    // absolute step (beat * 4)
    uint16_t len;     // steps
    Part part;
    int8_t key;       // MIDI key, or a chord reference into the chord playing at that step
    uint8_t vel;
};

constexpr Shot Shots[] = {
    //  step        len  part     key         vel
    {  60 * 4,      16,  Riser,   60,         96  },  // into the first accents
    {  72 * 4,       2,  Drums,   ShortGuiro, 118 },  // the match is struck
    {  72 * 4 + 1,   6,  Drums,   LongGuiro,  100 },
    {  72 * 4 + 2,   4,  Drums,   Cabasa,     90  },
    {  72 * 4,      16,  Riser,   60,         110 },  // it flies
    {  76 * 4,      16,  Drums,   Crash2,     127 },  // ignition
    {  76 * 4,      12,  Hit,     Tone0,      124 },
    {  76 * 4,      12,  Hit,     Up0,        124 },
    {  76 * 4,      16,  Boom,    Root8,      120 },
    {  76 * 4,      24,  Fire,    48,         120 },
    { 177 * 4,      12,  Pad,     Tone0,      80  },  // the breakdown's pad enters with it
    { 177 * 4,      12,  Pad,     Tone1,      80  },
    { 177 * 4,      12,  Pad,     Tone2,      80  },
    { 184 * 4,       8,  Hit,     45,         127 },  // zombie
    { 184 * 4,       8,  Hit,     46,         127 },
    { 184 * 4,      16,  Boom,    33,         127 },
    { 184 * 4,       8,  Drums,   Crash2,     127 },
    { 186 * 4,       8,  Riser,   60,         104 },  // back into the break
    { 193 * 4,      12,  Pad,     Tone0,      80  },  // the party's pad comes back with the drums
    { 193 * 4,      12,  Pad,     Tone1,      80  },
    { 193 * 4,      12,  Pad,     Tone2,      80  },
    { 216 * 4,       8,  Hit,     45,         127 },  // zombie
    { 216 * 4,       8,  Hit,     46,         127 },
    { 216 * 4,      16,  Boom,    33,         127 },
    { 240 * 4,       1,  Hit,     45,         127 },  // the flickering zombie: a hit for each
    { 240 * 4,       1,  Hit,     46,         127 },  // lit stretch (eighths 0, 2 and 4 to 6)
    { 240 * 4 + 1,   1,  Hit,     45,         116 },
    { 240 * 4 + 2,   8,  Hit,     45,         127 },
    { 240 * 4 + 2,   8,  Hit,     46,         127 },
    { 240 * 4,      16,  Boom,    33,         127 },
    { 240 * 4,       8,  Drums,   Crash2,     127 },
    { 240 * 4,       8,  Electro, Kick,       127 },
};

// ---------------------------------------------------------------------------------------------
// Expansion: the score as a list of notes in time.
struct ScoreNote {
    int32_t step;    // absolute start step
    int32_t len;     // steps
    Part part;
    uint8_t key;
    uint8_t vel;
};

// The chord playing at an absolute step (the opening's when no cue covers it).
inline const Chord& ChordAt(int32_t step)
{
    for (const Cue& cue : Arrangement) {
        if (step >= cue.from * StepsPerBeat && step < cue.to * StepsPerBeat) {
            const int32_t bar = (step - cue.anchor * StepsPerBeat) / (4 * StepsPerBeat);
            return Chords[Progressions[Sections[cue.section].harmony][bar % 4]];
        }
    }
    return Chords[Am];
}

// A note key resolved against the chord playing at its start.
inline uint8_t ResolveKey(int8_t key, int32_t step)
{
    if (key >= 0)
        return uint8_t(key);
    const Chord& chord = ChordAt(step);
    switch (key) {
    case Root: return chord.root;
    case Root8: return uint8_t(chord.root + 12);
    case Tone0: case Tone1: case Tone2: case Tone3: return chord.tone[Tone0 - key];
    default: return uint8_t(chord.tone[Up0 - key] + 12);
    }
}

// Velocity of a drum step character, 0 for a rest.
constexpr uint8_t DrumVelocity(char c)
{
    return c == 'X' ? 124 : c == 'x' ? 96 : c == 'o' ? 58 : 0;
}

// Every note of the soundtrack, in arrangement order then shot order (not sorted by time).
inline std::vector<ScoreNote> ExpandScore()
{
    std::vector<ScoreNote> out;
    for (const Cue& cue : Arrangement) {
        const int32_t from = cue.from * StepsPerBeat, to = cue.to * StepsPerBeat;
        const int32_t anchor = cue.anchor * StepsPerBeat;
        for (int p = 0; p < PartCount; p++) {
            // Drum patterns name their own parts per row.
            const Pattern& pat = Patterns[Sections[cue.section].play[p]];
            if (pat.length == 0)
                continue;
            for (int32_t base = anchor; base < to; base += pat.length) {
                for (size_t i = 0; i < pat.noteCount; i++) {
                    const Note& n = pat.notes[i];
                    const int32_t at = base + n.at;
                    if (at < from || at >= to)
                        continue;
                    const int32_t end = at + n.len < to ? at + n.len : to;
                    out.push_back({at, end - at, Part(p), ResolveKey(n.key, at), n.vel});
                }
                for (size_t r = 0; r < pat.drumCount; r++) {
                    const DrumRow& row = pat.drums[r];
                    for (int32_t s = 0; s < pat.length && row.steps[s] != 0; s++) {
                        const uint8_t vel = DrumVelocity(row.steps[s]);
                        const int32_t at = base + s;
                        if (vel == 0 || at < from || at >= to)
                            continue;
                        out.push_back({at, 1, row.part, row.key, vel});
                    }
                }
            }
        }
    }
    for (const Shot& shot : Shots)
        out.push_back({shot.step, shot.len, shot.part, ResolveKey(shot.key, shot.step), shot.vel});
    return out;
}

// The beats whose first step carries a kick drum, ascending and without repeats.
inline std::vector<int> KickBeats()
{
    std::vector<int> beats;
    for (const ScoreNote& n : ExpandScore()) {
        if (n.part == Electro && n.key == Kick && n.step % StepsPerBeat == 0)
            beats.push_back(n.step / StepsPerBeat);
    }
    std::vector<int> out;
    for (int b = 0; b < EndBeat; b++) {
        for (int k : beats) {
            if (k == b) {
                out.push_back(b);
                break;
            }
        }
    }
    return out;
}

}  // namespace score
