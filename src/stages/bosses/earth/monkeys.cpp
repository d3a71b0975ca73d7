// The monkey kings of the water-curtain cave and the peach garden, and the ape king of the peach
// valley.  The monkey king alternates a thrown staff with an invulnerable whirlwind whenever a
// hero comes close; the ape king gathers a thunderstorm around itself and punches with thunder.
#include "app/game.h"
#include "battle/arith.h"
#include "battle/damage.h"
#include "battle/units.h"
#include "effects/monster_drawing.h"
#include "effects/monster_side/families.h"
#include "stages/bosses/earth/earth.h"
#include "stages/bosses/moves.h"
#include "stages/monsters/moves.h"
#include "stages/monsters/rows.h"

namespace vk {

namespace {

// The two monkey kings differ only in these numbers.
struct MonkeyKing {
  std::int64_t throw_period;  // "不": between staff throws
  std::int64_t whirl_period;  // "不转": between whirlwinds
  std::int64_t flip_every;    // the whirlwind turns round this often
  std::int64_t whirl_damage;  // struck every 15 frames while it spins
  std::string_view staff;     // the thrown staff's kind
};
constexpr MonkeyKing k弥猴王{800, 800, 5, 30, "丢棍"};
constexpr MonkeyKing k真弥猴王{300, 670, 3, 1200, "真·丢棍"};

constexpr std::int64_t kWindUp = 20;        // the staff is raised this long before it flies
constexpr std::int64_t kWhirlFrames = 240;  // one whirlwind spins this long, untouchable
constexpr double kWhirlReach = 140;         // a hero this close sets it spinning

template <const MonkeyKing& K>
MoveEnd monkey_king(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  // The staff throw: raised for a moment, then thrown; it comes back by itself.
  if (!has_status(u, "不") && !has_status(u, "转风")) {
    add_statuses(u, {{"不", K.throw_period}, {"顿", kWindUp}, {"准备", kWindUp}});
  }
  if (strikes_now(u, "准备")) {
    add_status(u, "顿", 20);
    add_effect(g, u.height + 60, u.x, K.staff, u.facing, l, 120, 15);
    recoil(u, 4);
  }
  // The whirlwind, when a hero comes close and no throw is being raised.
  if (!has_status(u, "不转") && !has_status(u, "准备")) {
    if (const std::int64_t t = target_hero(g, l);
        t >= 0 && jdz(unit_ref(g, t).x - u.x) < kWhirlReach) {
      add_statuses(u, {{"转风", kWhirlFrames},
                       {"顿", kWhirlFrames},
                       {"无敌", kWhirlFrames},
                       {"怪霸体", kWhirlFrames},
                       {"不转", K.whirl_period}});
    }
  }
  return MoveEnd::Go;
}

// Spinning: the king turns round and round as a tornado that strikes everyone inside it.
template <const MonkeyKing& K>
void monkey_whirl(Game& g, std::int64_t l, MonsterLook& look) {
  Unit& u = unit_ref(g, l);
  if (!has_status(u, "转风")) return;
  if (every_frames(g, K.flip_every)) u.facing = 1 - u.facing;
  look.right = u.facing == 1;
  look.drawn = "猴龙卷风";
  look.x -= 120;
  look.y -= 180;
  if (every_frames(g, 15)) hit_front_heroes(g, l, 60, 360, 120, K.whirl_damage);
}

// The staff in hand while it is raised, drawn turning over every other frame.
template <const MonkeyKing& K>
void monkey_staff(Game& g, std::int64_t l, MonsterLook& look) {
  if (!has_status(unit_ref(g, l), "准备")) return;
  MonsterLook turned = look;
  if (g.battle.shijian % 2 == 0) turned.right = !turned.right;
  overlay(g, turned, K.staff);
}

// --- The ape king ------------------------------------------------------------------------------

constexpr std::int64_t kRageWindUp = 50;
constexpr std::int64_t kRagePeriod = 600;
constexpr std::int64_t kStormFrames = 120;
constexpr std::int64_t kFistPeriod = 35;

MoveEnd 禺狨王(Game& g, std::int64_t& l) {
  {
    Unit& u = unit_ref(g, l);
    // Rage: a hero close in front or behind makes it gather the storm.
    if (!has_status(u, "怒火")) {
      if (const std::int64_t t = target_hero(g, l); t >= 0) {
        const double hx = unit_ref(g, t).x;
        if (hx > u.x - 190 && hx < u.x + 160) {
          add_statuses(u, {{"怒火中烧", kRageWindUp}, {"顿", kRageWindUp}, {"怒火", kRagePeriod}});
        }
      }
    }
    if (strikes_now(u, "怒火中烧")) {
      add_statuses(u, {{"电闪雷鸣", kStormFrames}, {"顿", kStormFrames}});
    }
  }
  // The thunder fist, on a hero right in front of it.
  if (has_status(unit_ref(g, l), "霹雷")) return MoveEnd::Go;
  const std::int64_t t = nearest_in(g, l, reach_forward(g, l, -20), 60, 10);
  if (t < 0) return MoveEnd::Go;
  Unit& u = unit_ref(g, l);
  add_status(u, "霹雷", kFistPeriod);
  add_effect(g, u.height + 120, u.x + along(u, 60, -90), "霹雷", u.facing, l, 25, 0.0001,
             {3.0, 1.0});
  add_status(u, "顿", 30);
  quake(g, 5);
  怪打(g, t, l, 40);
  unit_ref(g, l).vx = 0;
  unit_ref(g, t).vx = unit_ref(g, l).facing == 1 ? 3 : -3;
  return MoveEnd::Go;
}

void 禺狨王_pre(Game& g, std::int64_t l, MonsterLook& look) {
  const Unit& u = unit_ref(g, l);
  if (has_status(u, "怒火中烧")) overlay(g, look, "禺狨怒火");
  if (!has_status(u, "电闪雷鸣")) return;
  if (every_frames(g, 10)) {
    hit_front_heroes(g, l, 60, 540, 360, 60);
    unit_ref(g, l).vx = 0;
    quake(g, 5);
  }
  overlay(g, look, "特电闪雷鸣", -420, -360);
}

// The thunder bolt grows downward: a segment every few frames, each 60 below the one before.
// Extras: [segments left, flag].
StepEnd 霹雷_step(Game& g, std::size_t l, EffectVisit&) {
  if (!every_frames(g, 4)) return StepEnd::Draw;
  Effect& e = g.battle.ufo[l];
  const double count = extra_at(e, 0), flag = extra_at(e, 1);
  if (flag == 0 && count > 1) {
    set_extra(e, 0, count - 1);
    set_extra(e, 1, -1);
    Effect next = e;
    next.height -= 60;
    set_extra(next, 1, 1);
    g.battle.ufo.push_back(std::move(next));
  } else {
    set_extra(e, 1, flag - 1);
  }
  return StepEnd::Draw;
}

}  // namespace

void add_monkey_rows(MonsterRows& r) {
  r.move.insert_or_assign("弥猴王", monkey_king<k弥猴王>);
  r.move.insert_or_assign("真·弥猴王", monkey_king<k真弥猴王>);
  r.pre_draw.insert_or_assign("弥猴王", monkey_whirl<k弥猴王>);
  r.pre_draw.insert_or_assign("真·弥猴王", monkey_whirl<k真弥猴王>);
  r.post_draw.insert_or_assign("弥猴王", monkey_staff<k弥猴王>);
  r.post_draw.insert_or_assign("真·弥猴王", monkey_staff<k真弥猴王>);
  r.move.insert_or_assign("禺狨王", 禺狨王);
  r.pre_draw.insert_or_assign("禺狨王", 禺狨王_pre);
}

void add_monkey_effects(EffectSteps& s) {
  s.step.insert_or_assign("丢棍", staff<15>);
  s.step.insert_or_assign("真·丢棍", staff<1000>);
  s.step.insert_or_assign("霹雷", 霹雷_step);
}

}  // namespace vk
