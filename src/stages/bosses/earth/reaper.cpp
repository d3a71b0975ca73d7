// The arena's reaper and its stand-in.  The reaper hovers, whirls its scythe and sends a cutting
// wave along the ground, calls up a stand-in with a tenth of its life, and reaches for the
// nearest hero with a ghostly hand.  Every blow it takes opens a rift somewhere in view (the
// blow reactions of the damage resolution); a hero who touches a rift is struck and thrown to
// another spot.
#include <algorithm>

#include "app/game.h"
#include "battle/arith.h"
#include "battle/units.h"
#include "effects/monster_drawing.h"
#include "effects/monster_side/families.h"
#include "shell/assets.h"
#include "stages/bosses/earth/earth.h"
#include "stages/bosses/moves.h"
#include "stages/monsters/moves.h"
#include "stages/monsters/rows.h"
#include "stages/spawning.h"

namespace vk {

namespace {

constexpr double kHoverHeight = 250;
constexpr std::int64_t kScythePeriod = 300;
constexpr std::int64_t kScytheFrames = 72;  // the whirl; the wave leaves on its 48th frame
constexpr std::int64_t kScytheStagger = 80;
constexpr std::int64_t kDoublePeriod = 700;
constexpr std::int64_t kHandPeriod = 200;
// Summoning adds nobody once the field is this full.
constexpr std::int64_t kUnitCap = 30;

MoveEnd scythe_bearer(Game& g, std::int64_t& l, bool reaper) {
  Unit& u = unit_ref(g, l);
  if (u.height < kHoverHeight && u.vy < 0) u.vy = 0;
  if (move_ready(u, "不斩", kScythePeriod)) {
    add_status(u, "顿", kScytheStagger);
    add_status(u, "转", kScytheFrames, {0.0, 0.0});
  }
  if (!reaper) return MoveEnd::Go;
  if (move_ready(unit_ref(g, l), "不", kDoublePeriod)) {
    add_status(unit_ref(g, l), "顿", 20);
    if (unit_count(g) + g.battle.贰 < kUnitCap) {
      const Unit& m = unit_ref(g, l);
      const double x = m.x;
      const std::int64_t life = std::max<std::int64_t>(1, fdiv(m.max_hp, 10));
      const std::int64_t size = m.size;
      const std::int64_t before = unit_count(g);
      造怪(g, 1, x, life, 0, "替身", 0, size);
      // Exactly a tenth, whatever the world and mode would make of it.
      if (unit_count(g) > before) {
        Unit& d = g.battle.单位.back();
        d.hp = d.max_hp = life;
      }
    }
  }
  if (move_ready(unit_ref(g, l), "不击", kHandPeriod)) {
    add_status(unit_ref(g, l), "顿", 30);
    effect_on_nearest_hero(g, l, "鬼手", -1, 20, 0);
  }
  return MoveEnd::Go;
}
MoveEnd Tovrane(Game& g, std::int64_t& l) {
  return scythe_bearer(g, l, true);
}
MoveEnd 替身(Game& g, std::int64_t& l) {
  return scythe_bearer(g, l, false);
}

// The scythe: held still, or whirled faster and faster for 36 frames and slower after; on the
// 48th frame of the whirl the cutting wave leaves and the bearer is thrown back by it.
template <double DX, double DY>
void scythe(Game& g, std::int64_t l, MonsterLook& look) {
  const Image* img = find_sprite(g, "狗镰");
  Unit& u = unit_ref(g, l);
  const int k = find_status(u, "转");
  if (k < 0) {
    overlay(g, look, "狗镰", DX, DY);
    return;
  }
  Status& s = u.statuses[static_cast<std::size_t>(k)];
  if (s.extras.size() < 2) s.extras.resize(2, Extra{0.0});
  const std::int64_t t = kScytheFrames + 1 - s.frames;
  const double step = 360.0 / 1296.0;
  double speed = s.num(1) + (t <= 36 ? step : -step);
  const double angle = s.num(0) + speed;
  s.extras[0] = angle;
  s.extras[1] = speed;
  if (img && *img) {
    const Turned turned = 转动(look.right ? *img : 反(*img), -angle, look.x + DX, look.y + DY);
    g.p().draw(turned.image, turned.rect.x, turned.rect.y);
  }
  if (t == 48) {
    quake(g, 3);
    add_effect(g, u.height + 30, u.x, "斩", u.facing, -1, 200, 15);
    unit_ref(g, l).vx = unit_ref(g, l).facing == 1 ? -7 : 7;
  }
}

// The wave throws a hero it cuts along its way.
void wave_throws(Game& g, std::int64_t hero, std::size_t l) {
  unit_ref(g, hero).vx = g.battle.ufo[l].dir == 1 ? 15 : -15;
}

// The ghost hand closes on the spot where the hero stood.
void 鬼手_grabs(Game& g, std::size_t l, EffectVisit&) {
  turn_into(g.battle.ufo[l], "鬼手抓", 20);
  if (const std::int64_t hero = hero_in(g, l, box(90, 90)); hero >= 0) {
    deal(g, hero, l, {.damage = 200000});
  }
}

// A rift throws the hero who touches it to a random spot in view.
void rift_throws(Game& g, std::int64_t hero, std::size_t) {
  quake(g, 2);
  play(g, "水幻影");
  const Camera cam = g.battle.zsj;
  const auto top = static_cast<std::int64_t>(cam.offset);
  const auto left = static_cast<std::int64_t>(cam.x);
  Unit& h = unit_ref(g, hero);
  h.height = static_cast<double>(g.randint(top + 200, top + k总高));
  h.x = static_cast<double>(g.randint(left, left + k总宽));
}

constexpr HazardRow k斩{.box = {90, 90, 60},
                        .blow = {.damage = 20000, .aimed = true, .after = wave_throws}};
constexpr MarkRow k鬼手{.turn = 鬼手_grabs, .draw_dx = -30, .draw_dy = -30};
constexpr HazardRow k裂隙{.box = box(60, 60),
                          .blow = {.damage = 90000, .aimed = true, .after = rift_throws},
                          .vanish = true};

}  // namespace

void add_reaper_rows(MonsterRows& r) {
  r.move.insert_or_assign("Tovrane", Tovrane);
  r.move.insert_or_assign("替身", 替身);
  r.post_draw.insert_or_assign("Tovrane", scythe<0.0, 30.0>);
  r.post_draw.insert_or_assign("替身", scythe<-30.0, -30.0>);
}

void add_reaper_effects(EffectSteps& s) {
  s.step.insert_or_assign("斩", hazard<k斩>);
  s.step.insert_or_assign("鬼手", mark<k鬼手>);
  s.step.insert_or_assign("鬼手抓", shifted_picture<-30.0, -30.0>);
  s.step.insert_or_assign("裂隙", hazard<k裂隙>);
}

}  // namespace vk
