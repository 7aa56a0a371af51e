// The three pieces of music: title (D major, 96 BPM), garage (C major, 84 BPM, swung) and flight
// (A minor, 120 BPM). Each is a chord chart, a written melody in scale degrees and patterns for the
// bass, the accompaniment and the drums, laid out in sections (intro, A, B, ...). Notes that ring
// past the end wrap round to the start, and the reverb runs round the loop twice, so each piece
// loops without a seam.

#include <algorithm>
#include <string>

#include "Instruments.h"
#include "SoundBuilders.h"

namespace sounds {

namespace {

namespace in = instruments;

constexpr double Rate = FullRate;

/// A chord by its root in semitones above the key's tonic and its intervals.
struct Chord {
    int root;
    std::vector<int> intervals;
};

const std::vector<int> Major = {0, 4, 7}, Minor = {0, 3, 7}, Major7 = {0, 4, 7, 11}, Minor7 = {0, 3, 7, 10},
                       Dominant7 = {0, 4, 7, 10}, Sus4 = {0, 5, 7};

/// Which layers play in a section.
struct Layers {
    bool melody, bass, drums, fullDrums, arpeggio, pad;
    bool harmony; ///< a second voice a diatonic third under the melody
};

struct Section {
    std::vector<Chord> chords; ///< one a bar
    std::vector<std::string>
        melody; ///< one line a bar, eight eighths: degree 1-7 with ' (up) or , (down), '-' hold, '.' rest
    Layers layers;
};

/// A piece: tempo, key, swing and its sections in playing order.
struct Piece {
    double bpm;
    int tonic;              ///< MIDI note of the melody's degree 1
    std::vector<int> scale; ///< semitones of degrees 1-7
    double swing;           ///< delay of the off-beat sixteenth, as a fraction of a sixteenth
    std::vector<Section> sections;
};

/// Stereo mix bus with a reverb send; everything is placed modulo the loop length.
class Mix {
public:
    explicit Mix(size_t frames) : dry(frames), send(frames, 0.0f) {}
    void Add(const Buffer& note, double seconds, float gain, float pan, float reverb)
    {
        long offset = long(seconds * Rate);
        float left = gain * std::cos((pan + 1.0f) * float(Pi) / 4.0f) * 1.41f;
        float right = gain * std::sin((pan + 1.0f) * float(Pi) / 4.0f) * 1.41f;
        AddWrapped(dry.left, note, offset, left);
        AddWrapped(dry.right, note, offset, right);
        AddWrapped(send, note, offset, gain * reverb);
    }
    Stereo Finish(double room)
    {
        Reverb reverb(Rate, room, 0.35);
        size_t n = dry.Frames();
        Stereo out = dry;
        float l, r;
        // First time round only fills the reverb; the second is kept, as in endless playing.
        for (size_t i = 0; i < n; ++i)
            reverb.Process(send[i], l, r);
        for (size_t i = 0; i < n; ++i) {
            reverb.Process(send[i], l, r);
            out.left[i] += l;
            out.right[i] += r;
        }
        return out;
    }

private:
    Stereo dry;
    Buffer send;
};

/// Voices the chord close to `centre`, keeping common tones where it can.
std::vector<int> Voicing(const Chord& chord, int tonic, int centre)
{
    std::vector<int> notes;
    for (int interval : chord.intervals) {
        int note = tonic + chord.root + interval;
        while (note < centre - 6)
            note += 12;
        while (note >= centre + 6)
            note -= 12;
        notes.push_back(note);
    }
    std::sort(notes.begin(), notes.end());
    return notes;
}

/// A melody token's MIDI note, moved by `steps` degrees of the scale (-2 is a third below);
/// returns false for rests and holds.
bool MelodyNote(const std::string& token, const Piece& piece, int& note, int steps = 0)
{
    if (token.empty() || token[0] < '1' || token[0] > '7')
        return false;
    int degree = token[0] - '1' + steps, octave = 0;
    while (degree < 0) {
        degree += 7;
        --octave;
    }
    octave += degree / 7;
    degree %= 7;
    note = piece.tonic + piece.scale[size_t(degree)] + 12 * octave;
    for (char c : token.substr(1))
        note += c == '\'' ? 12 : c == ',' ? -12 : 0;
    return true;
}

std::vector<std::string> Tokens(const std::string& line)
{
    std::vector<std::string> tokens;
    std::string current;
    for (char c : line + " ") {
        if (c == ' ') {
            if (!current.empty())
                tokens.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    return tokens;
}

/// Which instrument plays the melody and the accompaniment, and how hard the drums hit.
enum class Style { Title, Garage, Flight };

Stereo Render(const Piece& piece, Style style)
{
    const double beat = 60.0 / piece.bpm, bar = 4.0 * beat, eighth = beat / 2, sixteenth = beat / 4;
    size_t bars = 0;
    for (const Section& s : piece.sections)
        bars += s.chords.size();
    const size_t frames = size_t(std::llround(bars * bar * Rate));
    Mix mix(frames);
    uint64_t seed = 1000;
    // A player's feel: hats and arpeggio land a few milliseconds either side of the grid, and
    // no two hit quite as hard.
    Rng feel(77);
    auto swung = [&](int step) { return step * sixteenth + (step % 2 ? piece.swing * sixteenth : 0.0); };
    std::vector<int> previousPad;
    double barStart = 0;
    for (const Section& section : piece.sections) {
        const Layers& on = section.layers;
        for (size_t b = 0; b < section.chords.size(); ++b, barStart += bar) {
            const Chord& chord = section.chords[b];
            int rootNote = piece.tonic + chord.root;
            bool lastBarOfSection = b + 1 == section.chords.size();
            // Pad: the whole bar, voiced around middle C and below.
            if (on.pad) {
                for (int note : Voicing(chord, piece.tonic, style == Style::Flight ? 62 : 60)) {
                    float pan = float((note % 5) - 2) * 0.15f;
                    mix.Add(in::Pad(MidiToHz(note), bar * 0.98, 0.5, style == Style::Flight ? 0.6 : 0.35),
                            barStart, style == Style::Garage ? 0.045f : 0.055f, pan, 0.5f);
                }
            }
            // Accompaniment: electric piano chords (title, garage) or a plucked arpeggio (flight,
            // and the title's arpeggio layer).
            if (on.arpeggio) {
                std::vector<int> tones = Voicing(chord, piece.tonic, 69);
                tones.push_back(tones[0] + 12);
                const int order[8] = {0, 1, 2, 3, 2, 1, 2, 3};
                int steps = style == Style::Flight ? 16 : 8;
                for (int step = 0; step < steps; ++step) {
                    int note = tones[size_t(order[step % 8]) % tones.size()];
                    double at = barStart + (style == Style::Flight ? step * sixteenth : step * eighth);
                    double len = style == Style::Flight ? sixteenth : eighth;
                    float accent = step % 4 == 0 ? 1.0f : 0.75f;
                    mix.Add(in::Pluck(MidiToHz(note), len * 1.5, 0.6, 0.55, ++seed),
                            at + feel.Range(-0.003, 0.003), 0.15f * accent * float(feel.Range(0.85, 1.0)),
                            step % 2 ? 0.35f : -0.35f, 0.35f);
                }
            }
            if (style != Style::Flight) {
                std::vector<int> keys = Voicing(chord, piece.tonic, style == Style::Garage ? 62 : 64);
                // Garage: on one and the "and" of two, held; title: on one and three.
                std::vector<std::pair<double, double>> hits =
                    style == Style::Garage
                        ? std::vector<std::pair<double, double>>{{0, 1.4}, {swung(6), 2.0}}
                        : std::vector<std::pair<double, double>>{{0, 1.8}, {2 * beat, 1.8}};
                for (auto [at, length] : hits)
                    for (size_t k = 0; k < keys.size(); ++k)
                        mix.Add(in::ElectricPiano(MidiToHz(keys[k]), length * beat, 0.45),
                                barStart + at + k * 0.008, style == Style::Garage ? 0.09f : 0.07f,
                                -0.2f + 0.2f * float(k), 0.4f);
            }
            // Bass.
            if (on.bass) {
                int low = rootNote;
                while (low >= 48)
                    low -= 12;
                while (low < 36)
                    low += 12;
                std::vector<std::pair<double, int>> pattern;
                if (style == Style::Flight)
                    for (int e = 0; e < 8; ++e)
                        pattern.push_back({e * eighth, e == 3 || e == 7 ? low + 12 : low});
                else if (style == Style::Garage)
                    pattern = {{0, low}, {swung(6), low + 7}, {2 * beat, low + 12}, {swung(14), low + 7}};
                else
                    pattern = {{0, low}, {1.5 * beat, low}, {2 * beat, low + 7}, {3.5 * beat, low + 12}};
                for (auto [at, note] : pattern) {
                    double length = style == Style::Flight ? eighth * 0.8 : beat * 0.9;
                    mix.Add(in::Bass(MidiToHz(note), length, 0.8, style == Style::Flight ? 0.7 : 0.3),
                            barStart + at, 0.22f, 0.0f, 0.05f);
                }
            }
            // Drums.
            if (on.drums) {
                for (int step = 0; step < 16; ++step) {
                    double at = barStart + swung(step);
                    bool kick = style == Style::Flight
                                    ? step % 4 == 0
                                    : (step == 0 || step == 10 ||
                                       (on.fullDrums && step == 8 && style == Style::Title));
                    if (kick)
                        mix.Add(in::Kick(0.9), at, style == Style::Garage ? 0.4f : 0.34f, 0.0f, 0.0f);
                    if (step == 4 || step == 12) {
                        if (style == Style::Garage)
                            mix.Add(in::Rim(0.8), at, 0.18f, 0.1f, 0.3f);
                        else
                            mix.Add(on.fullDrums ? in::Snare(0.8, ++seed) : in::Clap(0.7, ++seed), at, 0.2f,
                                    0.05f, 0.3f);
                    }
                    if (step % 2 == 0 || style != Style::Title) {
                        bool open = style == Style::Flight && step % 4 == 2;
                        float level = (step % 4 == 0 ? 0.06f : 0.045f) * (open ? 1.3f : 1.0f);
                        mix.Add(in::HiHat(0.9, open, ++seed), at + feel.Range(-0.004, 0.004),
                                level * float(feel.Range(0.8, 1.0)), 0.3f, 0.1f);
                    }
                    if (style == Style::Garage && step % 2 == 1)
                        mix.Add(in::Shaker(0.6, ++seed), at, 0.04f, -0.4f, 0.2f);
                }
                if (lastBarOfSection && on.fullDrums)
                    for (int step = 12; step < 16; ++step)
                        mix.Add(in::Snare(0.5 + 0.1 * (step - 12), ++seed), barStart + swung(step), 0.15f,
                                -0.1f, 0.3f);
            }
            if (b == 0 && on.fullDrums && style != Style::Garage)
                mix.Add(in::Crash(0.7, ++seed), barStart, 0.1f, 0.25f, 0.3f);
            // Melody.
            if (on.melody && b < section.melody.size()) {
                auto tokens = Tokens(section.melody[b]);
                for (size_t e = 0; e < tokens.size(); ++e) {
                    int note;
                    if (!MelodyNote(tokens[e], piece, note))
                        continue;
                    size_t length = 1;
                    while (e + length < tokens.size() && tokens[e + length] == "-")
                        ++length;
                    double at = barStart + (style == Style::Garage ? swung(int(e) * 2) : e * eighth);
                    double hold = length * eighth * 0.92;
                    Buffer voice = style == Style::Title    ? in::ElectricPiano(MidiToHz(note), hold, 0.75)
                                   : style == Style::Garage ? in::Mallet(MidiToHz(note), hold, 0.8)
                                                            : in::Lead(MidiToHz(note), hold, 0.8);
                    float gain = style == Style::Flight ? 0.11f : 0.16f;
                    mix.Add(voice, at, gain, 0.05f, 0.45f);
                    // Echoes of the melody a dotted eighth and a dotted quarter later, to either side.
                    if (style != Style::Garage) {
                        mix.Add(voice, at + 0.75 * beat, gain * 0.28f, -0.6f, 0.5f);
                        mix.Add(voice, at + 1.5 * beat, gain * 0.14f, 0.6f, 0.5f);
                    }
                    int under;
                    if (on.harmony && MelodyNote(tokens[e], piece, under, -2)) {
                        Buffer second = style == Style::Title ? in::ElectricPiano(MidiToHz(under), hold, 0.6)
                                        : style == Style::Garage ? in::Mallet(MidiToHz(under), hold, 0.6)
                                                                 : in::Lead(MidiToHz(under), hold, 0.6);
                        mix.Add(second, at, gain * 0.55f, -0.3f, 0.5f);
                    }
                    // The title's melody is doubled by a soft bell an octave up.
                    if (style == Style::Title)
                        mix.Add(in::Bell(MidiToHz(note + 12), 0.5, 0.4), at, 0.035f, -0.1f, 0.6f);
                }
            }
        }
    }
    return mix.Finish(style == Style::Garage ? 0.5 : 0.75);
}

Piece TitlePiece()
{
    // D major: D A Bm G, then G A F#m Bm | G A D D.
    Chord I{0, Major}, V{7, Major}, vi{9, Minor}, IV{5, Major}, iii{4, Minor};
    std::vector<int> scale = {0, 2, 4, 5, 7, 9, 11};
    Layers intro{false, false, false, false, true, true}, verse{true, true, true, false, true, true},
        chorus{true, true, true, true, true, true}, outro{false, true, false, false, true, true},
        finale{true, true, true, true, true, true, true};
    std::vector<std::string> a = {"5 - - 3 5 - 6 -", "5 - - - 3 - 2 -",  "3 - - 2 3 - 5 -",
                                  "2 - - 1 2 - - -", "5 - - 3 5 - 1' -", "7 - - 6 5 - 3 -",
                                  "6 - 5 - 3 - 2 -", "1 - - - - - . ."};
    std::vector<std::string> b = {"1' - 7 - 6 - 5 -", "7 - 6 - 5 - - -",  "3 - - 5 6 - 5 -",
                                  "3 - - - 2 - 1 -",  "1' - 7 - 6 - 5 -", "7 - 6 - 5 - 6 -",
                                  "5 - - 3 2 - 1 -",  "1 - - - - - . ."};
    std::vector<Chord> progressionA = {I, V, vi, IV, I, V, vi, IV},
                       progressionB = {IV, V, iii, vi, IV, V, I, I};
    return {96,
            62 + 12,
            scale,
            0.0,
            {{{I, V, vi, IV}, {}, intro},
             {progressionA, a, verse},
             {progressionB, b, chorus},
             {progressionA, a, finale},
             {{IV, V, IV, V}, {}, outro}}};
}

Piece GaragePiece()
{
    // C major with sevenths: Fmaj7 Em7 Dm7 G7, then Cmaj7 Am7 Dm7 G7.
    Chord IV7{5, Major7}, iii7{4, Minor7}, ii7{2, Minor7}, V7{7, Dominant7}, I7{0, Major7}, vi7{9, Minor7};
    std::vector<int> scale = {0, 2, 4, 5, 7, 9, 11};
    Layers intro{false, true, false, false, false, true}, verse{true, true, true, false, false, true},
        bridge{true, true, true, true, false, false}, reprise{true, true, true, false, false, true, true};
    std::vector<std::string> a = {"5 - - 6 5 - 3 -",  "2 - - - 3 - 5 -",  "6 - - 5 4 - 3 -",
                                  "2 - - - . . 5, -", "5 - - 6 1' - 7 -", "7 - - 5 3 - 2 -",
                                  "4 - - 3 2 - 1 -",  "2 - - - - - . ."};
    std::vector<std::string> b = {"3' - - 2' 1' - 7 -", "1' - - - 5 - 6 -",   "6 - - 5 4 - 6 -",
                                  "5 - - - - - . .",    "3' - - 2' 1' - 5 -", "6 - - 5 6 - 1' -",
                                  "2' - - 1' 6 - 4 -",  "5 - - 4 2 - . ."};
    std::vector<Chord> progressionA = {IV7, iii7, ii7, V7, IV7, iii7, ii7, V7},
                       progressionB = {I7, vi7, ii7, V7, I7, vi7, ii7, V7};
    return {84,
            72,
            scale,
            0.33,
            {{{IV7, iii7, ii7, V7}, {}, intro},
             {progressionA, a, verse},
             {progressionB, b, bridge},
             {progressionA, a, reprise}}};
}

Piece FlightPiece()
{
    // A minor: Am F C G, then F G Em Am.
    Chord i{0, Minor}, VI{8, Major}, III{3, Major}, VII{10, Major}, v{7, Minor}, iv{5, Minor};
    std::vector<int> scale = {0, 2, 3, 5, 7, 8, 10};
    Layers intro{false, true, true, false, true, false}, verse{true, true, true, true, true, true},
        breakdown{false, false, false, false, true, true}, finale{true, true, true, true, true, true, true};
    std::vector<std::string> a = {"5 - 5 - 1' - 7 -", "6 - - - 5 - 3 -",   "5 - 3 - 5 - 7 -",
                                  "7 - 6 - 5 - 4 -",  "5 - 5 - 1' - 2' -", "3' - - 2' 1' - 6 -",
                                  "7 - 1' - 7 - 5 -", "7 - - - 2' - - -"};
    std::vector<std::string> b = {"1' - 6 - 1' - 3' -",  "2' - 7 - 2' - 4' -", "5' - 4' - 2' - 7 -",
                                  "1' - - - - - . .",    "1' - 6 - 1' - 3' -", "2' - 7 - 2' - 4' -",
                                  "5' - 4' - 3' - 2' -", "1' - - - - - - -"};
    std::vector<Chord> progressionA = {i, VI, III, VII, i, VI, III, VII},
                       progressionB = {VI, VII, v, i, VI, VII, v, i};
    return {120,
            69,
            scale,
            0.0,
            {{{i, VI, III, VII}, {}, intro},
             {progressionA, a, verse},
             {progressionB, b, verse},
             {{iv, VI, iv, VII}, {}, breakdown},
             {progressionA, a, verse},
             {progressionB, b, finale}}};
}

} // namespace

BakedSound Music(int piece)
{
    Stereo mix = piece == 1   ? Render(TitlePiece(), Style::Title)
                 : piece == 2 ? Render(GaragePiece(), Style::Garage)
                              : Render(FlightPiece(), Style::Flight);
    // Music sits under the effects: -20 LUFS, peaks at -1.5 dBFS.
    const double musicLufs = -20.0;
    const float musicPeak = 0.84f;
    Normalise(mix, Rate, musicLufs, musicPeak * 1.5f);
    Limit(mix, Rate, musicPeak, true);
    BakedSound sound;
    sound.rate = FullRate;
    sound.channels.push_back(std::move(mix.left));
    sound.channels.push_back(std::move(mix.right));
    return sound;
}

} // namespace sounds
