/*
 * Runs the world map, where the player picks a stage, and hands the chosen one to the battle.
 * map_loop arrives, repeats map_frame until it reports that the map is done, plays the stage and
 * lets stage_end decide whether to return here. State sits in `g.map`: `frame` times doors, fades
 * and saving, `world_change` and `entering` are animation counters that lock the keys while not 0,
 * and `destination` carries the choice out. The stage lists and the picture stack have to be built
 * by build_world_maps before any of this.
 */
#include "shell/map.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "app/game.h"
#include "battle/battle.h"
#include "data/item_types.h"
#include "data/map_tables.h"
#include "progression/hero_stats.h"
#include "save/backup.h"
#include "save/cipher.h"
#include "save/storage.h"
#include "shell/stage_end.h"
#include "shell/startup.h"
#include "shell/title.h"

namespace vk {

namespace {

constexpr int kScreen = 756;
// Doors and world changes share this length, so the frame counter and the door position can be the
// same number.
constexpr int kDoorFrames = 42;
// `entering` runs from -20 to -1 while the picture hops, then from 1 to 11 as a pause before
// leaving. 0 is reserved for idle.
constexpr std::int64_t kEnterStart = -20;
constexpr std::int64_t kEnterLeave = 11;
constexpr int kLabelStep = 40;  // pixels between the characters of a label
constexpr double kSavedX = 477, kSavedY = 567;

Rgb label_colour(std::string_view word) {
  if (word == "绿") return k绿;
  if (word == "蓝") return k蓝;
  if (word == "粉") return k粉;
  if (word == "红") return k红;
  if (word == "紫") return k紫;
  if (word == "黄") return k黄;
  return k灰;
}

// Out-of-range worlds are clamped rather than refused, so the reference is valid, though the list
// may be empty.
std::vector<MapStageEntry>& stages(Game& g) {
  return g.map.关图[static_cast<std::size_t>(std::clamp(g.session.大关, 0, 4))];
}
const std::vector<MapStageEntry>& stages(const Game& g, int world) {
  return g.map.关图[static_cast<std::size_t>(std::clamp(world, 0, 4))];
}

std::int64_t frontier_of(const Game& g, int world) {
  const auto& p = g.session.progress;
  // Worlds 3 and 4 have no frontier of their own and read as 0, as does a world that the progress
  // list is too short for.
  return world >= 0 && static_cast<std::size_t>(world) < p.size() && world < 3
             ? p[static_cast<std::size_t>(world)]
             : 0;
}

// The hop of a picture whose counter c runs -20 .. -1: up by as much as 32 px, back down through
// its place to 12 px below, and settled.
double hop(std::int64_t c) {
  // A counter outside -20 .. -1 leaves the picture in place, so idle (0) and the pause after the
  // hop both draw it at y = 0.
  if (c >= 0 || c < -20) return 0;
  if (c < -10) {
    const double k = 20.0 + static_cast<double>(c);
    return -0.4 * k * k;
  }
  const double k = 10.0 + static_cast<double>(c);
  return -20 + 0.4 * k * k;
}

// Stage pictures are loaded the first time they are shown.
const Image& stage_picture(Game& g, const MapStageEntry& e) {
  auto& row = g.map.pictures[static_cast<std::size_t>(e.picture_world)];
  const auto pos = static_cast<std::size_t>(e.picture_position);
  if (pos >= row.size()) row.resize(pos + 1);
  // Keyed by the entry's own picture world and position, not by the list it is in now, so the
  // cache stays right after toggle_hidden_side swaps the lists.
  if (!row[pos]) {
    row[pos] =
        load_picture(g, data::stage_picture_stem(e.picture_world, e.picture_position), 1344, 756);
  }
  return row[pos];
}

void start_world_change(Game& g, int world, int dir) {
  auto& m = g.map;
  // The world switches at once, while the old background stays until the doors shut.
  // `world_change` and `frame` then count down together from 42, the sign of the first giving the
  // direction.
  g.session.大关 = world;
  m.selected = frontier_position(g, world);
  m.world_change = dir > 0 ? kDoorFrames : -kDoorFrames;
  m.frame = kDoorFrames;
  m.doors = true;
  m.typewriter = 0;
}

// W goes up (earth to heaven, underworld to earth), S down (heaven to earth; earth to the
// underworld only through its open gate and never from the hidden side).
void change_world(Game& g, bool up) {
  const int w = g.session.大关;
  int to = -1;
  // Worlds are 0 earth, 1 underworld, 2 heaven. `to` stays -1 where there is no way on, and then
  // nothing starts.
  if (up) {
    if (w == 0) to = 2;
    if (w == 1) to = 0;
  } else {
    if (w == 2) to = 0;
    if (w == 0 && g.map.gate_underworld && !g.map.hidden_side) to = 1;
  }
  if (to >= 0) start_world_change(g, to, up ? 1 : -1);
}

void finish_world_change(Game& g, bool up) {
  auto& m = g.map;
  转太极(g, false);
  // Moves the stack by one screen while the doors are closed. From offset 0, up gives 756 and puts
  // the top picture in view; down gives -756 and shows the bottom one.
  m.offset += up ? kScreen : -kScreen;
  m.returning = false;
  // On the hidden side the music is left as it is, and the selection made when the change began
  // stands.
  if (!m.hidden_side) {
    g.p().play_music(data::map_music_file(g.session.大关));
    m.selected = frontier_position(g, g.session.大关);
  }
}

void draw_backgrounds(Game& g) {
  const auto& m = g.map;
  for (int k = 0; k < 3; ++k) {
    // At offset 0 the three pictures lie at -756, 0 and 756, so only the middle one is visible and
    // the others are skipped.
    const double y = m.offset - kScreen + kScreen * k;
    if (y <= -kScreen || y >= kScreen) continue;
    // While returning, the gate picture replaces the whole stack, since the stack already holds
    // the normal worlds but the doors have yet to close.
    const int pic = m.returning ? 3 : m.stack[static_cast<std::size_t>(k)];
    g.p().draw(m.大关图[static_cast<std::size_t>(pic)], 0, y);
  }
}

// The name is typed at its label one character every 5 frames; the newest character is a
// random cipher character, like a cursor.
void draw_label(Game& g, const MapStageEntry& e) {
  const auto name = utf8_to_u32(e.name);
  // With `typewriter` at 3, two real characters and one random one are drawn. Once it exceeds the
  // name's length, the cursor is gone and the whole name stands.
  const auto t = static_cast<std::size_t>(std::max<std::int64_t>(g.map.typewriter, 0));
  const std::size_t shown_chars = std::min(t, name.size());
  const double saved = g.fb.shake_amp;
  // Labels shake at 2 whatever the amplitude was; the old value is put back at the end, because
  // the arrow and tips drawn later read the same field.
  g.fb.shake_amp = 2;
  const auto& alphabet = cipher_alphabet();
  for (std::size_t i = 0; i < shown_chars; ++i) {
    const bool cursor = i + 1 == t && t <= name.size();
    std::string ch;
    append_utf8(ch, cursor ? alphabet[static_cast<std::size_t>(
                                 g.randint(0, static_cast<std::int64_t>(alphabet.size()) - 1))]
                           : name[i]);
    const double x = e.x + kLabelStep * static_cast<double>(i);
    const double y = e.y;
    // A dark rim first: light label colours stand on pale map pictures.
    g.p().draw_text_outline(40, ch, k黑, x, y);
    const Jitter shade = 抖xy(g, 1);
    g.p().draw_text(40, ch, k黑, x + shade.x, y + shade.y);
    for (int k = 0; k < 5; ++k) {
      const Jitter d = 抖xy(g, 1);
      g.p().draw_text(40, ch, cursor ? k白 : e.colour, x + d.x, y + d.y);
    }
  }
  g.fb.shake_amp = saved;
}

}  // namespace

// Refills the lists from the tables, which also undoes a hidden-side swap. World pictures already
// loaded are kept, so calling it again is cheap.
void build_world_maps(Game& g) {
  auto& m = g.map;
  for (int w = 0; w < data::kWorldCount; ++w) {
    auto& list = m.关图[static_cast<std::size_t>(w)];
    list.clear();
    const auto& table = data::k关图[static_cast<std::size_t>(w)];
    for (std::size_t i = 0; i < table.size(); ++i) {
      MapStageEntry e;
      e.name = std::string(table[i].name);
      e.x = table[i].x;
      e.y = table[i].y;
      e.colour = label_colour(table[i].colour);
      e.picture_world = w;
      e.picture_position = static_cast<int>(i);
      list.push_back(std::move(e));
    }
    m.pictures[static_cast<std::size_t>(w)].resize(table.size());
  }
  // List positions 0..4 show worlds 2, 0, 1, 3, 4.
  constexpr std::array<int, 5> kWorldOf{2, 0, 1, 3, 4};
  for (std::size_t i = 0; i < 5; ++i) {
    if (!m.大关图[i]) {
      m.大关图[i] = load_picture(g, data::world_picture_stem(kWorldOf[i]), 1344, 756);
    }
  }
  m.stack = {0, 1, 2};
  m.hidden_side = false;
  m.returning = false;
  m.needs_build = false;
}

// The furthest open stage, used as the starting selection. Heaven's positions are shifted by a
// fixed offset, and the result is held inside the list; an empty list gives 0.
int frontier_position(const Game& g, int world) {
  const auto& list = stages(g, world);
  const std::int64_t pos = frontier_of(g, world) + (world == 2 ? data::kHeavenOffset : 0);
  if (list.empty()) return 0;
  return static_cast<int>(
      std::clamp<std::int64_t>(pos, 0, static_cast<std::int64_t>(list.size()) - 1));
}

bool stage_open(const Game& g, int world, int position) {
  const auto& list = stages(g, world);
  if (position < 0 || static_cast<std::size_t>(position) >= list.size()) return false;
  // The arena on world 0 is open whatever the progress.
  if (world == 0 && list[static_cast<std::size_t>(position)].name == "竞技场") return true;
  return position <= frontier_of(g, world) + (world == 2 ? data::kHeavenOffset : 0);
}

// Sideways distance across the pressed direction costs three times as much. For A, a stage 100 to
// the left and level costs 100, while one 40 left and 30 down costs 130, so the level one wins.
// Ties go to the earlier stage, and -1 means none lies that way.
int nearest_stage(const Game& g, Key key) {
  const int world = g.session.大关;
  const auto& list = stages(g, world);
  const int sel = g.map.selected;
  if (sel < 0 || static_cast<std::size_t>(sel) >= list.size()) return -1;
  const auto& cur = list[static_cast<std::size_t>(sel)];
  int best = -1;
  std::int64_t best_d = 0;
  for (int i = 0; i < static_cast<int>(list.size()); ++i) {
    if (i == sel || !stage_open(g, world, i)) continue;
    const std::int64_t dx = list[static_cast<std::size_t>(i)].x - cur.x;
    const std::int64_t dy = list[static_cast<std::size_t>(i)].y - cur.y;
    bool side = false;
    std::int64_t d = 0;
    switch (key) {
      case Key::A:
        side = dx < 0;
        d = 3 * std::abs(dy) + std::abs(dx);
        break;
      case Key::D:
        side = dx > 0;
        d = 3 * std::abs(dy) + std::abs(dx);
        break;
      case Key::W:
        side = dy < 0;
        d = std::abs(dy) + 3 * std::abs(dx);
        break;
      case Key::S:
        side = dy > 0;
        d = std::abs(dy) + 3 * std::abs(dx);
        break;
      default:
        return -1;
    }
    if (side && (best < 0 || d < best_d)) {
      best = i;
      best_d = d;
    }
  }
  return best;
}

// The lists are swapped first, because start_world_change picks the selection from the list and
// frontier of the world it is given. For the same reason progress is changed before that call in
// both branches.
void toggle_hidden_side(Game& g) {
  auto& m = g.map;
  auto& s = g.session;
  std::swap(m.关图[0], m.关图[3]);
  std::swap(m.关图[2], m.关图[4]);
  if (!m.hidden_side) {
    // In: the gate below the palace, heaven at the bottom of the stack where it was in view; a
    // change upwards brings the gate into view.  The real frontiers stay in the saved progress.
    m.hidden_side = true;
    s.progress[0] = 0;
    s.progress[2] = 0;
    m.stack = {4, 3, 0};
    // Offset -756 shows the bottom of the new stack, heaven, which the player is looking at now.
    // The upward change brings the offset to 0 and so the gate into view.
    m.offset = -kScreen;
    start_world_change(g, 0, 1);
  } else {
    m.hidden_side = false;
    // Brings back the frontiers that were set to 0 on the way in.
    s.progress = s.saved_progress;
    m.stack = {0, 1, 2};
    m.offset = 0;
    start_world_change(g, 2, 1);
    m.returning = true;
  }
}

void choose_stage(Game& g) {
  auto& m = g.map;
  auto& list = stages(g);
  m.fade_held = false;
  if (m.selected < 0 || static_cast<std::size_t>(m.selected) >= list.size()) return;
  const int world = g.session.大关;
  const std::string name = list[static_cast<std::size_t>(m.selected)].name;
  std::string dest;
  // Without the token, only positions 3 and 4 of heaven can be chosen; the others get the tip and
  // leave `dest` empty.
  if (world == 2 && !m.gate_heaven && m.selected != 3 && m.selected != 4) {
    show_tip(g, "欲登天界需持天令", 30);
  } else if (name == "混沌之门") {
    toggle_hidden_side(g);
    return;
  } else if (name == "竞技场") {
    if (g.session.玩家.size() < 2 || g.session.噩梦模式) {
      show_tip(g, "二人同,得入战", 30);
    } else {
      dest = name;
    }
    // Drawn whether or not the arena accepted the players: one time in ten it replaces both the
    // destination and any refusal.
    if (g.randint(1, 10) == 1) {
      dest = "Tovrane竞技";
      show_tip(g, "一个人的战场", 120);
    }
  } else {
    dest = name;
  }
  // A refusal that has just put up its own tip keeps it, as a new tip would replace it at once.
  if (dest.empty() && g.fb.tip.frames <= 0) show_tip(g, "行无路矣", 30);
  m.destination = dest;
  // The hop is played even with an empty destination; map_frame then returns to idle instead of
  // leaving.
  m.entering = kEnterStart;
}

void map_arrive(Game& g) {
  auto& m = g.map;
  auto& s = g.session;
  g.battle.打击感 = 0;
  g.fb.shake_amp = 1;
  g.battle.单位.clear();
  // Read before `frame` is reset: -1 on arrival asks for the sliding logo, and any other value for
  // the doors.
  m.doors = m.frame != -1;
  m.frame = 0;
  g.p().play_music(data::map_music_file(std::clamp(s.大关, 0, 2)));
  const std::int64_t cap = level_cap(g);
  // The gates follow the bags of the save being played.
  m.gate_underworld = heroes_carry(s.玩家, data::k幽冥令牌);
  m.gate_heaven = heroes_carry(s.玩家, data::k通天令);
  for (auto& h : s.玩家) {
    // Applied on each arrival, so a level above the cap does not outlast a visit to the map.
    h.level = std::min(h.level, cap);
    for (auto& it : h.bag) {
      if (it.item_name == data::k勋章) it.bonus_crit = 15;
    }
  }
  m.typewriter = 0;
  m.world_change = 0;
  m.entering = 0;
  m.destination.clear();
  // A stage end may leave a selection that no longer fits the list; the inner max keeps the
  // clamp's upper bound from going below 0 when the list is empty.
  m.selected = std::clamp(m.selected, 0, std::max(0, static_cast<int>(stages(g).size()) - 1));
}

bool map_frame(Game& g) {
  auto& m = g.map;
  auto& s = g.session;
  // 1. Every arrival writes the whole slot list.
  if (m.frame == 0) {
    auto& slots = g.saves.存档;
    if (s.current_slot >= 0 && static_cast<std::size_t>(s.current_slot) < slots.size()) {
      // Stores `saved_progress`, since `progress` may hold the zeros of the hidden side. A world
      // change does not save again: its counter reaches 0 and step 11 lifts it to 1 within the
      // same frame.
      slots[static_cast<std::size_t>(s.current_slot)] = SaveSlot{s.玩家, s.saved_progress};
      write_save(g);
    }
  }
  // 2. A speed run ends once heaven is cleared.
  if (s.速通模式 && s.progress.size() > 2 && s.progress[2] == data::kFrontierLimits[2]) {
    m.destination = "速通结束";
    return true;
  }
  // 3. Keys.
  if (m.world_change == 0 && m.entering == 0) {
    for (const Key k : g.input.presses) {
      if (k == Key::A || k == Key::D || k == Key::W || k == Key::S) {
        if (k == Key::W || k == Key::S) m.fade_held = false;
        // A stage in that direction comes first; W or S changes the world only when there is none,
        // and only once the doors have finished opening.
        const int n = nearest_stage(g, k);
        if (n >= 0) {
          m.selected = n;
          m.typewriter = 0;
        } else if ((k == Key::W || k == Key::S) && m.frame > kDoorFrames) {
          change_world(g, k == Key::W);
        } else if (k == Key::A || k == Key::D) {
          // With no stage that way, A and D just type the name afresh.
          m.typewriter = 0;
        }
      } else if (k == Key::G) {
        // G waits for the fade-in, and for the doors as well when the map was entered through
        // them.
        if (m.frame > 10 && !(m.doors && m.frame <= kDoorFrames)) choose_stage(g);
      } else if (k != Key::F11) {
        show_tip(g, "WASD移动 G选中", 30);
      }
      // Once an animation starts, the frame's remaining presses are ignored, so a second key
      // cannot start another on top of it.
      if (m.world_change != 0 || m.entering != 0) break;
    }
  }
  // 4. Leave for the stage once the picture has hopped.
  if (!m.destination.empty() && m.entering == kEnterLeave) {
    // The fade runs whole frames of its own over the last picture, before this frame draws
    // anything.
    渐黑(g);
    return true;
  }
  // Reached only without a destination: 11 passes the test above, becomes 12 below, and the next
  // frame returns to idle.
  if (m.entering > kEnterLeave) m.entering = 0;
  // 5. The stacked worlds.
  draw_backgrounds(g);
  // 6. The selected stage: its picture, hopping after G, and its typed name.
  auto& list = stages(g);
  const bool have_stage = m.selected >= 0 && static_cast<std::size_t>(m.selected) < list.size();
  if (m.world_change == 0 && have_stage) {
    auto& e = list[static_cast<std::size_t>(m.selected)];
    g.p().draw(stage_picture(g, e), 0, hop(m.entering));
    if (m.entering == 0) draw_label(g, e);
  }
  if (m.world_change == 0 && m.entering != 0) {
    m.entering += 1;
    // Steps from -1 straight to 1, as 0 would read as idle and unlock the keys before the pause.
    if (m.entering == 0) m.entering = 1;
  }
  // 7. The arrow points at the label while idle.
  if (m.world_change == 0 && m.entering == 0 && have_stage) {
    const auto& e = list[static_cast<std::size_t>(m.selected)];
    设箭头目标(g, e.y - 30, e.x - 90);
  } else {
    设箭头目标(g, -150, 612);
  }
  飞字移动(g);
  箭头移动(g);
  提示(g);
  // 8. The save notice.
  if (m.frame >= 10 && m.frame <= 80 && m.world_change == 0 && g.saves.last_write_ok) {
    g.p().draw(fixed_image(g, "保存成功"), kSavedX, kSavedY);
  }
  // 9. A world change: the frame counter runs back to 0, then the emblem turns.
  if (m.world_change != 0) {
    const bool up = m.world_change > 0;
    // Counting `frame` back makes steps 10 and 11 play in reverse: the doors close from 42 to 0
    // and the last frames darken. After the change it counts up again and opens them on the new
    // world.
    m.frame -= 1;
    m.world_change += up ? -1 : 1;
    if (m.world_change == 0) finish_world_change(g, up);
  }
  // 10. Fade-in, then doors or the sliding logo.
  if (m.frame <= 10 && !m.fade_held) draw_fade(g, static_cast<int>(m.frame));
  if (m.frame <= kDoorFrames) {
    const int k = static_cast<int>(std::max<std::int64_t>(m.frame, 0));
    if (m.doors) {
      draw_doors(g, k, false);
    } else {
      draw_logo_sliding(g, k);
    }
  }
  // 11. Counters.
  if (m.world_change == 0) m.frame += 1;
  // Tied to `frame`, so one character appears every 5 frames; any reset of `typewriter` starts the
  // name over.
  if (m.frame % 5 == 0) m.typewriter += 1;
  finish_frame(g);
  return false;
}

void map_loop(Game& g) {
  LoopScope scope(g, "map");
  for (;;) {
    map_arrive(g);
    while (!map_frame(g)) {
    }
    g.session.去 = g.map.destination;
    BattleOutcome out;
    {
      // The inner scope ends before stage_end runs, so the loop's name is "map" again by then, and
      // the stage art is released as well.
      LoopScope battle(g, "battle");
      StageArt art(g);
      out = run_stage(g, g.map.destination);
    }
    // True leaves the map loop for good; otherwise the next round arrives again, which resets the
    // counters and saves.
    if (stage_end(g, out)) return;
  }
}

nlohmann::json map_dump(const Game& g) {
  const auto& m = g.map;
  const auto& list = stages(g, g.session.大关);
  // A selection outside the list is dumped with an empty stage name, so a dump can be taken before
  // the maps are built.
  const bool have = m.selected >= 0 && static_cast<std::size_t>(m.selected) < list.size();
  return {{"selected", m.selected},
          {"stage", have ? list[static_cast<std::size_t>(m.selected)].name : std::string()},
          {"frontiers", g.session.progress},
          {"gates", {{"underworld", m.gate_underworld}, {"heaven", m.gate_heaven}}},
          {"hidden_side", m.hidden_side},
          {"frame", m.frame},
          {"world_change", m.world_change},
          {"entering", m.entering},
          {"destination", m.destination},
          {"doors", m.doors}};
}

// Both progress lists are written because they differ on the hidden side, where the working one
// has its earth and heaven frontiers at 0.
void add_outer_loop_dump(const Game& g, nlohmann::json& j) {
  nlohmann::json slots = nlohmann::json::array();
  for (const auto& slot : g.saves.存档) slots.push_back(slot_pair_json(slot));
  j["slots"] = slots;
  j["progress"] = g.session.progress;
  j["saved_progress"] = g.session.saved_progress;
  j["world"] = g.session.大关;
  j["map"] = map_dump(g);
}

}  // namespace vk
