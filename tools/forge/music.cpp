// Music (every MP3 the manifest names): a tune composed from its name, in a pentatonic idiom,
// for plucked strings (guzheng and pipa, by Karplus-Strong), bamboo flute, drums, wood block,
// cymbals, gong and bells.
//
// The mood comes from where the game plays the tune (the title, the world maps, the stages of
// each world, the bosses, the defeat screen) and, for a name it does not know, from the words
// in the name and in its category: battle and boss tunes drive, underworld tunes are eerie,
// heaven's are bright, the defeat tune is slow, the title and the maps are calm.
//
// A tune is built of four-bar phrases (A A' B A' ...: a phrase ending open, then closed on the
// tonic) over a bass and an accompaniment, with the drums and gong marking the phrases.  It
// is 30 to 60 seconds long and loops without a click: the last bar is a cadence that rings out
// to silence before the loop point, and the first note starts from silence, so the jump back
// (and the few silent frames an MP3 decoder may add at either end) is silent to silent.
// Everything is seeded by the name: the same name always gives the same tune.
//
// Random draws meant for one call are taken into locals, one statement each: C++ leaves the
// order of a call's arguments open and compilers differ, so drawing inside the argument list
// would make the output depend on the compiler.  The draws keep the order they always had,
// which is why later arguments are often drawn first.
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "audio_kit.h"
#include "audio_voices.h"
#include "kit.h"
#include "paint.h"

namespace vk::forge {

namespace {

constexpr int kRate = 44100;
constexpr double kMp3Compression = 0.72;  // about 112 kbit/s, mono
constexpr double kCeiling = 0.84;         // -1.5 dBFS before encoding
constexpr double kDecodedCeiling = 0.94;  // what the decoded MP3 may reach: -0.5 dBFS
constexpr double kMinSeconds = 30, kMaxSeconds = 60;
// Every note sounds this much after its beat: the loop begins with a breath of silence, so
// even the MP3 coder's smearing of the first attack stays silent at the loop point.
constexpr double kLeadIn = 0.015;

// ---- the mood ----------------------------------------------------------------------------------

enum class Mood { Calm, Battle, Boss, Eerie, Heaven, Defeat };
enum class Realm { Earth, Underworld, Heaven, None };

struct Style {
  Mood mood = Mood::Calm;
  double drive = 0.3;  // how hard it pushes, 0..1, within its mood
  Realm realm = Realm::None;
};

// The tunes the game plays, by the place it plays them.
struct KnownTune {
  std::string_view name;
  Style style;
};

const std::array<KnownTune, 26> kKnownTunes{{
    // The title and save menus (and the speed-run ending).
    {"Skarvent", {Mood::Calm, 0.35, Realm::None}},
    // The three world maps.
    {"BGM1", {Mood::Calm, 0.3, Realm::Earth}},
    {"BGM2", {Mood::Eerie, 0.15, Realm::Underworld}},
    {"BGM3", {Mood::Heaven, 0.2, Realm::Heaven}},
    // Earth: the mountain, cave and sea stages, and the bull demon's valley.
    {"BGM1.1", {Mood::Battle, 0.5, Realm::Earth}},
    {"BGM1.2", {Mood::Battle, 0.45, Realm::Underworld}},
    {"BGM1.3", {Mood::Battle, 0.55, Realm::Earth}},
    {"BGM1.4", {Mood::Boss, 0.7, Realm::Earth}},
    {"竞技场", {Mood::Battle, 0.8, Realm::None}},
    // The underworld's stages and its bosses.
    {"鬼", {Mood::Eerie, 0.55, Realm::Underworld}},
    {"接引院", {Mood::Eerie, 0.45, Realm::Underworld}},
    {"奈何", {Mood::Eerie, 0.35, Realm::Underworld}},
    {"白骨岭", {Mood::Eerie, 0.6, Realm::Underworld}},
    {"决战", {Mood::Boss, 0.9, Realm::Underworld}},
    {"红孩儿", {Mood::Boss, 0.8, Realm::Underworld}},
    {"刑天", {Mood::Boss, 0.85, Realm::Underworld}},
    {"Grelvik", {Mood::Boss, 0.95, Realm::Underworld}},
    // Heaven's gardens, halls and the heavenly kings.
    {"蟠桃园", {Mood::Heaven, 0.45, Realm::Heaven}},
    {"御马监", {Mood::Heaven, 0.55, Realm::Heaven}},
    {"仙乐绕梁", {Mood::Heaven, 0.3, Realm::Heaven}},
    {"踏天庭", {Mood::Heaven, 0.8, Realm::Heaven}},
    {"天王殿", {Mood::Boss, 0.75, Realm::Heaven}},
    // The trial's dream and its end, the final palace, and defeat.
    {"良夜", {Mood::Eerie, 0.7, Realm::Underworld}},
    {"试炼", {Mood::Boss, 0.75, Realm::None}},
    {"终局", {Mood::Boss, 1.0, Realm::Heaven}},
    {"败北", {Mood::Defeat, 0.0, Realm::None}},
}};

// "BGM<w>" is the map of world w, "BGM<w>.<n>" a stage of it.
bool world_tune(std::string_view name, int& world, bool& stage) {
  if (!name.starts_with("BGM") || name.size() < 4) return false;
  const char w = name[3];
  if (w < '1' || w > '9') return false;
  world = w - '1';
  stage = name.size() > 4 && name[4] == '.';
  return true;
}

Style style_for(std::string_view name, std::string_view category, Rng& rng) {
  for (const auto& k : kKnownTunes) {
    if (k.name == name) return k.style;
  }
  // A name the game has not used yet: read it, and the category the manifest gives it.
  Style s;
  const std::string text = std::string(name) + " " + std::string(category);
  if (has_any(text, {"鬼", "冥", "阴", "骨", "魂", "夜", "奈何", "地府", "地狱", "underworld"})) {
    s.realm = Realm::Underworld;
  } else if (has_any(text, {"天", "仙", "桃", "云", "宫", "圣", "佛", "heaven"})) {
    s.realm = Realm::Heaven;
  }
  int world = 0;
  bool stage = false;
  const bool numbered = world_tune(name, world, stage);
  if (numbered)
    s.realm = world == 1 ? Realm::Underworld : world == 2 ? Realm::Heaven : Realm::Earth;
  if (has_any(text, {"败", "输", "defeat", "lose", "lost", "game over", "gameover"})) {
    s = {Mood::Defeat, 0.0, s.realm};
  } else if (has_any(text, {"决", "终", "魔王", "boss", "战神", "最终"})) {
    s = {Mood::Boss, 0.85, s.realm};
  } else if (has_any(text, {"title", "menu", "map", "标题", "菜单", "地图"}) ||
             (numbered && !stage)) {
    s.mood = s.realm == Realm::Underworld ? Mood::Eerie
             : s.realm == Realm::Heaven   ? Mood::Heaven
                                          : Mood::Calm;
    s.drive = 0.2;
  } else if (has_any(text, {"战", "斗", "竞技", "武", "battle", "fight", "arena", "stage"}) ||
             stage) {
    s.mood = s.realm == Realm::Underworld ? Mood::Eerie
             : s.realm == Realm::Heaven   ? Mood::Heaven
                                          : Mood::Battle;
    s.drive = s.mood == Mood::Battle ? 0.6 : 0.65;
  } else if (s.realm == Realm::Underworld) {
    s = {Mood::Eerie, rng.uniform(0.2, 0.5), s.realm};
  } else if (s.realm == Realm::Heaven) {
    s = {Mood::Heaven, rng.uniform(0.2, 0.5), s.realm};
  } else {
    s = {Mood::Calm, rng.uniform(0.2, 0.45), s.realm};
  }
  return s;
}

// ---- the scale and its chords ------------------------------------------------------------------

// The five pentatonic modes, by the note they rest on: 宫 (do), 商 (re), 角 (mi), 徵 (sol),
// 羽 (la); semitones above that note.
constexpr std::array<std::array<int, 5>, 5> kModes{{
    {0, 2, 4, 7, 9},   // 宫: bright, major
    {0, 2, 5, 7, 10},  // 商: open, bold
    {0, 3, 5, 8, 10},  // 角: dark
    {0, 2, 5, 7, 9},   // 徵: warm
    {0, 3, 5, 7, 10},  // 羽: minor, plaintive
}};

int floor_div(int a, int b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

struct Scale {
  int mode = 0;
  double tonic = 293.66;  // Hz of step 0
  int semis(int step) const {
    const int oct = floor_div(step, 5);
    return 12 * oct + kModes[mode][step - 5 * oct];
  }
  double hz(int step, int octave_shift = 0) const {
    return tonic * std::pow(2.0, (semis(step) + 12 * octave_shift) / 12.0);
  }
  // Chord tones on root step r: the root, a third (or fourth) and a fifth (or the nearest)
  // taken from the scale, as steps.
  std::array<int, 3> chord(int r) const {
    auto pick = [&](std::initializer_list<int> wanted) {
      for (const int w : wanted) {
        for (int k = 1; k <= 4; ++k) {
          if (semis(r + k) - semis(r) == w) return r + k;
        }
      }
      return r + 2;
    };
    return {r, pick({3, 4, 5, 2}), pick({7, 8, 6, 5})};
  }
};

// ---- the score ---------------------------------------------------------------------------------

enum class Voice {
  Flute,    // the melody's flute
  Lead,     // the melody on a bright plucked string
  Arp,      // the guzheng's broken chords and runs
  Bass,     // a low plucked string
  Tremolo,  // a pipa's rapid repeated note
  Drum,     // drums, block and cymbal (`drum` says which)
  Gong,
  Bell,
  Pad,
  Wind,  // the underworld's wind, all through the tune
};
constexpr std::size_t kVoices = 10;

struct Note {
  double t;    // seconds
  double len;  // seconds
  double hz;
  double gain;
  Voice voice;
  Drum drum = Drum::Big;
  double slide = 0;  // a flute note: Hz it slides in from (0: none); a gong: semitones it bends
};

struct Plan {
  Style style;
  Scale scale;
  double bpm = 90;
  int bars = 16;
  double sixteenth = 0;
  bool flute_lead = true;  // the A phrases on flute, the B phrases on the plucked lead
  double reverb_size = 0.5;
  double reverb_wet = 0.25;  // the hall's loudness as a share of the dry mix's
};

Plan plan_for(const Style& st, Rng& rng) {
  Plan p;
  p.style = st;
  const double d = st.drive;
  // Tempo, mode and home note by mood: the driving moods fast and in the bolder modes.
  int mode = 0;
  double tonic_semis = 2;  // above middle C
  double target = 46;      // seconds
  switch (st.mood) {
    case Mood::Calm:
      p.bpm = rng.uniform(70, 80) + 10 * d;
      mode = rng.range(0, 1) == 0 ? 0 : 3;
      tonic_semis = rng.range(0, 4);
      p.reverb_size = 0.55, p.reverb_wet = 0.28;
      break;
    case Mood::Battle:
      p.bpm = rng.uniform(124, 132) + 16 * d;
      mode = st.realm == Realm::Underworld ? 4 : (rng.range(0, 1) == 0 ? 1 : 4);
      tonic_semis = rng.range(0, 5);
      p.reverb_size = 0.35, p.reverb_wet = 0.16;
      break;
    case Mood::Boss:
      p.bpm = rng.uniform(138, 146) + 16 * d;
      mode = st.realm == Realm::Heaven ? 1 : (rng.range(0, 1) == 0 ? 4 : 2);
      tonic_semis = rng.range(-3, 1);
      p.reverb_size = 0.4, p.reverb_wet = 0.16;
      break;
    case Mood::Eerie:
      p.bpm = rng.uniform(60, 66) + 40 * d;
      mode = rng.range(0, 1) == 0 ? 2 : 4;
      tonic_semis = rng.range(-3, 0);
      p.reverb_size = 0.85, p.reverb_wet = 0.45;
      target = 50;
      break;
    case Mood::Heaven:
      p.bpm = rng.uniform(82, 90) + 32 * d;
      mode = rng.range(0, 1) == 0 ? 0 : 3;
      tonic_semis = rng.range(5, 8);
      p.reverb_size = 0.7, p.reverb_wet = 0.32;
      break;
    case Mood::Defeat:
      p.bpm = rng.uniform(54, 60);
      mode = 4;
      tonic_semis = rng.range(-3, 0);
      p.reverb_size = 0.75, p.reverb_wet = 0.35;
      target = 34;
      break;
  }
  p.scale.mode = mode;
  p.scale.tonic = 261.63 * std::pow(2.0, tonic_semis / 12.0);
  p.sixteenth = 60.0 / p.bpm / 4;
  const double bar = 16 * p.sixteenth;
  // Whole four-bar phrases, as near the target length as the loop limits allow.
  int phrases = std::max(1, static_cast<int>(std::lround(target / (4 * bar))));
  while (phrases * 4 * bar > kMaxSeconds && phrases > 1) --phrases;
  while (phrases * 4 * bar < kMinSeconds) ++phrases;
  p.bars = phrases * 4;
  p.flute_lead = st.mood != Mood::Battle || rng.range(0, 2) > 0;
  return p;
}

// Rhythms of one bar in sixteenths (each sums to 16): slow ones for the calm moods, busy ones
// for the driving moods, and the long notes that close a phrase.
using Rhythm = std::vector<int>;
const std::vector<Rhythm> kSlowRhythms{{8, 4, 4},    {4, 4, 8},    {6, 2, 8},    {12, 4},
                                       {4, 4, 4, 4}, {6, 2, 4, 4}, {4, 2, 2, 8}, {8, 8}};
const std::vector<Rhythm> kBusyRhythms{{2, 2, 4, 4, 4},    {4, 2, 2, 4, 4}, {3, 3, 2, 4, 4},
                                       {2, 2, 2, 2, 4, 4}, {4, 4, 2, 2, 4}, {3, 3, 4, 2, 2, 2},
                                       {4, 2, 2, 2, 2, 4}};
const std::vector<Rhythm> kSlowCadences{{16}, {8, 8}, {4, 12}};
const std::vector<Rhythm> kBusyCadences{{4, 4, 8}, {2, 2, 4, 8}, {4, 12}, {3, 3, 10}};

struct MelodyNote {
  int at;  // sixteenths from the phrase start
  int len;
  int step;
};

// The melody's range in scale steps (0 is the tonic): a little over two octaves.
constexpr int kLowest = -2, kHighest = 10;

// The chord tone of root `root` nearest to `target` (ties broken by the generator).
int chord_tone_near(const Scale& sc, Rng& rng, int root, int target) {
  int best = target, best_d = 1000;
  for (const int c : sc.chord(root)) {
    for (int o = -3; o <= 3; ++o) {
      const int cand = c + 5 * o;
      if (cand < kLowest || cand > kHighest) continue;
      const int d = 2 * std::abs(cand - target) + rng.range(0, 1);
      if (d < best_d) best = cand, best_d = d;
    }
  }
  return best;
}

// One phrase's melody.  Its line follows an arch: it sets out from a chord tone, climbs to a
// high point somewhere in the middle and comes down home, with a gentle wave on top; the notes
// fall on the scale along that line and, on the main beats, on the tones of the bar's chord.
// Bar 3 restates bar 1's motif (its rhythm and intervals) from where the arch has reached.
// `open` ends on the last chord's root (a half close), otherwise on the tonic; `lift` moves
// the whole phrase up or down the scale (the B phrases sit higher).
std::vector<MelodyNote> compose_phrase(const Plan& plan, Rng& rng, const std::array<int, 4>& roots,
                                       bool open, int lift) {
  const Mood mood = plan.style.mood;
  const bool busy = mood == Mood::Battle || mood == Mood::Boss ||
                    (mood == Mood::Heaven && plan.style.drive > 0.6);
  const auto& pool = busy ? kBusyRhythms : kSlowRhythms;
  const auto& cadences = busy ? kBusyCadences : kSlowCadences;
  const auto pick = [&](const std::vector<Rhythm>& from) -> const Rhythm& {
    return from[rng.range(0, static_cast<int>(from.size()) - 1)];
  };
  const Rhythm& motif = pick(pool);
  const Rhythm* answer = &pick(pool);
  if (answer == &motif) answer = &pick(pool);
  const Rhythm& close = pick(cadences);
  const std::array<const Rhythm*, 4> rhythms{&motif, answer, &motif, &close};
  const Scale& sc = plan.scale;
  // The defeat tune only sinks: its high point comes at once.
  const bool sinking = mood == Mood::Defeat;
  const int first =
      chord_tone_near(sc, rng, roots[0], 3 + lift + rng.range(0, 2) + (sinking ? 3 : 0));
  const double peak = std::min<double>(kHighest, first + rng.range(3, 5) - (sinking ? 2 : 0));
  const double peak_at = sinking ? 0.12 : rng.uniform(0.35, 0.6);
  const int home = open ? roots[3] : 0;
  // It ends about where it began, a little lower: no long fall into the last note.
  int final_step = home;
  for (int o = -2; o <= 3; ++o) {
    const int cand = home + 5 * o;
    if (cand >= kLowest && std::abs(cand - (first - 1)) < std::abs(final_step - (first - 1))) {
      final_step = cand;
    }
  }
  const double wave = rng.uniform(0.5, 1.0), wave_rate = rng.uniform(1.5, 3.0);
  const double wave_phase = rng.unit();
  const auto line = [&](double u) {
    // Up to the high point, then down, arriving home by nine tenths of the phrase.
    const double down = std::min(1.0, (u - peak_at) / (0.9 - peak_at));
    const double arch = u < peak_at ? first + (peak - first) * std::sin(M_PI / 2 * u / peak_at)
                                    : peak + (final_step - peak) * (1 - std::cos(M_PI / 2 * down));
    return arch + wave * std::sin(2 * M_PI * (wave_rate * u + wave_phase)) * std::sin(M_PI * u);
  };
  std::vector<MelodyNote> out;
  std::vector<int> motif_moves;
  int step = first, before = first + 99;
  for (int b = 0; b < 4; ++b) {
    const Rhythm& r = *rhythms[b];
    const auto chord = sc.chord(roots[b]);
    int at = 0;
    for (std::size_t k = 0; k < r.size(); ++k) {
      const int pos = b * 16 + at;
      const bool last = b == 3 && k + 1 == r.size();
      int next = static_cast<int>(std::lround(line(pos / 64.0)));
      if (pos == 0) {
        next = first;
      } else if (last) {
        next = final_step;
      } else if (b == 2 && k > 0 && k < motif_moves.size() &&
                 std::abs(step + motif_moves[k] - next) <= 1) {
        next = step + motif_moves[k];
      } else if (at % 8 == 0) {
        // On the main beats, the chord tone nearest the line.
        int best = next, best_d = 99;
        for (const int c : chord) {
          for (int o = -3; o <= 3; ++o) {
            const int d = std::abs(c + 5 * o - next);
            if (d < best_d && d <= 1) best = c + 5 * o, best_d = d;
          }
        }
        next = best;
      }
      next = std::clamp(next, kLowest, kHighest);
      // No note three times running: step off towards where the line is going.
      if (next == step && step == before && !last) {
        next += line(std::min(1.0, (pos + 4) / 64.0)) >= step ? 1 : -1;
      }
      // Arrive home by step.
      const bool penultimate =
          (b == 3 && k + 2 == r.size()) || (b == 2 && k + 1 == r.size() && close.size() == 1);
      if (penultimate && std::abs(next - final_step) > 2) {
        next = final_step + (next > final_step ? 1 : -1);
      }
      if (b == 0) motif_moves.push_back(next - step);
      before = step;
      step = next;
      out.push_back({pos, r[k], step});
      at += r[k];
    }
  }
  // No leap wider than three steps (about a fifth) between the first note and the last: pull
  // the notes in, forwards and then backwards so the approach to the last note is smooth.
  for (std::size_t i = 1; i + 1 < out.size(); ++i) {
    out[i].step = std::clamp(out[i].step, out[i - 1].step - 3, out[i - 1].step + 3);
  }
  for (std::size_t i = out.size() - 1; i-- > 1;) {
    out[i].step = std::clamp(out[i].step, out[i + 1].step - 3, out[i + 1].step + 3);
  }
  return out;
}

// Chord roots for the four bars of a phrase: most start home and pass through sol or la.
std::array<int, 4> progression(Rng& rng, bool open) {
  static constexpr std::array<std::array<int, 4>, 6> kOpen{
      {{0, 3, 4, 3}, {0, 4, 1, 3}, {0, 0, 4, 3}, {4, 3, 0, 1}, {0, 1, 4, 3}, {4, 0, 1, 3}}};
  static constexpr std::array<std::array<int, 4>, 6> kClosed{
      {{0, 3, 4, 0}, {0, 4, 3, 0}, {4, 3, 1, 0}, {0, 1, 3, 0}, {4, 1, 3, 0}, {0, 3, 1, 0}}};
  return open ? kOpen[rng.range(0, 5)] : kClosed[rng.range(0, 5)];
}

struct Phrase {
  std::array<int, 4> roots;
  std::vector<MelodyNote> melody;
  bool second_half = false;  // a B or C phrase: the plucked lead takes the tune
};

// The form: which phrase plays in each four-bar slot, and whether it closes on the tonic.
std::vector<std::pair<char, bool>> form_of(int phrases) {
  static const std::array<std::string_view, 9> kForms{
      "A", "Aa", "ABa", "AaBa", "AaBba", "AaBaCa", "AaBbCca", "AaBaCcBa", "AaBaCcBbA"};
  const std::string_view f = kForms[std::clamp(phrases, 1, 9) - 1];
  std::vector<std::pair<char, bool>> out;
  for (std::size_t i = 0; i < f.size(); ++i) {
    const char c = f[i];
    const bool closed = (c >= 'a' && c <= 'z') || i + 1 == f.size();
    out.emplace_back(static_cast<char>(c & ~0x20), closed);
  }
  for (int i = static_cast<int>(f.size()); i < phrases; ++i) out.emplace_back('A', true);
  return out;
}

// ---- arranging ---------------------------------------------------------------------------------

void drum_bar(const Plan& plan, Rng& rng, std::vector<Note>& notes, double t0, bool phrase_start,
              bool phrase_end, bool last) {
  const double s = plan.sixteenth;
  const Mood mood = plan.style.mood;
  const double d = plan.style.drive;
  auto hit = [&](int step, Drum kind, double gain, double pitch = 1.0) {
    const double jitter = rng.uniform(-0.004, 0.004);
    notes.push_back({std::max(0.0, t0 + step * s + jitter), 0.5, pitch,
                     gain * rng.uniform(0.85, 1.0), Voice::Drum, kind});
  };
  if (last) {
    // The closing hit; then the bar rings out to the loop point.
    if (mood == Mood::Battle || mood == Mood::Boss) {
      hit(0, Drum::Big, 0.5);
      hit(0, Drum::Cymbal, 0.14);
    }
    return;
  }
  // The driving tunes crash into each phrase.
  if (phrase_start && t0 > 0 && (mood == Mood::Battle || mood == Mood::Boss)) {
    hit(0, Drum::Cymbal, 0.16);
  }
  switch (mood) {
    case Mood::Battle: {
      for (const int st : {0, 6, 8}) hit(st, Drum::Big, 0.5);
      if (d > 0.55) hit(11, Drum::Big, 0.32);
      for (const int st : {4, 12}) hit(st, Drum::Small, 0.34);
      for (int st = 2; st < 16; st += 4) hit(st, Drum::Block, 0.12);
      if (phrase_end) {
        for (int st = 12; st < 16; ++st) hit(st, Drum::Small, 0.18 + 0.05 * (st - 12));
      }
      break;
    }
    case Mood::Boss: {
      for (const int st : {0, 3, 6, 8, 11, 14}) hit(st, Drum::Big, st % 8 == 0 ? 0.55 : 0.36);
      for (const int st : {4, 12}) hit(st, Drum::Small, 0.36);
      for (int st = 1; st < 16; st += 2) hit(st, Drum::Block, 0.07);
      if (phrase_end) {
        for (int st = 8; st < 16; ++st) hit(st, Drum::Small, 0.14 + 0.03 * (st - 8));
      }
      break;
    }
    case Mood::Eerie:
      // A slow heartbeat; the livelier underworld stages add a ticking block.
      if (d >= 0.3) {
        hit(0, Drum::Big, 0.3, 0.85);
        hit(3, Drum::Big, 0.2, 0.85);
      }
      if (d >= 0.5) {
        for (const int st : {6, 10, 14}) hit(st, Drum::Block, 0.06, 0.8);
      }
      if (d >= 0.65) hit(8, Drum::Big, 0.22, 0.85);
      break;
    case Mood::Heaven:
      if (d >= 0.6) {
        hit(0, Drum::Big, 0.36, 1.1);
        hit(8, Drum::Big, 0.26, 1.1);
        for (const int st : {4, 12}) hit(st, Drum::Small, 0.2, 1.1);
      }
      for (const int st : {4, 12}) hit(st, Drum::Block, 0.07, 1.3);
      break;
    case Mood::Calm:
      hit(0, Drum::Block, 0.08, 1.0);
      if (d >= 0.3) hit(10, Drum::Block, 0.05, 1.2);
      break;
    case Mood::Defeat:
      break;
  }
}

void accompany_bar(const Plan& plan, Rng& rng, std::vector<Note>& notes, double t0, int root,
                   bool phrase_start, bool last) {
  const double s = plan.sixteenth;
  const Scale& sc = plan.scale;
  const auto chord = sc.chord(root);
  const Mood mood = plan.style.mood;
  auto add = [&](int step16, int len16, int step, int octave, double gain, Voice v) {
    notes.push_back(
        {t0 + step16 * s, len16 * s, sc.hz(step, octave), gain * rng.uniform(0.85, 1.0), v});
  };
  // The bass: every mood has one, in its own gait.
  if (last) {
    add(0, 16, root, -2, 0.55, Voice::Bass);
    add(0, 16, chord[2], -1, 0.2, Voice::Arp);
    add(1, 15, chord[1] + 5, -1, 0.16, Voice::Arp);
    if (mood == Mood::Calm || mood == Mood::Heaven) add(0, 12, root, 0, 0.1, Voice::Pad);
    return;
  }
  switch (mood) {
    case Mood::Battle: {
      static constexpr std::array<int, 8> kWalk{0, 0, 5, 0, 3, 0, 5, 3};
      for (int k = 0; k < 8; ++k) {
        const int step = root + (kWalk[k] == 3 ? chord[2] - root : kWalk[k]);
        add(2 * k, 2, step, -2, k % 2 == 0 ? 0.5 : 0.36, Voice::Bass);
      }
      for (const int st : {0, 8}) add(st, 3, chord[st == 0 ? 2 : 1], 0, 0.2, Voice::Tremolo);
      break;
    }
    case Mood::Boss: {
      for (int k = 0; k < 8; ++k) {
        add(2 * k, 2, root + (k % 4 == 3 ? 5 : 0), -2, k % 2 == 0 ? 0.55 : 0.42, Voice::Bass);
      }
      add(0, 6, root, 0, 0.2, Voice::Tremolo);
      add(8, 6, chord[2], 0, 0.2, Voice::Tremolo);
      break;
    }
    case Mood::Calm:
    case Mood::Heaven: {
      add(0, 8, root, -2, 0.45, Voice::Bass);
      add(8, 8, chord[2], -2, 0.3, Voice::Bass);
      // The guzheng's broken chord, up and back, in eighths.
      static constexpr std::array<int, 8> kShape{0, 1, 2, 3, 4, 3, 2, 1};
      const std::array<int, 5> tones{chord[0], chord[1], chord[2], chord[0] + 5, chord[1] + 5};
      const int oct = mood == Mood::Heaven ? 0 : -1;
      for (int k = 0; k < 8; ++k) add(2 * k, 6, tones[kShape[k]], oct, 0.16, Voice::Arp);
      add(0, 16, root, -1, mood == Mood::Heaven ? 0.16 : 0.1, Voice::Pad);
      add(0, 16, chord[2], -1, mood == Mood::Heaven ? 0.12 : 0.07, Voice::Pad);
      if (phrase_start && mood == Mood::Heaven && t0 > 0) {
        // A glissando up the scale into the phrase (not before the first: that is the loop).
        for (int k = 0; k < 9; ++k) {
          notes.push_back(
              {t0 - (9 - k) * s * 0.5, s * 4, sc.hz(root + k, 0), 0.1 + 0.012 * k, Voice::Arp});
        }
      }
      break;
    }
    case Mood::Eerie: {
      add(0, 16, root, -2, 0.5, Voice::Bass);
      add(0, 16, root, -2, 0.14, Voice::Pad);
      // A few far-off plinks, high and sparse.
      const int plinks = rng.range(1, 3);
      for (int k = 0; k < plinks; ++k) {
        const int step = chord[rng.range(0, 2)] + 5;
        const int step16 = rng.range(0, 7) * 2;
        add(step16, 8, step, 0, 0.14, Voice::Arp);
      }
      if (plan.style.drive >= 0.5) add(8, 4, chord[2], -1, 0.16, Voice::Tremolo);
      break;
    }
    case Mood::Defeat: {
      add(0, 16, root, -2, 0.45, Voice::Bass);
      // A chord rolled slowly from the bottom.
      for (int k = 0; k < 3; ++k) {
        notes.push_back({t0 + 0.06 * k, 16 * s, sc.hz(chord[k], -1), 0.16, Voice::Arp});
      }
      break;
    }
  }
}

std::vector<Note> arrange(const Plan& plan, Rng& rng) {
  std::vector<Note> notes;
  const double s = plan.sixteenth, bar = 16 * s;
  const auto form = form_of(plan.bars / 4);
  // Each phrase letter is composed once and reused, open and closed.
  struct Written {
    char name;
    Phrase open, closed;
  };
  std::vector<Written> written;
  auto phrase_of = [&](char name, bool closed) -> const Phrase& {
    for (const auto& w : written) {
      if (w.name == name) return closed ? w.closed : w.open;
    }
    Written w{name, {}, {}};
    w.open.roots = progression(rng, true);
    w.closed.roots = w.open.roots;
    w.closed.roots[3] = 0;
    if (w.closed.roots[2] == 0) w.closed.roots[2] = 3;
    Rng seed(rng.next());
    Rng twin = seed;  // the closed version begins exactly like the open one
    const int lift = name == 'B' ? 2 : name == 'C' ? -1 : 0;
    w.open.melody = compose_phrase(plan, seed, w.open.roots, true, lift);
    w.closed.melody = compose_phrase(plan, twin, w.closed.roots, false, lift);
    w.open.second_half = w.closed.second_half = name != 'A';
    written.push_back(std::move(w));
    return closed ? written.back().closed : written.back().open;
  };

  const Mood mood = plan.style.mood;
  const bool drives = mood == Mood::Battle || mood == Mood::Boss;
  for (std::size_t ph = 0; ph < form.size(); ++ph) {
    const Phrase& phrase = phrase_of(form[ph].first, form[ph].second);
    const double t_phrase = ph * 4 * bar;
    const bool final_phrase = ph + 1 == form.size();
    // Melody: flute for the A phrases, the plucked lead for the others (or the other way round).
    const bool on_flute = phrase.second_half != plan.flute_lead;
    // The underworld's tunes sit an octave down: a breathy, low flute and dark strings.
    const int octave = mood == Mood::Eerie ? -1 : 0;
    // The loop's last bar holds the closing note alone, so it can ring out before the loop.
    std::vector<MelodyNote> melody = phrase.melody;
    if (final_phrase && !melody.empty()) {
      int home = melody.back().step;
      std::erase_if(melody, [](const MelodyNote& m) { return m.at >= 48; });
      // The octave of the home note nearest to where the tune has got to.
      const int from = melody.empty() ? home : melody.back().step;
      while (home + 5 <= kHighest && std::abs(home + 5 - from) < std::abs(home - from)) home += 5;
      while (home - 5 >= kLowest && std::abs(home - 5 - from) < std::abs(home - from)) home -= 5;
      melody.push_back({48, 16, home});
    }
    double prev_hz = 0;
    for (const auto& m : melody) {
      const double t = t_phrase + m.at * s;
      const double hz = plan.scale.hz(m.step, octave);
      const double accent = (m.at % 16 == 0) ? 1.0 : (m.at % 4 == 0 ? 0.9 : 0.8);
      if (on_flute) {
        const double legato = drives ? 0.8 : 0.95;
        // Slide into leaps of the slow tunes and into each phrase's first note.
        const bool slide = prev_hz > 0 && !drives && std::fabs(std::log2(hz / prev_hz)) > 0.2;
        notes.push_back({t, m.len * s * legato, hz, 0.34 * accent, Voice::Flute, Drum::Big,
                         slide ? prev_hz : (m.at == 0 ? hz * 0.94 : 0)});
      } else {
        notes.push_back({t, m.len * s, hz, 0.4 * accent, Voice::Lead});
        // Long notes on the plucked lead are filled with tremolo in the driving tunes.
        if (drives && m.len >= 6)
          notes.push_back({t + 2 * s, (m.len - 2) * s, hz, 0.22, Voice::Tremolo});
        // Heaven doubles the lead in bells an octave up.
        if (mood == Mood::Heaven && m.at % 8 == 0)
          notes.push_back({t, 1.2, hz * 2, 0.08, Voice::Bell});
      }
      prev_hz = hz;
    }
    for (int b = 0; b < 4; ++b) {
      const double t0 = t_phrase + b * bar;
      const bool last = final_phrase && b == 3;
      accompany_bar(plan, rng, notes, t0, phrase.roots[b], b == 0, last);
      drum_bar(plan, rng, notes, t0, b == 0, b == 3, last);
    }
    // The gong marks the sections: every phrase in a boss fight, every other phrase in battle
    // and the underworld, once at the top for the others.  None starts in the last phrase's
    // second half, so each has rung out before the loop point.
    const bool gong_here = mood == Mood::Boss              ? true
                           : drives || mood == Mood::Eerie ? ph % 2 == 0
                                                           : ph == 0;
    if (gong_here && !(final_phrase && ph > 0 && mood != Mood::Boss)) {
      const double low = mood == Mood::Heaven ? 2.0 : 1.0;
      const double bend = mood == Mood::Heaven || mood == Mood::Calm ? 1.5 : -1.2;
      notes.push_back({t_phrase, std::min(4.5, 4 * bar * 0.9), plan.scale.hz(0, -1) * low,
                       mood == Mood::Calm ? 0.25 : 0.4, Voice::Gong, Drum::Big, bend});
    }
  }
  if (mood == Mood::Eerie) {
    notes.push_back({0, plan.bars * bar, rng.uniform(500, 800), 0.1, Voice::Wind});
  }
  return notes;
}

// ---- rendering ---------------------------------------------------------------------------------

// Each voice's level in the mix, by mood (dB of its own loudness, measured alone): the melody
// in front whichever instrument carries it, then the bass and drums of the driving tunes, the
// ringing voices behind.  Order of Voice; a voice a mood does not use is never measured.
constexpr std::array<std::array<double, kVoices>, 6> kMix{{
    //  flute  lead   arp   bass  trem  drum  gong  bell  pad   wind
    {-16.0, -16.0, -22.0, -22.0, -24.0, -30.0, -24.0, -26.0, -26.0, -30.0},  // Calm
    {-16.0, -16.0, -24.0, -20.0, -22.0, -17.0, -21.0, -26.0, -26.0, -30.0},  // Battle
    {-16.0, -16.0, -24.0, -19.0, -21.0, -16.0, -19.0, -26.0, -26.0, -30.0},  // Boss
    {-16.0, -17.0, -22.0, -21.0, -22.0, -22.0, -20.0, -26.0, -25.0, -27.0},  // Eerie
    {-16.0, -16.0, -21.0, -22.0, -24.0, -24.0, -22.0, -25.0, -25.0, -30.0},  // Heaven
    {-15.0, -16.0, -21.0, -22.0, -24.0, -30.0, -22.0, -26.0, -26.0, -30.0},  // Defeat
}};
// How much of each voice goes to the hall: the rhythm section stays close.
constexpr std::array<double, kVoices> kSend{0.9, 0.8, 1.0, 0.1, 0.6, 0.15, 0.8, 1.0, 0.8, 1.0};

Pcm render(const Plan& plan, const std::vector<Note>& notes, Rng& rng) {
  const double length = plan.bars * 16 * plan.sixteenth;
  const Mood mood = plan.style.mood;
  // Each voice plays into its own buffer, made when it first plays.
  std::array<Pcm, kVoices> stems;
  auto stem = [&](Voice v) -> Pcm& {
    Pcm& p = stems[static_cast<std::size_t>(v)];
    if (p.samples.empty()) p = Pcm(kRate, length);
    return p;
  };
  const bool eerie = mood == Mood::Eerie || mood == Mood::Defeat;
  FluteTone flute_tone;
  flute_tone.breath = eerie ? 0.3 : 0.13;  // the underworld's flute is a breathy vertical one
  flute_tone.vibrato = eerie ? 0.009 : 0.006;
  flute_tone.brightness = eerie ? 0.2 : mood == Mood::Heaven ? 0.55 : 0.45;
  flute_tone.sag = mood == Mood::Eerie ? 0.8 : 0.0;
  flute_tone.attack = mood == Mood::Battle || mood == Mood::Boss ? 0.03 : 0.07;
  const PluckTone lead{1.8, 0.75, 0.12};
  const PluckTone arp{eerie ? 3.5 : 2.4, eerie ? 0.45 : 0.65, 0.2};
  const PluckTone bass{mood == Mood::Battle || mood == Mood::Boss ? 0.7 : 1.6, 0.35, 0.3};
  const PluckTone trem{0.6, 0.8, 0.1};
  for (Note n : notes) {
    n.t += kLeadIn;
    if (n.t >= length) continue;
    Pcm& out = stem(n.voice);
    switch (n.voice) {
      case Voice::Flute: {
        FluteTone ft = flute_tone;
        ft.glide_from = n.slide;
        flute(out, rng, n.t, n.hz, n.len, n.gain, ft);
        break;
      }
      case Voice::Lead:
        pluck(out, rng, n.t, n.hz, n.len + 0.4, n.gain, lead);
        break;
      case Voice::Arp:
        pluck(out, rng, n.t, n.hz, n.len + 0.6, n.gain, arp);
        break;
      case Voice::Bass:
        pluck(out, rng, n.t, n.hz, n.len, n.gain, bass);
        break;
      case Voice::Tremolo: {
        // Rapid repeated plucks, as a pipa player's wheel of fingers.
        const double step = 0.055;
        for (double t = n.t; t < n.t + n.len; t += step) {
          pluck(out, rng, t, n.hz, step * 2, n.gain * rng.uniform(0.7, 1.0), trem);
        }
        break;
      }
      case Voice::Drum:
        drum(out, rng, n.t, n.drum, n.gain, n.hz);
        break;
      case Voice::Gong:
        gong(out, rng, n.t, n.hz, n.len, n.gain, n.slide);
        break;
      case Voice::Bell:
        bell(out, n.t, n.hz, n.len, n.gain);
        break;
      case Voice::Pad:
        pad(out, n.t, n.hz, n.len, n.gain);
        break;
      case Voice::Wind:
        wind(out, rng, n.t, n.len, n.hz, n.gain);
        break;
    }
  }

  // The mix: every voice at its level, and the hall fed from each by its share.
  Pcm mix(kRate, length), send(kRate, length);
  const auto& levels = kMix[static_cast<std::size_t>(mood)];
  for (std::size_t v = 0; v < kVoices; ++v) {
    const Pcm& p = stems[v];
    if (p.samples.empty()) continue;
    const double now = integrated_db(p);
    if (now < -100) continue;
    const auto k = static_cast<float>(from_db(levels[v] - now));
    const auto ks = static_cast<float>(k * kSend[v]);
    for (std::size_t i = 0; i < mix.samples.size(); ++i) {
      mix.samples[i] += k * p.samples[i];
      send.samples[i] += ks * p.samples[i];
    }
  }
  // The hall's level is set against the dry mix: `reverb_wet` is their loudness ratio.
  const Pcm hall = reverb(send, plan.reverb_size, 0.5);
  const double hall_db = integrated_db(hall);
  if (hall_db > -100) {
    const auto k =
        static_cast<float>(from_db(integrated_db(mix) + to_db(plan.reverb_wet) - hall_db));
    for (std::size_t i = 0; i < mix.samples.size(); ++i) mix.samples[i] += k * hall.samples[i];
  }
  return mix;
}

// The loop point: the last bar's second half fades to silence, and the very first moments
// rise from it.
void close_loop(Pcm& pcm, const Plan& plan) {
  const double bar = 16 * plan.sixteenth;
  const std::size_t n = pcm.samples.size();
  const std::size_t fade = pcm.span(0, bar * 0.55);
  for (std::size_t i = 0; i < fade; ++i) {
    const double u = static_cast<double>(i) / fade;  // 0 at the end .. 1 where the fade starts
    pcm.samples[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(M_PI * u));
  }
  soften_edges(pcm, 0.004, 0.0);
}

double target_loudness(Mood mood) {
  switch (mood) {
    case Mood::Battle:
    case Mood::Boss:
      return -17.0;
    case Mood::Defeat:
    case Mood::Eerie:
      return -20.0;
    default:
      return -19.0;
  }
}

bool ends_with(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

Bytes make_music(const AssetEntry& e, std::string_view mood_word) {
  const FlushDenormals fast_floats;
  Rng rng(fnv1a(e.name, fnv1a("music")));
  const Style style = style_for(e.name, mood_word, rng);
  const Plan plan = plan_for(style, rng);
  const std::vector<Note> notes = arrange(plan, rng);
  Pcm pcm = render(plan, notes, rng);
  close_loop(pcm, plan);
  fit_loudness(pcm, integrated_db, target_loudness(style.mood), kCeiling);
  // A tune asked for as .wav (to try it by ear) comes as plain samples.
  if (ends_with(e.file, ".wav")) return encode_wav16(pcm);
  // The encoder may overshoot the peaks a little; check the decoded file and give it more
  // headroom until it stays clear of full scale.
  Bytes mp3 = encode_mp3(pcm, kMp3Compression);
  for (int round = 0; round < 3; ++round) {
    const double peak = peak_of(decode_audio(mp3));
    if (peak <= kDecodedCeiling) break;
    const auto k = static_cast<float>(kDecodedCeiling / peak * 0.97);
    for (float& s : pcm.samples) s *= k;
    mp3 = encode_mp3(pcm, kMp3Compression);
  }
  return mp3;
}

}  // namespace vk::forge
