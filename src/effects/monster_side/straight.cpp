// Family A: straight projectiles.  Thrown knives, shrimps, waves, poison, arrows, spears and
// skulls fly along their dir and are spent on the first hero they reach.
#include "app/game.h"
#include "battle/arith.h"
#include "effects/monster_side/families.h"

namespace vk {

namespace {

// The flower seeds rise and fall back in an arc: `vy` drops by 0.5 a frame.
void arcs_down(Game&, Effect& e) {
  const double vy = extra_at(e, 0) - 0.5;
  set_extra(e, 0, vy);
  e.height += vy;
}

}  // namespace

void ballistic(Game&, Effect& e) {
  e.speed += extra_at(e, 2);
  const double vy = extra_at(e, 0) + extra_at(e, 1);
  set_extra(e, 0, vy);
  e.height += vy;
}

void turns_back_at_59(Game&, Effect& e) {
  if (e.life == 59) e.dir = 1 - e.dir;
}

StepEnd straight_projectile(Game& g, std::size_t l, EffectVisit& v, const StraightRow& row) {
  const auto& units = g.battle.单位;
  const std::int64_t hero = nearest_hero(g, g.battle.ufo[l].x);
  if (row.motion) row.motion(g, g.battle.ufo[l]);
  v.sx += row.draw_dx;
  v.sy += row.draw_dy;
  if (g.battle.shijian % row.period != 0) return StepEnd::Draw;
  if (hero >= static_cast<std::int64_t>(units.size())) return StepEnd::EndPass;
  const Unit& h = units[static_cast<std::size_t>(hero)];
  const Effect& e = g.battle.ufo[l];
  if (jdz(h.height - e.height) < 60 && jdz(h.x - e.x) < 60) {
    // Only a hero takes the blow (the placeholder's `怪打` refuses anything else), yet the
    // projectile is spent all the same.
    strike_hero(g, hero, row.damage, e.dir);
    if (row.vanish) g.battle.ufo[l].life = 0;
    if (units.empty()) return StepEnd::EndPass;
  }
  return StepEnd::Draw;
}

namespace {

constexpr StraightRow k狮子飞刀{.damage = 40};
constexpr StraightRow k飞虾{.damage = 50};
constexpr StraightRow k龟波{.damage = 80};
constexpr StraightRow k蛇丸{.damage = 30000, .motion = ballistic};
constexpr StraightRow k紫球{.damage = 30000, .motion = ballistic};
constexpr StraightRow k紫头骨{.damage = 300};
constexpr StraightRow k蛇毒{.damage = 300};
constexpr StraightRow k羊妖枪{.damage = 4984};
constexpr StraightRow k天箭{.damage = 2510};
constexpr StraightRow k守卫弯刀{.damage = 400, .motion = turns_back_at_59};
// A slow burning match: it tests for a hero only every 15 frames.
constexpr StraightRow k大根火柴{.damage = 240, .period = 15};
constexpr StraightRow k花丸{.damage = 400, .motion = arcs_down};

}  // namespace

void add_straight_kinds(EffectSteps& s) {
  auto& m = s.step;
  m.insert_or_assign("狮子飞刀", straight<k狮子飞刀>);
  m.insert_or_assign("飞虾", straight<k飞虾>);
  m.insert_or_assign("龟波", straight<k龟波>);
  m.insert_or_assign("蛇丸", straight<k蛇丸>);
  m.insert_or_assign("紫球", straight<k紫球>);
  m.insert_or_assign("紫头骨", straight<k紫头骨>);
  m.insert_or_assign("蛇毒", straight<k蛇毒>);
  m.insert_or_assign("羊妖枪", straight<k羊妖枪>);
  m.insert_or_assign("天箭", straight<k天箭>);
  m.insert_or_assign("守卫弯刀", straight<k守卫弯刀>);
  m.insert_or_assign("大根火柴", straight<k大根火柴>);
  m.insert_or_assign("花丸", straight<k花丸>);
}

}  // namespace vk
