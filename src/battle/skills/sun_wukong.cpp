// The ten skills of "孙悟空": fire and the staff.  Each cast appends statuses; the statuses carry
// the skill on through their per-frame and expiry actions and pose the hero's picture.
#include <cmath>

#include "app/game.h"
#include "battle/arith.h"
#include "battle/hero.h"
#include "battle/skills/casting.h"
#include "battle/skills/heroes.h"
#include "battle/skills/notation.h"
#include "battle/statuses.h"
#include "battle/units.h"
#include "effects/effects.h"

namespace vk {

namespace {

// --- 0 "升龙斩": a rising slash that launches what it strikes --------------------------

Outcome 升龙斩(Game& g, std::int64_t l, const data::SkillMana&) {
  play(g, "升龙斩");
  add_status(hero(g, l), "顿", 15);
  add_status(hero(g, l), "升龙斩", 15);
  // The blow lands once, at the press, for one and a half attacks: 150 at attack 100. The 15-frame
  // status added above carries the pose.
  sweep(g, l, reach_box(g, l, 10, -90, 90), mul_div(A(g, l), 3, 2),
        {.thrown = 7, .lift = 15, .stun = 60});
  return cast_paying();
}

void 升龙斩_pose(Game&, std::int64_t, const Status&, HeroLook& look) {
  // Added to the look, not assigned, so an angle or raise already set there is kept.
  look.weapon_angle += 45;
  look.weapon_raise += 30;
  look.weapon_fixed = true;
}

// --- 1 "火焰突击": a burning dash --------------------------------------------------------

Outcome 火焰突击(Game& g, std::int64_t l, const data::SkillMana&) {
  play(g, "火焰突击");
  Unit& u = hero(g, l);
  for (const char* name : {"不转向", "火焰突击", "施法", "霸体"}) add_status(u, name, 35);
  forward(u, 14);
  return cast_paying();
}

void 火焰突击_each_frame(Game& g, std::int64_t l, std::size_t) {
  if (!every_frame(g, 5)) return;
  // Survivors get 14 along the hero's facing, the speed the dash itself starts with, so they are
  // driven ahead of him instead of being left behind.
  sweep(g, l, reach_box(g, l, 60, -90, 90), fdiv(A(g, l), 4), {.thrown = 14});
}

void 火焰突击_overlay(Game& g, std::int64_t l, const Status&, double xx, double yy) {
  draw_on_hero(g, l, "特火焰突击", xx, yy, -20, 20);
}

// --- 2 "烈焰闪": an invulnerable flash forward -----------------------------------------

Outcome 烈焰闪(Game& g, std::int64_t l, const data::SkillMana&) {
  play(g, "烈焰闪");
  Unit& u = hero(g, l);
  for (const char* name : {"无敌", "烈焰闪", "滞空", "不转向"}) add_status(u, name, 20);
  // Drops any rise or fall the hero had, so that the flash starts level.
  u.vy = 0;
  forward(u, 15);
  return cast_paying();
}

void 烈焰闪_each_frame(Game& g, std::int64_t l, std::size_t) {
  if (!every_frame(g, 5)) return;
  sweep(g, l, around(g, l, -30, 30, -60, 60), fdiv(A(g, l), 10));
}

// Shared by the statuses whose overlay draws a whole picture in the hero's place. Registering it
// without such an overlay would leave nothing of him to see.
void hidden_pose(Game&, std::int64_t, const Status&, HeroLook& look) {
  look.hidden = true;
}

void 烈焰闪_overlay(Game& g, std::int64_t l, const Status&, double xx, double yy) {
  draw_on_hero(g, l, "特烈焰闪", xx, yy);
}

// --- 3 "烈焰风暴": a spinning storm, and the shadows spin with it -----------------------

Outcome 烈焰风暴(Game& g, std::int64_t l, const data::SkillMana&) {
  play(g, "烈焰风暴");
  Unit& u = hero(g, l);
  for (const char* name : {"顿", "烈焰风暴", "施法"}) add_status(u, name, 30);
  // Reaches every "猴影儿" effect whoever owns it, and replaces its remaining life: a shadow with 80
  // frames left drops to 29.
  set_mode_of_all(g, "猴影儿", "烈焰风暴", 29);
  return cast_paying();
}

void 烈焰风暴_each_frame(Game& g, std::int64_t l, std::size_t) {
  if (!every_frame(g, 6)) return;
  // Turning does not mirror the box below: it reaches 170 to the left and 200 to the right
  // whichever way the hero faces.
  turn_around(hero(g, l));
  // A hero spinning in the air sinks slowly: every survivor halves its fall.
  sweep(
      g, l, around(g, l, -170, 200, -90, 90), A(g, l), {.pushed = 5}, [](std::int64_t) {},
      [&](std::int64_t) {
        Unit& u = hero(g, l);
        // Runs once per survivor, so the halvings multiply: falling at -8, three survivors leave
        // -1. A rising hero is not slowed.
        if (u.vy < 0) u.vy /= 2;
      });
}

void 烈焰风暴_overlay(Game& g, std::int64_t l, const Status&, double xx, double yy) {
  draw_on_hero(g, l, "特烈焰风暴", xx, yy, -60, 0);
}

// --- 4 "火魔斩": hop, hover slashing, dive, landing blow --------------------------------

Outcome 火魔斩(Game& g, std::int64_t l, const data::SkillMana&) {
  // The skill is a chain of statuses: the expiry of "火魔斩一段" adds "火魔斩二段", whose expiry adds
  // "火魔斩三段", whose expiry strikes the last blow. Removing a link early without running its expiry
  // action breaks the chain there.
  Unit& u = hero(g, l);
  forward(u, 8);
  play(g, "火魔斩一段");
  u.vy = 11;
  // Two frames longer than the hop, so it still holds when the next phase adds its own.
  add_status(u, "顿", 22);
  add_status(u, "无敌", data::skill_duration(data::k火魔斩无敌));
  add_status(u, "火魔斩一段", 20);
  return cast_paying();
}

// The hop ends: the hero hangs in the air, slashing.
void 火魔斩一段_expires(Game& g, std::int64_t l, std::size_t) {
  Unit& u = hero(g, l);
  add_status(u, "滞空", 90);
  // The extra is the period of the alternating pictures in the overlay. The beat of the blows is
  // the separate 10 in the per-frame action, so change both together to keep them in step.
  add_status(u, "火魔斩二段", 90, {std::int64_t{10}});
  add_status(u, "顿", 90);
  add_status(u, "无敌", 90);
}

void 火魔斩二段_each_frame(Game& g, std::int64_t l, std::size_t) {
  if (!every_frame(g, 10)) return;
  // The lift sets vy to 3 at each beat, replacing a survivor's fall, which helps keep it up within
  // the box.
  sweep(g, l, around_from(g, l, -210, 240, -240, 180), A(g, l), {.lift = 3});
}

// The hover ends: the dive.
void 火魔斩二段_expires(Game& g, std::int64_t l, std::size_t) {
  Unit& u = hero(g, l);
  // Floor rounds toward the left: 8 becomes 2, but -8 becomes -3.
  u.vx = std::floor(u.vx / 3);
  // The per-frame action of the dive takes a vy within 2 of zero as landed, so the dive has to
  // start faster than that.
  u.vy = -15;
  add_status(u, "火魔斩三段", 60, {std::int64_t{1}});
  add_status(u, "无敌", 60);
  add_status(u, "顿", 60);
}

// Diving (extra 1) until the hero stands again; then ten frames to the blow (extra 0).
void 火魔斩三段_each_frame(Game& g, std::int64_t l, std::size_t entry) {
  Unit& u = hero(g, l);
  Status& s = u.statuses[entry];
  // Landing is judged by vertical speed alone. The test of the extra makes the switch happen once;
  // without it the ten frames would restart on every frame the hero stands, and the blow would
  // never come.
  if (s.whole(0) != 1 || std::fabs(u.vy) > 2) return;
  s.frames = 10;
  s.extras.assign({Extra{std::int64_t{0}}});
  play(g, "火魔斩三段");
}

// The landing blow; a dive that never landed ends without one.
void 火魔斩三段_expires(Game& g, std::int64_t l, std::size_t entry) {
  Unit& u = hero(g, l);
  // Read before the removals below, which can shift the list that `entry` indexes. The extra is
  // still 1 here if the 60 frames ran out in the air.
  if (u.statuses[entry].whole(0) != 0) return;
  remove_statuses(u, "无敌");
  remove_statuses(u, "顿");
  // Must follow the removal of "顿", which would take this short one away too. Just a dive begun by
  // "辟地斩" pays these five frames.
  if (remove_statuses(u, "辟地斩") > 0) add_status(u, "顿", 5);
  quake(g, 10);
  sweep(g, l, around(g, l, -150, 180, -120, 120), 3 * A(g, l), {.pushed = 12});
}

void 火魔斩一段_overlay(Game& g, std::int64_t l, const Status&, double xx, double yy) {
  draw_on_hero(g, l, "火魔斩1", xx, yy);
}

// The slashes alternate, one picture for each period the extra value gives.
void 火魔斩二段_overlay(Game& g, std::int64_t l, const Status& s, double xx, double yy) {
  const std::int64_t period = std::max<std::int64_t>(1, s.whole(0));
  // With period 10, 89 frames left gives 8, an even number and the first picture; 79 gives 7 and
  // the second. The period is raised to at least 1 so that it can never divide by zero.
  const bool first = fdiv(s.frames, period) % 2 == 0;
  draw_on_hero(g, l, first ? "火魔斩2" : "火魔斩3", xx, yy, -300, -120);
}

void 火魔斩三段_overlay(Game& g, std::int64_t l, const Status&, double xx, double yy) {
  draw_on_hero(g, l, "特火魔斩三段", xx, yy, -30, -60);
}

// --- 5 "辟地斩": straight into the dive of "火魔斩", enraged ------------------------------

Outcome 辟地斩(Game& g, std::int64_t l, const data::SkillMana&) {
  Unit& u = hero(g, l);
  // One frame of the hover is enough: its expiry action starts the dive, so the fall, landing and
  // blow are those of "火魔斩". The hop is skipped, and with it the forward push and the early "无敌".
  add_status(u, "火魔斩二段", 1);
  add_status(u, "狂暴", 21);
  add_status(u, "顿", 2);
  // A marker for the landing blow to find. It has to outlast the whole dive: 1 frame before it, up
  // to 60 falling and 10 to the blow, about 71 at most.
  add_status(u, "辟地斩", 99);
  set_mode_of_all(g, "猴影儿", "辟地斩", 21);
  return cast_paying();
}

// --- 6 "嗜血火眼" and 8 "灼心": two moods that last ----------------------------------------

Outcome 嗜血火眼(Game& g, std::int64_t l, const data::SkillMana&) {
  play(g, "嗜血火眼");
  Unit& u = hero(g, l);
  add_status(u, "嗜血火眼", data::skill_duration(data::k嗜血火眼时长));
  add_status(u, "顿", 10);
  add_status(u, "悟空", 20);
  return cast_paying();
}

void 嗜血火眼_overlay(Game& g, std::int64_t l, const Status&, double xx, double yy) {
  draw_on_hero(g, l, "火眼", xx, yy);
}

Outcome 灼心(Game& g, std::int64_t l, const data::SkillMana&) {
  play(g, "嗜血火眼");
  Unit& u = hero(g, l);
  add_status(u, "灼心", data::skill_duration(data::k灼心时长));
  add_status(u, "顿", 10);
  add_status(u, "悟空", 20);
  return cast_paying();
}

void 灼心_overlay(Game& g, std::int64_t l, const Status&, double xx, double yy) {
  // Not drawn while "火魔斩二段" is held, though it stays during the other two phases.
  if (Unit* u = unit_at(g, l); u && !has_status(*u, "火魔斩二段")) {
    draw_on_hero(g, l, "怒火", xx, yy);
  }
}

// --- 7 "七十二斩": a flurry that leaves shadows behind -----------------------------------

Outcome 七十二斩(Game& g, std::int64_t l, const data::SkillMana&) {
  Unit& u = hero(g, l);
  forward(u, 10);
  for (const char* name : {"七十二斩", "不转向", "滞空", "无敌"}) add_status(u, name, 35);
  return cast_paying();
}

void 七十二斩_each_frame(Game& g, std::int64_t l, std::size_t) {
  if (!every_frame(g, 5)) return;
  // The hero's slowdown and the shadow come in the action before the blow, so units that the blow
  // kills count as well, and unit `i` is still there to be read.
  sweep(
      g, l, around(g, l, -120, 120, -60, 60), fdiv(A(g, l), 10), {.vy_change = -1},
      [&](std::int64_t i) {
        // Each unit struck halves the dash: from 10, two hits leave 2.5, so a crowd nearly stops
        // him.
        hero(g, l).vx /= 2;
        if (g.randint(1, 5) == 1) {
          const Unit& t = g.battle.单位[static_cast<std::size_t>(i)];
          const double height = t.height, x = t.x;
          const int dir = static_cast<int>(g.randint(0, 1));
          // One strike in five leaves a shadow, where the unit stood. Its single extra is the mode
          // that "烈焰风暴" and "辟地斩" overwrite through set_mode_of_all.
          add_effect(g, height, x, "猴影儿", dir, l, 90, 0, {Extra{std::string()}});
        }
      },
      [](std::int64_t) {});
}

void 七十二斩_overlay(Game& g, std::int64_t l, const Status&, double xx, double yy) {
  draw_on_hero(g, l, "猴影儿", xx, yy);
}

// --- 9 "火猿出击": the fire ape's five punches -------------------------------------------

Outcome 火猿出击(Game& g, std::int64_t l, const data::SkillMana&) {
  Unit& u = hero(g, l);
  add_status(u, "顿", 182);
  add_status(u, "滞空", 180);
  // The punches are keyed to this count, the first at 179. Changing the 180 means moving kPunches
  // and the limits in ape_pose with it.
  add_status(u, "火猿", 180);
  add_status(u, "无敌", data::skill_duration(data::k火猿无敌));
  return cast_paying();
}

// The frames left at which a punch falls, and its factor.
struct Punch {
  std::int64_t at;
  std::int64_t factor;
};
// The factor sets both damage, at three quarters of an attack per point, and throwing speed. At
// attack 100 a 4 deals 300 and throws at 4; the 12 deals 900 and throws at 12.
constexpr Punch kPunches[] = {{179, 4}, {160, 4}, {135, 4}, {90, 4}, {45, 12}};

void 火猿_each_frame(Game& g, std::int64_t l, std::size_t entry) {
  Unit& u = hero(g, l);
  const std::int64_t t = u.statuses[entry].frames;
  // Set again on every frame, so the hero walks on at a steady 2 for the whole skill.
  forward(u, 2);
  for (const Punch& p : kPunches) {
    // An exact match, and the `at` values differ, so a frame has at most one punch. `u` is read
    // for the last time in the arguments of that sweep, before units can be removed.
    if (p.at != t) continue;
    quake(g, 5);
    SkillBox box = around_from(g, l, -180, 180, -60, 300);
    // The side he faces gets 120 more: facing right the box runs from 180 behind to 300 ahead.
    if (u.facing == 1) {
      box.right += 120;
    } else {
      box.left -= 120;
    }
    const auto f = static_cast<double>(p.factor);
    sweep(g, l, box, mul_div(u.attack, p.factor * 3, 4), {.thrown = f, .lift = 6});
  }
}

void 火猿_pose(Game&, std::int64_t, const Status&, HeroLook& look) {
  look.weapon = nullptr;
}

// The ape's pose by the frames left: 1, then 3, 2, 3 and 1 again for the last punch.
std::string_view ape_pose(std::int64_t t) {
  // Pose 3 begins at 160, the count of the second punch; the later changes come one count after
  // the punches at 135, 90 and 45.
  if (t >= 161) return "火猿1";
  if (t >= 135) return "火猿3";
  if (t >= 90) return "火猿2";
  if (t >= 45) return "火猿3";
  return "火猿1";
}

void 火猿_overlay(Game& g, std::int64_t l, const Status& s, double xx, double yy) {
  draw_on_hero(g, l, "拳盾", xx, yy);
  const std::string_view pose = ape_pose(s.frames);
  const Image* ape = find_sprite(g, pose);
  const double width = ape ? ape->w : 360;
  // Centres the ape on the 120-pixel square: at width 360 the offset is -120, covering -120 to
  // 240, the same span when mirrored.
  draw_on_hero(g, l, pose, xx, yy, (120 - width) / 2, -300);
  // Starts on the count after the last punch, which falls at 45.
  if (s.frames <= 44) draw_on_hero(g, l, "最后一拳", xx, yy, 60, -60);
}

}  // namespace

void add_sun_wukong_skills(SkillBook& book) {
  // The index is the skill's place in the hero's row, not the key pressed. Fields left out stay
  // null or false, so these skills have no second press and no free action.
  auto& row = book.rows[0];
  row[0] = {.cast = 升龙斩, .needs_ready_swing = true};
  row[1] = {.cast = 火焰突击};
  row[2] = {.cast = 烈焰闪};
  row[3] = {.cast = 烈焰风暴};
  row[4] = {.cast = 火魔斩};
  row[5] = {.cast = 辟地斩};
  row[6] = {.cast = 嗜血火眼};
  row[7] = {.cast = 七十二斩};
  row[8] = {.cast = 灼心};
  row[9] = {.cast = 火猿出击};
}

// Hooks are found by status name alone. A name must match the string given to add_status exactly,
// as a misspelt one compiles and simply never acts, and a later registration under the same name
// replaces the earlier one.
void add_sun_wukong_status_hooks(StatusHooks& h) {
  h.per_frame.insert_or_assign("火焰突击", 火焰突击_each_frame);
  h.per_frame.insert_or_assign("烈焰闪", 烈焰闪_each_frame);
  h.per_frame.insert_or_assign("烈焰风暴", 烈焰风暴_each_frame);
  h.expiry.insert_or_assign("火魔斩一段", 火魔斩一段_expires);
  h.per_frame.insert_or_assign("火魔斩二段", 火魔斩二段_each_frame);
  h.expiry.insert_or_assign("火魔斩二段", 火魔斩二段_expires);
  h.per_frame.insert_or_assign("火魔斩三段", 火魔斩三段_each_frame);
  h.expiry.insert_or_assign("火魔斩三段", 火魔斩三段_expires);
  h.per_frame.insert_or_assign("七十二斩", 七十二斩_each_frame);
  h.per_frame.insert_or_assign("火猿", 火猿_each_frame);
}

void add_sun_wukong_draw_hooks(HeroDrawHooks& h) {
  h.pose.insert_or_assign("升龙斩", 升龙斩_pose);
  h.overlay.insert_or_assign("火焰突击", 火焰突击_overlay);
  h.pose.insert_or_assign("烈焰闪", hidden_pose);
  h.overlay.insert_or_assign("烈焰闪", 烈焰闪_overlay);
  h.overlay.insert_or_assign("烈焰风暴", 烈焰风暴_overlay);
  for (const char* phase : {"火魔斩一段", "火魔斩二段", "火魔斩三段"}) {
    h.pose.insert_or_assign(phase, hidden_pose);
  }
  h.overlay.insert_or_assign("火魔斩一段", 火魔斩一段_overlay);
  h.overlay.insert_or_assign("火魔斩二段", 火魔斩二段_overlay);
  h.overlay.insert_or_assign("火魔斩三段", 火魔斩三段_overlay);
  // The two moods get an overlay without a pose, so their pictures go over a hero who stays
  // visible.
  h.overlay.insert_or_assign("嗜血火眼", 嗜血火眼_overlay);
  h.pose.insert_or_assign("七十二斩", hidden_pose);
  h.overlay.insert_or_assign("七十二斩", 七十二斩_overlay);
  h.overlay.insert_or_assign("灼心", 灼心_overlay);
  h.pose.insert_or_assign("火猿", 火猿_pose);
  h.overlay.insert_or_assign("火猿", 火猿_overlay);
}

}  // namespace vk
