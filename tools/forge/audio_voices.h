// The instruments of the forge's music (and a few of its sound effects): a plucked string
// (Karplus-Strong: guzheng, pipa, a bow's string), a bamboo flute, drums and wood block, cymbal,
// gong, small bells, a reed pad, wind, and a hall to play them in.  Each voice adds itself into
// a buffer at a start time; everything random comes from the caller's seeded Rng.
#pragma once

#include "audio_kit.h"

namespace vk::forge {

struct PluckTone {
  double t60 = 2.0;         // seconds for the fundamental to fall by 60 dB
  double brightness = 0.6;  // 0: a muted, dull string .. 1: plucked hard near the bridge
  double pick = 0.12;       // where the string is plucked, as a share of its length
};
// A plucked string sounding for `length` seconds (then damped within 60 ms).
void pluck(Pcm& out, Rng& rng, double start, double freq, double length, double gain,
           const PluckTone& tone);

struct FluteTone {
  double breath = 0.12;     // share of breath noise
  double vibrato = 0.006;   // depth as a share of the pitch
  double attack = 0.06;     // seconds
  double release = 0.12;    // seconds after `length`
  double glide_from = 0;    // Hz the note slides from into its pitch (0: none)
  double sag = 0;           // semitones the pitch droops over the note's last third (eerie)
  double brightness = 0.5;  // upper harmonics: the buzz of a bamboo flute's membrane
};
// A flute note held for `length` seconds, then released.
void flute(Pcm& out, Rng& rng, double start, double freq, double length, double gain,
           const FluteTone& tone);

enum class Drum {
  Big,     // the deep barrel drum
  Small,   // the crisp small drum
  Block,   // the wooden clapper
  Cymbal,  // small cymbals
};
void drum(Pcm& out, Rng& rng, double start, Drum kind, double gain, double pitch = 1.0);

// A gong: inharmonic partials whose pitch glides by `bend` semitones after the stroke (the
// opera gong rises, the great gong sinks); rings for about t60 seconds.
void gong(Pcm& out, Rng& rng, double start, double freq, double t60, double gain, double bend);
// A small bell or chime.
void bell(Pcm& out, double start, double freq, double t60, double gain);
// A reed-organ tone that swells in and out: a held chord note.
void pad(Pcm& out, double start, double freq, double length, double gain);
// Wind: band-passed noise with a slowly wandering centre and swell.
void wind(Pcm& out, Rng& rng, double start, double length, double centre_hz, double gain);

// A hall: the reverberation of `send` alone (mix it in at the level wanted).  `size` 0..1
// sets the decay, `damping` 0..1 the darkness of the tail.
Pcm reverb(const Pcm& send, double size, double damping);

}  // namespace vk::forge
