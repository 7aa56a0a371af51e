#pragma once

#include "Dsp.h"

/// Instruments shared by the music and the interface sounds. Each renders one note at 44.1 kHz
/// into a fresh buffer that holds the whole note with its release; `hold` is how long the key is
/// held, in seconds, and `velocity` runs 0..1.
namespace sounds::instruments {

/// Two-operator FM electric piano: a soft tine attack over a warm body.
Buffer ElectricPiano(double hz, double hold, double velocity);
/// Inharmonic FM bell (modulator at 3.5 times the carrier); `tau` is the ring time in seconds.
Buffer Bell(double hz, double tau, double velocity);
/// Vibraphone-like mallet: nearly pure partials at 1 and 4 with a slow tremolo.
Buffer Mallet(double hz, double hold, double velocity);
/// Plucked string (a delay line with a damped loop); `brightness` 0..1.
Buffer Pluck(double hz, double hold, double velocity, double brightness, uint64_t seed);
/// Warm pad of three detuned saws through a slowly opening low-pass.
Buffer Pad(double hz, double hold, double velocity, double brightness);
/// Round synth bass: saw and sub sine through an enveloped low-pass.
Buffer Bass(double hz, double hold, double velocity, double bite);
/// Lead of two detuned saws with delayed vibrato.
Buffer Lead(double hz, double hold, double velocity);
/// Soft brass for fanfares: saw through a low-pass that opens with the attack.
Buffer Brass(double hz, double hold, double velocity);

Buffer Kick(double velocity);
Buffer Snare(double velocity, uint64_t seed);
Buffer Clap(double velocity, uint64_t seed);
Buffer HiHat(double velocity, bool open, uint64_t seed);
Buffer Shaker(double velocity, uint64_t seed);
Buffer Rim(double velocity);
/// Cymbal swell or crash, a few seconds of bright noise.
Buffer Crash(double velocity, uint64_t seed);

} // namespace sounds::instruments
