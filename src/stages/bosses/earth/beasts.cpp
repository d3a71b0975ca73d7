// The lion king of the seven-star cave and the roc of the garuda's den.  The lion king breathes
// poison bubbles that creep along the ground both ways and heaves up a row of boulders; the roc
// takes to the air and lands in turn, charges as a firebird and rains fire from the sky, and
// when it falls it becomes an egg that hatches it again unless the egg is broken in time.
#include "app/game.h"
#include "battle/arith.h"
#include "battle/units.h"
#include "effects/monster_drawing.h"
#include "effects/monster_side/families.h"
#include "stages/bosses/earth/earth.h"
#include "stages/bosses/moves.h"
#include "stages/monsters/moves.h"
#include "stages/monsters/rows.h"

namespace vk {

namespace {

// --- The lion king ------------------------------------------------------------------------------

constexpr std::int64_t kFogPeriod = 600;
constexpr std::int64_t kFogWindUp = 40;
constexpr std::int64_t kBoulderPeriod = 600;
constexpr std::int64_t kBoulderWindUp = 50;

MoveEnd 狮驼王(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  if (move_ready(u, "毒雾", kFogPeriod)) {
    add_statuses(u, {{"准备毒雾", kFogWindUp}, {"顿", kFogWindUp}});
  }
  if (strikes_now(u, "准备毒雾")) {
    add_effect(g, u.height, u.x + 30, "毒泡", 0, -1, 560, 6, {2.0, 1.0});
    add_effect(g, u.height, u.x - 30, "毒泡", 1, -1, 560, 6, {2.0, 1.0});
  }
  Unit& m = unit_ref(g, l);
  if (move_ready(m, "巨石移山", kBoulderPeriod)) {
    add_statuses(m, {{"准备巨石", kBoulderWindUp}, {"顿", kBoulderWindUp}});
  }
  if (strikes_now(m, "准备巨石")) {
    quake(g, 5);
    for (int i = 0; i < 15; ++i) {
      const Unit& k = unit_ref(g, l);
      const auto dh = static_cast<double>(g.randint(-30, 30) - 150);
      const int dir = static_cast<int>(g.randint(0, 1));
      add_effect(g, k.height + dh, k.x - 630 + 90.0 * i, "巨石", dir, l, 60, 0.001, {20.0});
    }
  }
  return MoveEnd::Go;
}

void 狮驼王_pre(Game& g, std::int64_t l, MonsterLook& look) {
  if (has_status(unit_ref(g, l), "准备毒雾")) overlay(g, look, "特毒阵", -100, 60);
}
void 狮驼王_post(Game& g, std::int64_t l, MonsterLook& look) {
  if (has_status(unit_ref(g, l), "准备巨石")) overlay(g, look, "巨石准备");
}

// A poison bubble poisons the hero it touches (a twentieth of its life every tick), then hurts.
void poisons(Game& g, std::int64_t hero, std::size_t) {
  Unit& h = unit_ref(g, hero);
  add_status(h, "中毒", 480, {fdiv(h.hp, 20)});
}

// A boulder heaves up out of the ground: `vy` drops by 1 while above 0.
void heaves_up(Game&, Effect& e) {
  const double vy = extra_at(e, 0);
  if (vy <= kTiny) return;
  set_extra(e, 0, vy - 1);
  e.height += vy - 1;
}

// --- The roc and its egg ------------------------------------------------------------------------

constexpr std::int64_t kFlightPeriod = 600;
constexpr std::int64_t kChargePeriod = 420;
constexpr std::int64_t kChargeFrames = 80;
constexpr std::int64_t kSkyFirePeriod = 90;
constexpr std::int64_t kHatchedLife = 30000;

// Fire from the sky: three arcs of different lengths.
void sky_fire(Game& g, std::int64_t l) {
  Unit& u = unit_ref(g, l);
  if (has_status(u, "天火") || has_status(u, "火鸟冲")) return;
  for (const double speed : {12.0, 9.0, 6.0}) {
    add_effect(g, u.height, u.x, "天火", u.facing, -1, 190, speed, {70.0, 7.0});
  }
  add_status(unit_ref(g, l), "天火", kSkyFirePeriod);
}

MoveEnd 鹏魔王(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  if (move_ready(u, "起飞", kFlightPeriod)) {
    if (has_status(u, "飞")) {
      remove_statuses(u, "飞");
    } else {
      add_status(u, "飞", 0);
    }
  }
  if (move_ready(u, "火鸟", kChargePeriod)) {
    add_statuses(u, {{"火鸟冲", kChargeFrames},
                     {"不转向", kChargeFrames},
                     {"滞空", kChargeFrames},
                     {"无敌", kChargeFrames}});
    u.vx = u.facing == 1 ? 7 : -7;
  }
  sky_fire(g, l);
  return MoveEnd::Go;
}

// The egg rains fire too while it waits to hatch.
MoveEnd 凤凰蛋(Game& g, std::int64_t& l) {
  sky_fire(g, l);
  return MoveEnd::Go;
}

// The egg hatches on time, even under a stun: the roc again, with fresh life.
MoveEnd egg_hatches(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  if (!strikes_now(u, "破壳重生")) return MoveEnd::Go;
  u.name = "鹏魔王";
  u.hp = kHatchedLife;
  remove_statuses(u, "固定");
  u.walk_speed = 3;
  add_boss_entry(g, l);
  return MoveEnd::Go;
}

void 鹏魔王_pre(Game& g, std::int64_t l, MonsterLook& look) {
  const Unit& u = unit_ref(g, l);
  if (has_status(u, "火鸟冲")) {
    look.drawn = "火鸟";
  } else if (has_status(u, "飞")) {
    overlay(g, look, "火翅");
  }
}

// The sky fire arcs up in place for its first frames, then falls as it travels.  Extras: [arc
// frames, arc `vy`].
void fire_arcs(Game&, Effect& e) {
  if (const double arc = extra_at(e, 0); arc > 0) {
    e.x -= e.dir == 1 ? e.speed : -e.speed;
    set_extra(e, 0, arc - 1);
    const double vy = extra_at(e, 1);
    e.height += vy;
    set_extra(e, 1, vy - 0.1);
    return;
  }
  e.height -= 15 - e.speed;
}
bool arc_done(const Effect& e) {
  return extra_at(e, 0) <= 0;
}

constexpr ChainRow k毒泡{.decay = 0.3,
                         .reset = 6,
                         .period = 14,
                         .box = box(60, 60),
                         .blow = {.damage = 30, .before = poisons}};
constexpr HazardRow k巨石{
    .period = 7, .box = {90, 90, 60}, .blow = {.damage = 100}, .motion = heaves_up};
constexpr FallingRow k天火{.motion = fire_arcs,
                           .box = box(30, 30),
                           .blow = {.damage = 120, .aimed = true},
                           .armed = arc_done};

}  // namespace

void add_beast_rows(MonsterRows& r) {
  r.move.insert_or_assign("狮驼王", 狮驼王);
  r.pre_draw.insert_or_assign("狮驼王", 狮驼王_pre);
  r.post_draw.insert_or_assign("狮驼王", 狮驼王_post);
  r.move.insert_or_assign("鹏魔王", 鹏魔王);
  r.pre_draw.insert_or_assign("鹏魔王", 鹏魔王_pre);
  r.move.insert_or_assign("凤凰蛋", 凤凰蛋);
  r.timer.insert_or_assign("凤凰蛋", egg_hatches);
}

void add_beast_effects(EffectSteps& s) {
  s.step.insert_or_assign("毒泡", chain<k毒泡>);
  s.step.insert_or_assign("巨石", hazard<k巨石>);
  s.step.insert_or_assign("天火", falling<k天火>);
}

}  // namespace vk
