// The effect kinds only the underworld's bosses make: spears and winds, wheels that home and
// spin, bone spikes, potion bottles, chains and pillars, water columns, webs, smoke, the
// bouncing ball and the charming heart.
#include <cmath>

#include "app/game.h"
#include "battle/units.h"
#include "effects/monster_side/families.h"
#include "shell/assets.h"
#include "shell/feedback.h"
#include "stages/bosses/underworld/common.h"

namespace vk::underworld {

namespace {

// --- Motions -----------------------------------------------------------------------------------

// Thrown upward, they climb while their lift lasts: the lift drops by `d` first.
template <double D>
void climbs(Game&, Effect& e) {
  const double vy = extra_at(e, 0);
  if (vy <= kTiny) return;
  set_extra(e, 0, vy - D);
  e.height += vy - D;
}

void falls_5(Game&, Effect& e) {
  e.height -= 5;
}

// The small wheels drop the faster the slower they fly.
void wheel_drops(Game&, Effect& e) {
  e.height -= 12 - e.speed;
}

// A potion bottle is tossed up first, then flies on, speeding up and falling.
void tossed(Game&, Effect& e) {
  if (const double toss = extra_at(e, 2); toss > kTiny) {
    set_extra(e, 2, toss - 1);
    const double up = extra_at(e, 3);
    e.height += up;
    set_extra(e, 3, up - 0.2);
    return;
  }
  e.speed += 0.2;
  const double vy = extra_at(e, 0) + extra_at(e, 1);
  set_extra(e, 0, vy);
  e.height += vy;
}

// The ground swords rise about 160 and sink again at the end.
void ground_sword(Game&, Effect& e) {
  double vy = extra_at(e, 0);
  if (vy > kTiny) vy -= 16;
  if (e.life <= 6) vy -= 16;
  set_extra(e, 0, vy);
  e.height += vy;
}

// The ball bounces between the floor and the top of the view, and between its sides.
void bounces(Game& g, Effect& e) {
  const Battle& b = g.battle;
  double phase = extra_at(e, 0);
  e.height += phase < 0.5 ? -e.speed : e.speed;
  if (e.height < static_cast<double>(b.dbb)) phase = 1;
  if (e.height > 756) phase = 0;
  set_extra(e, 0, phase);
  if (e.x < b.zsj.x) e.dir = 1;
  if (e.x > b.zsj.x + kW) e.dir = 0;
}

// A wheel closes in on its anchor point, 5 a frame on each axis.
void homes(Effect& e) {
  const double ah = extra_at(e, 0), ax = extra_at(e, 1);
  e.height += e.height > ah ? -5 : 5;
  e.x += e.x > ax ? -5 : 5;
}

// --- Hit parts ---------------------------------------------------------------------------------

// The chain drags a hero along it.
void dragged(Game& g, std::int64_t hero, std::size_t l) {
  g.battle.单位[static_cast<std::size_t>(hero)].vx = g.battle.ufo[l].dir == 1 ? -5 : 5;
}

void poisoned(Game& g, std::int64_t hero, std::size_t) {
  Unit& h = g.battle.单位[static_cast<std::size_t>(hero)];
  add_status(h, "中毒", 480, {h.hp / 20});
}

// The web holds a hero and slows it.
void caught_in_web(Game& g, std::int64_t hero, std::size_t) {
  Unit& h = g.battle.单位[static_cast<std::size_t>(hero)];
  add_status(h, "顿", 30);
  h.vy /= 10;
  h.vx /= 2;
}

// --- Rows --------------------------------------------------------------------------------------

constexpr StraightRow k红缨枪{.damage = 600};
constexpr StraightRow k妖风{.damage = 2900, .draw_dx = -30, .draw_dy = -30};
constexpr StraightRow k平等剑{.damage = 3100, .draw_dx = -30, .draw_dy = -30};
constexpr StraightRow k卞城枪{.damage = 1900, .draw_dx = -30, .draw_dy = -30};
constexpr StraightRow k绿球{.damage = 2600};
constexpr StraightRow k宋刀{.damage = 2303, .motion = climbs<0.3>, .draw_dx = -30, .draw_dy = -30};
constexpr StraightRow k魔法波{.damage = 1000};
constexpr StraightRow k感叹号{.damage = 500, .motion = falls_5};
constexpr StraightRow k符{.damage = 400, .draw_dy = 40};
constexpr StraightRow k转轮{.damage = 500, .period = 15, .vanish = false};
constexpr StraightRow k大转轮{
    .damage = 800, .period = 10, .vanish = false, .draw_dx = -30, .draw_dy = -30};

constexpr SpikeRow k骨刺{.damage = 150};
constexpr SpikeRow k中骨刺{.damage = 250, .widen = 30, .draw_dx = -30, .draw_dy = -30};
constexpr SpikeRow k大骨刺{.damage = 400, .widen = 60, .draw_dx = -60, .draw_dy = -90};

constexpr FallingRow k小转轮{
    .motion = wheel_drops, .box = box(30, 30), .blow = {.damage = 1000, .aimed = true}};
constexpr FallingRow k药瓶{
    .motion = tossed, .box = box(40, 40), .blow = {.damage = 500, .aimed = true}};

constexpr ChainRow k锁链{.decay = 2.4,
                         .reset = 21.6,
                         .period = 5,
                         .box = box(60, 60),
                         .blow = {.damage = 150, .before = dragged}};
constexpr ChainRow k黑柱{.decay = 2.4,
                         .reset = 21.6,
                         .period = 5,
                         .box = box(90, 30),
                         .blow = {.damage = 900},
                         .draw_dx = -30,
                         .draw_dy = -30};
constexpr ChainRow k毒泡{.decay = 0.3,
                         .reset = 6,
                         .period = 14,
                         .box = box(60, 60),
                         .blow = {.damage = 30, .before = poisoned}};

constexpr HazardRow k水柱{.period = 5,
                          .box = box(90, 30),
                          .blow = {.damage = 300},
                          .motion = climbs<4.8>,
                          .draw_dx = -30,
                          .draw_dy = -30};
constexpr HazardRow k地刺剑{.period = 5,
                            .box = box(30, 30),
                            .blow = {.damage = 2000},
                            .motion = ground_sword,
                            .draw_dx = -30,
                            .draw_dy = -30};
constexpr HazardRow k蛛网{.period = 5,
                          .box = {90, 150, 150},
                          .blow = {.strike = false, .before = caught_in_web},
                          .draw_dx = -120,
                          .draw_dy = -210};
constexpr HazardRow k特喷火{
    .period = 10, .box = {90, 60, 180}, .blow = {.damage = 150}, .draw_dx = -120, .draw_dy = -60};
constexpr HazardRow k黑烟{
    .period = 7, .box = box(90, 30), .blow = {.damage = 1401}, .motion = climbs<0.05>};
constexpr HazardRow k弹球{.period = 1,
                          .box = box(60, 60),
                          .blow = {.damage = 1500, .aimed = true},
                          .motion = bounces,
                          .vanish = true};

// A wheel spins as it flies: turned 10 degrees clockwise a frame, mirrored when flying left.
StepEnd draw_spinning(Game& g, std::size_t l, EffectVisit& v) {
  const Effect& e = g.battle.ufo[l];
  const Image* img = find_sprite(g, e.kind);
  if (!img || !*img) return StepEnd::SkipDraw;
  const double turn = -10.0 * static_cast<double>(g.battle.shijian % 36);
  const Turned t = 转动(e.dir == 1 ? *img : 反(*img), turn, v.sx, v.sy);
  g.p().draw(t.image, t.rect.x, t.rect.y);
  return StepEnd::SkipDraw;
}

StepEnd wheel(Game& g, std::size_t l, EffectVisit& v) {
  homes(g.battle.ufo[l]);
  const StepEnd end = straight_projectile(g, l, v, k转轮);
  if (end != StepEnd::Draw || l >= g.battle.ufo.size()) return end;
  return draw_spinning(g, l, v);
}

// The great wheel flies back to its thrower near the end, and is gone once the thrower is.
StepEnd great_wheel(Game& g, std::size_t l, EffectVisit& v) {
  auto& ufo = g.battle.ufo;
  if (ufo[l].life <= 150) {
    const std::int64_t owner = owner_as_attacker(g, ufo[l], "转轮王·叁");
    if (owner < 0) {
      ufo.erase(ufo.begin() + static_cast<std::ptrdiff_t>(l));
      return StepEnd::Removed;
    }
    const Unit& o = g.battle.单位[static_cast<std::size_t>(owner)];
    set_extra(ufo[l], 0, o.height);
    set_extra(ufo[l], 1, o.x);
  }
  homes(ufo[l]);
  const StepEnd end = straight_projectile(g, l, v, k大转轮);
  if (end != StepEnd::Draw || l >= g.battle.ufo.size()) return end;
  return draw_spinning(g, l, v);
}

// The source of a water column bursts into three stacked pieces.
StepEnd 水柱源(Game& g, std::size_t l, EffectVisit& v) {
  v.sx -= 30;
  v.sy -= 30;
  auto& ufo = g.battle.ufo;
  if (ufo[l].life != 1) return StepEnd::Draw;
  turn_into(ufo[l], "水柱", 90);
  set_extra(ufo[l], 0, 0);
  for (const double vy : {33.6, 48.0}) {
    Effect piece = ufo[l];
    set_extra(piece, 0, vy);
    ufo.push_back(std::move(piece));
  }
  return StepEnd::Draw;
}

// The heart charms each hero on its side who looks away from it; it is never seen itself.
StepEnd 爱心心(Game& g, std::size_t l, EffectVisit&) {
  auto& ufo = g.battle.ufo;
  if (ufo[l].life == 1) {
    const Effect e = ufo[l];
    for (Unit& h : g.battle.单位) {
      if (!h.hero() || h.facing == e.dir) continue;
      const bool on_its_side = e.dir == 1 ? h.x >= e.x : h.x <= e.x;
      if (on_its_side) add_status(h, "魅惑", 300);
    }
    ufo.erase(ufo.begin() + static_cast<std::ptrdiff_t>(l));
    return StepEnd::Removed;
  }
  return StepEnd::SkipDraw;
}

// The visible heart shimmers.
StepEnd 爱心(Game& g, std::size_t, EffectVisit& v) {
  const Jitter j = 抖xy(g, 1);
  v.sx += j.x;
  v.sy += j.y;
  return StepEnd::Draw;
}

}  // namespace

void add_underworld_effects(EffectSteps& s) {
  auto& m = s.step;
  m.insert_or_assign("红缨枪", straight<k红缨枪>);
  m.insert_or_assign("妖风", straight<k妖风>);
  m.insert_or_assign("平等剑", straight<k平等剑>);
  m.insert_or_assign("卞城枪", straight<k卞城枪>);
  m.insert_or_assign("绿球", straight<k绿球>);
  m.insert_or_assign("宋刀", straight<k宋刀>);
  m.insert_or_assign("魔法波", straight<k魔法波>);
  m.insert_or_assign("感叹号", straight<k感叹号>);
  m.insert_or_assign("符", straight<k符>);
  m.insert_or_assign("转轮", wheel);
  m.insert_or_assign("大转轮", great_wheel);
  m.insert_or_assign("骨刺", spike<k骨刺>);
  m.insert_or_assign("中骨刺", spike<k中骨刺>);
  m.insert_or_assign("大骨刺", spike<k大骨刺>);
  m.insert_or_assign("小转轮", falling<k小转轮>);
  m.insert_or_assign("药瓶", falling<k药瓶>);
  m.insert_or_assign("锁链", chain<k锁链>);
  m.insert_or_assign("黑柱", chain<k黑柱>);
  m.insert_or_assign("毒泡", chain<k毒泡>);
  m.insert_or_assign("水柱源", 水柱源);
  m.insert_or_assign("水柱", hazard<k水柱>);
  m.insert_or_assign("地刺剑", hazard<k地刺剑>);
  m.insert_or_assign("蛛网", hazard<k蛛网>);
  m.insert_or_assign("特喷火", hazard<k特喷火>);
  m.insert_or_assign("黑烟", hazard<k黑烟>);
  m.insert_or_assign("弹球", hazard<k弹球>);
  m.insert_or_assign("爱心心", 爱心心);
  m.insert_or_assign("爱心", 爱心);
}

}  // namespace vk::underworld
