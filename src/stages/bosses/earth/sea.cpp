// The bosses of the sea: the flood dragon of the eastern sea rains tridents and roars; the shark
// king blows bubbles, swings its shark sword and sends a school of sharks across the screen; the
// dragon king of the dragon palace casts ice, rain and a dragon in a fixed order of preference.
#include <cmath>

#include "app/game.h"
#include "battle/arith.h"
#include "battle/damage.h"
#include "battle/units.h"
#include "battle/view.h"
#include "effects/monster_drawing.h"
#include "effects/monster_side/families.h"
#include "shell/assets.h"
#include "stages/bosses/earth/earth.h"
#include "stages/bosses/moves.h"
#include "stages/monsters/moves.h"
#include "stages/monsters/rows.h"

namespace vk {

namespace {

// --- The flood dragon
// -----------------------------------------------------------------------------

constexpr std::int64_t kTridentPeriod = 480;
// An 80-frame cast at one trident every 20 frames leaves room for four; 蛟魔王_pre counts its
// progress from this same number.
constexpr std::int64_t kTridentFrames = 80;
constexpr std::int64_t kRoarPeriod = 300;
constexpr std::int64_t kRoarWindUp = 40;

MoveEnd 蛟魔王(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  if (move_ready(u, "天外来戟", kTridentPeriod)) {
    add_statuses(u,
                 {{"飞三叉戟", kTridentFrames}, {"顿", kTridentFrames}, {"无敌", kTridentFrames}});
  }
  if (move_ready(u, "龙吼", kRoarPeriod)) {
    add_statuses(u, {{"顿", kRoarWindUp}, {"准备龙吼", kRoarWindUp}});
    recoil(u, 4);
  }
  // The wind-up and the roar are linked only by the status name: the roar is launched when
  // strikes_now reports 准备龙吼, so the string has to be the same in both places.
  if (strikes_now(u, "准备龙吼")) {
    add_effect(g, u.height, u.x, "龙吼", u.facing, -1, 120, 7);
    quake(g, 5);
  }
  return MoveEnd::Go;
}

// While it raises its arms, a row of tridents falls from high above, walking across the field.
void 蛟魔王_pre(Game& g, std::int64_t l, MonsterLook&) {
  const Unit& u = unit_ref(g, l);
  const int k = find_status(u, "飞三叉戟");
  if (k < 0 || !every_frames(g, 20)) return;
  // Elapsed frames in steps of 20, taken from the frames the status has left: 80 left gives step
  // 0, 60 gives 1, 20 gives 3.
  const std::int64_t step =
      fdiv(kTridentFrames - u.statuses[static_cast<std::size_t>(k)].frames, 20);
  // With facing 1 the offset runs −3, −2, −1, 0, so the tridents drop 960, 640 and 320 behind the
  // dragon and then on its own x; the other facing mirrors this.
  const double o = u.facing == 1 ? static_cast<double>(-3 + step) : static_cast<double>(3 - step);
  add_effect(g, u.height + 720, u.x + 320 * o, "飞三叉戟", u.facing, -1, 300, 10);
}

// At 8 per call a trident started 720 above the dragon needs 90 calls to come down to its level,
// well inside its 300-frame life.
void falls_8(Game&, Effect& e) {
  e.height -= 8;
}

// --- The shark king
// -------------------------------------------------------------------------------

constexpr std::int64_t kBubblePeriod = 300;
constexpr std::int64_t kSwordPeriod = 360;
constexpr std::int64_t kSwordWindUp = 30;
constexpr std::int64_t kSchoolPeriod = 480;

MoveEnd 鲨魔王(Game& g, std::int64_t& l) {
  if (move_ready(unit_ref(g, l), "水泡", kBubblePeriod)) {
    effect_on_nearest_hero(g, l, "水泡", -1, 50, 0);
  }
  Unit& u = unit_ref(g, l);
  if (move_ready(u, "鲨鱼剑", kSwordPeriod)) {
    add_statuses(u, {{"举鲨鱼剑", kSwordWindUp}, {"顿", kSwordWindUp}});
  }
  if (strikes_now(u, "举鲨鱼剑")) {
    // A negative t means nobody is in reach: the king is then spared the extra 20-frame stall, but
    // the sword effect below still appears.
    if (const std::int64_t t = nearest_in(g, l, reach_forward(g, l, 240), 60, 120); t >= 0) {
      add_status(unit_ref(g, l), "顿", 20);
      怪打(g, t, l, 240);
    }
    const Unit& m = unit_ref(g, l);
    add_effect(g, m.height + 30, m.x + along(m, 180, -210), "鲨鱼剑", m.facing, l, 20, 0);
  }
  Unit& m = unit_ref(g, l);
  if (move_ready(m, "鲨鱼阵", kSchoolPeriod)) {
    const double cam = g.battle.zsj.x;
    // The school starts out of sight, 360 beyond the edge the king has his back to: left of the
    // camera for facing 1, past the right edge otherwise.
    const double x = m.facing == 1 ? cam - 360 : cam + k总宽 + 360;
    add_effect(g, m.height + 60, x, "特鲨鱼阵", m.facing, -1, 150, 18);
  }
  return MoveEnd::Go;
}

// The sword rises over the shark king's head before it swings.
void 鲨魔王_post(Game& g, std::int64_t l, MonsterLook& look) {
  const int k = find_status(unit_ref(g, l), "举鲨鱼剑");
  if (k < 0) return;
  const auto t = static_cast<double>(kSwordWindUp -
                                     unit_ref(g, l).statuses[static_cast<std::size_t>(k)].frames);
  // The rise slows as it goes: 0 at t = 0, 90 at t = 15 and 120 at t = 30, where the curve is
  // flat. The constants fit a 30-frame wind-up, so kSwordWindUp cannot change alone without moving
  // the end off this peak.
  const double raised = (16 - t * 4 / 15) / 2 * t;
  const Image* img = find_sprite(g, "鲨鱼剑");
  if (!img || !*img) return;
  const Turned turned = 转动(look.right ? *img : 反(*img), 90, look.x, look.y - raised);
  g.p().draw(turned.image, turned.rect.x, turned.rect.y);
}

// The bubble bursts on its spot and holds whoever it catches.
void bubble_holds(Game& g, std::int64_t hero, std::size_t) {
  add_status(unit_ref(g, hero), "顿", 80);
}
void 水泡_bursts(Game& g, std::size_t l, EffectVisit&) {
  turn_into(g.battle.ufo[l], "水泡裂", 20);
  if (const std::int64_t hero = hero_in(g, l, {90, 90, 60}); hero >= 0) {
    deal(g, hero, l, {.damage = 180, .after = bubble_holds});
  }
}

// --- The dragon king
// ------------------------------------------------------------------------------

constexpr std::int64_t kRainWindUp = 50;
constexpr std::int64_t kRainFrames = 120;

void ice_cone(Game& g, std::int64_t l) {
  Unit& u = unit_ref(g, l);
  add_statuses(u, {{"顿", 30}, {"正在放", 30}});
  recoil(u, 4);
  add_effect(g, u.height, u.x, "冰锥", u.facing, l, 120, 10);
}
void rain(Game& g, std::int64_t l) {
  // 正在放 lasts 170 frames because it has to span both phases, the 50 of wind-up and the 120 of rain
  // that 龙王 adds later; if either length changes, this number must follow.
  add_statuses(unit_ref(g, l), {{"顿", kRainWindUp}, {"准备下雨", kRainWindUp}, {"正在放", 170}});
}
// Sets no 正在放 or 顿 here, unlike the other three moves; the king only hops, and the harm comes when
// the 30-frame mark turns in 潜龙_bursts.
void dragon(Game& g, std::int64_t l) {
  effect_on_nearest_hero(g, l, "潜龙", -1, 30, 0);
  unit_ref(g, l).vy = 5;
}
void ice_field(Game& g, std::int64_t l) {
  Unit& u = unit_ref(g, l);
  add_statuses(u, {{"放冰", 90}, {"顿", 90}, {"正在放", 90}});
  add_effect(g, u.height, u.x + 30, "冰刺", 0, -1, 90, 16, {3.0, 1.0});
  add_effect(g, u.height, u.x - 30, "冰刺", 1, -1, 90, 16, {3.0, 1.0});
}
// Row order is priority: when 留刺 and 下雨 come due together, the cone is cast and the rain waits.
// The first string names the move, not the effect it makes, as 留刺 launches 冰锥.
constexpr BossMove kDragonKingMoves[] = {
    {"留刺", 330, ice_cone},
    {"下雨", 720, rain},
    {"飞龙", 480, dragon},
    {"冰阵", 600, ice_field},
};

MoveEnd 龙王(Game& g, std::int64_t& l) {
  first_ready_move(g, l, kDragonKingMoves);
  Unit& u = unit_ref(g, l);
  // Second phase of the rain: 下雨了 is the status 龙王_post looks for, so the wind-up itself hurts
  // nobody.
  if (strikes_now(u, "准备下雨")) add_statuses(u, {{"下雨了", kRainFrames}, {"顿", kRainFrames}});
  return MoveEnd::Go;
}

// The freezing rain: every 10 frames the heroes under it freeze and are hurt; the king stands
// still while it falls.
void 龙王_post(Game& g, std::int64_t l, MonsterLook& look) {
  if (!has_status(unit_ref(g, l), "下雨了")) return;
  if (every_frames(g, 10)) {
    std::int64_t targets[2];
    int n = 0;
    for (std::int64_t h = 0; h <= (g.battle.贰 == 1 ? 1 : 0); ++h) {
      if (hero_box(g, h, l, 90, 120, 360)) targets[n++] = h;
    }
    // Targets are gathered before anyone is hit, so the first blow cannot alter who else is
    // caught.
    for (int i = 0; i < n; ++i) {
      // The 60-frame freeze outlasts the 10-frame beat, so a hero who stays under the rain does
      // not thaw between beats.
      add_status(unit_ref(g, targets[i]), "冰冻", 60);
      怪打(g, targets[i], l, 40);
    }
    unit_ref(g, l).vx = 0;
  }
  overlay(g, look, "特下雨", -300, -90);
}

// The dragon bursts up under the hero's spot, throwing a hero it catches high.
void dragon_throws(Game& g, std::int64_t hero, std::size_t) {
  Unit& h = unit_ref(g, hero);
  add_status(h, "顿", 50);
  h.vy = 12;
}
void 潜龙_bursts(Game& g, std::size_t l, EffectVisit&) {
  turn_into(g.battle.ufo[l], "飞龙", 30);
  if (const std::int64_t hero = hero_in(g, l, box(90, 90)); hero >= 0) {
    deal(g, hero, l, {.damage = 180, .after = dragon_throws});
  }
  // Raised only after the hit test, which therefore measures from the mark's own height.
  g.battle.ufo[l].height += 30;
}

constexpr FallingRow k飞三叉戟{.motion = falls_8,
                               .box = box(60, 60),
                               .blow = {.damage = 600, .aimed = true},
                               .draw_dx = -30,
                               .draw_dy = -30};
constexpr StraightRow k龙吼{.damage = 600, .draw_dx = -60, .draw_dy = -60};
constexpr MarkRow k水泡{.turn = 水泡_bursts};
constexpr HazardRow k特鲨鱼阵{
    .period = 5, .box = box(90, 90), .blow = {.damage = 100, .aimed = true}};
constexpr StraightRow k冰锥{.damage = 240};
constexpr ChainRow k冰刺{.decay = 1.6,
                         .reset = 16,
                         .period = 9,
                         .box = box(60, 60),
                         .blow = {.damage = 80},
                         .draw_dx = -30,
                         .draw_dy = -30};
constexpr MarkRow k潜龙{.turn = 潜龙_bursts, .draw_dx = -30, .draw_dy = -30};

}  // namespace

void add_sea_rows(MonsterRows& r) {
  r.move.insert_or_assign("蛟魔王", 蛟魔王);
  r.pre_draw.insert_or_assign("蛟魔王", 蛟魔王_pre);
  r.move.insert_or_assign("鲨魔王", 鲨魔王);
  r.post_draw.insert_or_assign("鲨魔王", 鲨魔王_post);
  r.move.insert_or_assign("龙王", 龙王);
  r.post_draw.insert_or_assign("龙王", 龙王_post);
}

// The keys have to match the kind strings given to add_effect and turn_into above;
// insert_or_assign replaces a step already stored under the same key.
void add_sea_effects(EffectSteps& s) {
  s.step.insert_or_assign("飞三叉戟", falling<k飞三叉戟>);
  s.step.insert_or_assign("龙吼", straight<k龙吼>);
  s.step.insert_or_assign("水泡", mark<k水泡>);
  s.step.insert_or_assign("特鲨鱼阵", hazard<k特鲨鱼阵>);
  s.step.insert_or_assign("冰锥", straight<k冰锥>);
  s.step.insert_or_assign("冰刺", chain<k冰刺>);
  s.step.insert_or_assign("潜龙", mark<k潜龙>);
  // Uses the same −30, −30 shift as k潜龙, so the mark and the dragon it turns into are placed
  // alike.
  s.step.insert_or_assign("飞龙", shifted_picture<-30.0, -30.0>);
}

}  // namespace vk
