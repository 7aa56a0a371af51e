#pragma once

#include <string>
#include <vector>

#include "Dsp.h"

/// The synthesis recipes of every sound the game plays. Each returns finished channels at their
/// rate, already levelled; loops come back seamless (their last sample runs on into the first).
namespace sounds {

constexpr int FullRate = 44100;
constexpr int HalfRate = 22050;

/// One finished sound: one channel for effects, two (left, right) for music.
struct BakedSound {
    int rate = FullRate;
    std::vector<Buffer> channels;
};

BakedSound Mono(int rate, Buffer samples);

enum class EngineKind { Propeller, Jet, Fighter, Turboprop };

// Aircraft: loops are recorded at the RPM that plays at pitch 1 and are meant to be pitched.
BakedSound EngineLoop(EngineKind kind, bool interior);
BakedSound EngineStart(EngineKind kind);
BakedSound EngineStop(EngineKind kind);
BakedSound TyreScreech(int variant);
BakedSound GearMotor();
BakedSound FlyByJet();

// Weather and places.
BakedSound Wind();
BakedSound AirportAmbience();
BakedSound GarageAmbience();
BakedSound Rain(int level);
BakedSound RainWind();
BakedSound Turbulence();
BakedSound AirBrake();
BakedSound LandingWind();
BakedSound Thunder(int variant);

// Cabin signals, warnings and the interface.
BakedSound SeatBeltChime();
BakedSound WarningNormal();
BakedSound WarningAltitude();
BakedSound Alert();
BakedSound ButtonTap();
BakedSound PopupOpen();
BakedSound PopupClose();
BakedSound Purchase();
BakedSound LandingPopup();
BakedSound WinStinger();
BakedSound LoseStinger();
BakedSound Ufo();

/// The three looping pieces, 1 to 3: title, garage, flight.
BakedSound Music(int piece);

/// Who speaks a line, which decides the voice and the processing.
enum class Speaker {
    Cabin,   ///< cabin crew over the cabin address system
    Captain, ///< the captain over the cabin address system
    Tower,   ///< air traffic control over the radio
    Callout  ///< the aircraft's synthetic height call-out
};

BakedSound Voice(Speaker speaker, const std::string& text, unsigned seed);

} // namespace sounds
