// The battle state: the unit list and the small battle lists the frame loop walks.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "data/stage_table.h"
#include "platform/platform.h"
#include "progression/records.h"
#include "progression/screen_state.h"
#include "shell/assets.h"

namespace vk {

// One extra value of a status or an effect entry: a whole number, a fraction or a text (a
// damage per tick, a factor, a direction, an offset, a treasure's name...).
using Extra = std::variant<std::int64_t, double, std::string>;

double extra_number(const Extra& e);          // 0 for a text
std::string_view extra_text(const Extra& e);  // "" for a number

// A status entry: [name, frames left, extra values...].
struct Status {
  std::string name;
  std::int64_t frames = 0;
  std::vector<Extra> extras;
  std::uint64_t mark = 0;  // bookkeeping of the countdown; never part of the game's rules

  double num(std::size_t i) const { return i < extras.size() ? extra_number(extras[i]) : 0; }
  std::int64_t whole(std::size_t i) const { return static_cast<std::int64_t>(num(i)); }
  std::string_view text(std::size_t i) const {
    return i < extras.size() ? extra_text(extras[i]) : std::string_view{};
  }
};
using StatusList = std::vector<Status>;

// A unit of `单位`: a hero (side 1 or 2), a monster (side 0) or an arena proxy (side -1, -2).
// Where the record has two meanings by kind, both fields exist with their own names.
struct Unit {
  double height = 0;  // upward positive
  double x = 0;
  int side = 0;
  std::int64_t hp = 0;
  std::int64_t mp = 0;      // hero
  std::int64_t attack = 0;  // hero
  std::string name;         // monster kind; for a hero its hero name
  StatusList statuses;
  std::int64_t defense = 0;     // hero: subtracted from blows taken; monster: its defence
  std::int64_t spawn_mark = 0;  // monster: 7, boss: 1
  int facing = 1;               // 1 right, 0 left
  double vx = 0, vy = 0;
  std::int64_t crit = 0;  // hero: critical chance in percent
  std::int64_t size = 1;  // monster: drawing scale class
  std::int64_t max_hp = 0;
  std::int64_t max_mp = 0;      // hero
  double walk_speed = 0;        // monster
  std::int64_t hit_damage = 0;  // monster: contact damage
  std::int64_t hp_regen = 0;    // hero
  std::int64_t mp_regen = 0;    // hero
  std::vector<Extra> more;      // fields a monster kind appends to its record

  bool hero() const { return side > 0; }
};

// An entry of `ufo`: a projectile, effect, pet or stage device.
struct Effect {
  double height = 0, x = 0;
  std::string kind;
  int dir = 1;              // 1 right, 0 left (drawn mirrored)
  std::int64_t owner = -1;  // unit index of the maker; -1 nobody; -100 a treasure's picture
  std::int64_t life = 0;    // frames left; 9999 never ages
  double speed = 0;
  std::vector<Extra> extras;
  StatusList statuses;  // pets carry statuses of their own
};

// An entry of `dlw`: loot lying on the stage.  Food is an item with only its name; a pet is an
// item of the pet type with its level and given name.
struct Loot {
  double height = 0, x = 0;
  Item item;
  bool food = false;  // "胡萝卜", "桃子" or "蓝瓶"
  std::int64_t pickup_delay = 30;
  bool full_bag_told = false;  // "背包已满" was shown for it
};

// `jyq`: a soul orb flying to a player's hero, wherever that hero stands in the unit list.
struct Orb {
  double height = 0, x = 0;
  std::int64_t souls = 0;
  int player = 0;  // the player whose hero made the kill
  std::int64_t delay = 0;
  int kind = 1;  // 1..12 picks the picture
};

// `st`: a tumbling corpse.
struct Corpse {
  double height = 0, x = 0;
  std::string name;
  int facing = 0;
  int turn = 0;  // quarter turns 0..3
  std::int64_t turn_timer = 25;
  double vy = 0, vx = 0;
  std::int64_t size = 1;
};

// `捡`: an icon flying from a picked-up item to the bag button (screen pixels).
struct PickupIcon {
  double y = 0, x = 0;
  std::string name;
  double vy = 0, vx = 0;
};

// `数值` entries: a floating number in world coordinates.
struct NumberEntry {
  double height = 0, x = 0;
  std::string text;
  std::int64_t shown = 0;
  std::string colour;  // "红", "紫", "绿" or "蓝"
  std::int64_t life = 40;
  double vy = 0;
};

// `pt`: a platform.  A unit between x and x + width at or above its height lands on it.
struct PlatformEntry {
  double height = 0, x = 0;
  std::string image;
  double width = 0;
  int dir = 1;       // 1 drawn as stored, 0 flipped
  double extra = 0;  // a speed ("御剑") or a pending shift ("玲珑台", "彩虹台")
};

// `波`: [current screen, sub-waves left per screen].
struct WaveState {
  std::int64_t current_screen = 0;
  std::vector<std::int64_t> waves_left;
  std::int64_t screens() const { return static_cast<std::int64_t>(waves_left.size()); }
};

// `zsj`: the view.
struct Camera {
  double offset = 0;  // vertical offset
  double x = 0;       // left edge
};

// `dyzsj`: the camera's smoothing state.
struct CameraSmooth {
  double x = 0;
  double vx = 0;
};

// `boss`: a boss shown with a bar.
struct BossEntry {
  std::string name;
  std::int64_t index = 0;
};

// `总结`.
struct FrameSummary {
  bool hero_seen = false;
  bool field_clear = true;
};

// `隐藏`: where W leads into a secret area.
struct HiddenDoor {
  double height_low = 0, height_high = 0;
  double x_low = 0, x_high = 0;
  std::string destination;
};

// `treasure_state` of `玩`.
struct TreasureState {
  double height = 0, x = 0, vy = 0, vx = 0;
  std::int64_t recharge = 0;
};

// `玩`: one per player.
struct PlayerState {
  std::int64_t attack_timer = 0;
  std::int64_t musou_gauge = 0;
  int musou_active = 0;
  std::int64_t jump_count = 0;
  TreasureState treasure;
  std::int64_t flip_frame = 0;
};

// `飞技能`: one hop counter per skill key and one for the 无双 icon.
inline constexpr int kIconHops = 11;
inline constexpr int kMusouHop = 10;
using IconHops = std::array<std::int64_t, kIconHops>;

// How a battle ends (the exits of the frame loop).
enum class BattleEnd { None, Exit, Lost, ToMap, ToTitle };

struct Battle {
  std::vector<Unit> 单位;
  std::vector<PlayerState> 玩;
  std::vector<IconHops> 飞技能;
  std::vector<Effect> ufo;
  std::vector<Loot> dlw;
  std::vector<Orb> jyq;
  std::vector<Corpse> st;
  std::vector<PickupIcon> 捡;
  std::vector<NumberEntry> 数值;
  std::vector<PlatformEntry> pt;
  WaveState 波;
  Camera zsj;
  CameraSmooth dyzsj;
  std::vector<BossEntry> boss;
  FrameSummary 总结;
  std::vector<HiddenDoor> 隐藏;
  std::vector<Unit> 噩梦人;  // nightmare mode: both hero units
  int 噩梦人号 = 0;

  std::int64_t 打击感 = 0;  // `hit_shake` magnitude
  std::int64_t 地震 = 0;    // `quake` frames left (kept across stages)
  std::int64_t 震 = 0;      // this frame's quake offset

  std::int64_t shijian = 0;  // battle frame counter
  bool sjshi = false;        // key presses enabled
  bool 刷完 = false;         // a wave was spawned and not yet counted off
  std::int64_t 死亡 = 0;     // frames without a hero
  int 贰 = 0;                // 1 while unit 1 is player 2's hero
  std::int64_t dbb = 200;    // floor line
  std::int64_t ka = 1;       // draw divisor
  int 返回 = 0;              // exit request: 1 to the map, 2 to the title
  BattleEnd ending = BattleEnd::None;

  // The stage as set up.
  data::StageFlags flags;
  std::vector<Image> ditu;  // stage images, one per screen, the last repeated
  Image backdrop;
  bool backdrop_blank = true;
  bool backdrop_static = false;
  double top = data::kTop;
  bool spawn_waves = true;  // false: the camera never calls the spawner
  bool peach_cap = false;   // a "万寿之桃" was carried when the stage began

  bool running = false;     // a battle loop is running
  bool exit_shown = false;  // the exit sign stands this frame
  bool at_exit = false;     // unit 0 stands at the sign

  NameMap<bool> 说啊;  // one-shot speech flags

  NameMap<Image> portraits;       // the HUD's 300-pixel hero portraits, by sprite name
  std::uint64_t status_mark = 0;  // countdown bookkeeping

  ScreenState screens;  // the bag, skill or settings screen open over the battle
  // The stage's scenery by name (what `ditu` and the backdrop were loaded from), for the dump.
  std::vector<std::string> ditu_names;
  std::string backdrop_name;   // file stem; "" for none
  std::int64_t wave_code = 0;  // `bo`: the wave code of the last spawn
  // Visits of the boat stage "八仙过海" since the save was opened: 1..8, choosing its boss.
  std::int64_t 八仙_visits = 0;
};

}  // namespace vk
