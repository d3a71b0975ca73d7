// The evil disciples of the quicksand river: the evil sand monk with his bow, and the four who
// come after him one by one once he falls (the chain itself lives with the hero statuses).
#include <cmath>

#include "effects/monster_side/families.h"
#include "stages/bosses/heaven/common.h"

namespace vk::heaven {

namespace {

MoveEnd 邪沙僧(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  if (cooldown_over(g, u, "不弓", 300, 300)) {
    add_status(u, "顿", 30);
    add_status(u, "拿弓", 160);
  }
  // With the bow out for 160 frames and 45 between shots, one draw of the bow gives about four
  // arrows.
  if (has_status(u, "拿弓") && cooldown_over(g, u, "不射", 45, 45)) {
    play(g, "沙悟净普攻3");
    add_status(u, "顿", 10);
    if (g.randint(0, 1) == 0) u.vy = 12;
    recoil(u, 4);
    add_effect(g, u.height, u.x, "邪绿箭", u.facing, -1, 120, 15);
  }
  return MoveEnd::Go;
}

void 邪沙僧_weapon(Game& g, std::int64_t l, MonsterLook& look) {
  overlay(g, look, has_status(unit_ref(g, l), "拿弓") ? "邪弓" : "邪铲");
}

MoveEnd 邪悟空(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  const Unit* first = unit_at(g, 0);
  // The dash needs unit 0 to exist, to be a hero and to stand more than 240 away; the pointer is
  // tested before it is read.
  if (casting(u) || !first || !first->hero() || jdz(first->x - u.x) <= 240) return MoveEnd::Go;
  u.facing = first->x > u.x ? 1 : 0;
  play(g, "烈焰闪");
  // Twenty frames at speed 15 carry him up to 300, further than the 240 that triggers the dash.
  // The lock lasts 5 frames longer, so the next dash cannot follow at once.
  add_all(u, {"无敌", "烈焰闪", "滞空", "顿"}, 20);
  add_status(u, kLock, 25);
  u.vy = 0;
  u.vx = u.facing == 1 ? 15 : -15;
  return MoveEnd::Go;
}

void 邪悟空_pre(Game& g, std::int64_t l, MonsterLook& look) {
  if (has_status(unit_ref(g, l), "烈焰闪")) look.drawn = "特邪烈焰闪";
}
// The staff is left out during the dash, when 邪悟空_pre has swapped the body for the dash picture.
void 邪悟空_post(Game& g, std::int64_t l, MonsterLook& look) {
  if (!has_status(unit_ref(g, l), "烈焰闪")) overlay(g, look, "邪猴棍");
}

MoveEnd 邪唐僧(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  if (!cooldown_over(g, u, "火爆", 300, 300)) return MoveEnd::Go;
  u.vy = 4;
  add_all(u, {"施法", "顿"}, 45);
  const int facing = u.facing;
  for (std::int64_t i = 0; i < unit_count(g); ++i) {
    const Unit& h = unit_ref(g, i);
    // One warning mark per hero, placed where that hero stands at the cast. It runs 30 frames
    // before evil_pillar_erupts takes over, and the height 620 serves as the pillar's top, below
    // which heroes are struck.
    if (h.hero()) add_effect(g, 620, h.x - 30, "特邪水魔爆二段假", facing, -1, 30, 0);
  }
  return MoveEnd::Go;
}

void 邪唐僧_post(Game& g, std::int64_t l, MonsterLook& look) {
  if (has_status(unit_ref(g, l), "施法")) {
    overlay(g, look, "邪唐杖", 30, 0, -30, 0);
  } else {
    overlay(g, look, "邪唐杖");
  }
}

MoveEnd 邪八戒(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  const Unit* first = unit_at(g, 0);
  if (first && first->hero() && first->height > 520 && !has_status(u, "战争怒吼") &&
      !has_status(u, "土魔刺一") && !has_status(u, "土魔刺二")) {
    // The war cry drags a hero down from up high.
    play(g, "水幻影");
    add_status(u, "顿", 10);
    pull_heroes(g, l);
    give_heroes(g, "顿", 60);
    Unit& m = unit_ref(g, l);
    add_status(m, "战争怒吼", 10);
    // This lock also makes the casting test below fail, so the cry and the spikes do not start in
    // the same frame.
    add_status(m, kLock, 20);
  }
  Unit& m = unit_ref(g, l);
  if (!casting(m)) {
    play(g, "土魔刺一段");
    // Only the first stage is set here; 邪八戒_post carries the move on to 土魔刺二 and the spikes. The
    // 600-frame lock runs well past the 40 and 200 frames of the two stages.
    add_status(m, "土魔刺一", 40);
    add_status(m, kLock, 600);
  }
  return MoveEnd::Go;
}

// Twelve earth spikes from two arcs around the boar, aimed at the hero nearest by |dh| + |dx|.
void earth_spikes(Game& g, std::int64_t l) {
  const auto& units = g.battle.单位;
  const Unit& u = unit_ref(g, l);
  // The aim falls back to the boar's own position when there is no hero; a negative best means
  // none has been found yet.
  double th = u.height, tx = u.x;
  double best = -1;
  for (const Unit& h : units) {
    if (!h.hero()) continue;
    const double d = jdz(h.height - u.height) + jdz(h.x - u.x);
    if (best < 0 || d < best) {
      best = d;
      th = h.height;
      tx = h.x;
    }
  }
  const double uh = u.height, ux = u.x;
  for (int arc = 0; arc < 2; ++arc) {
    for (int k = 0; k <= 5; ++k) {
      // px runs −80, −50, −20, 10, 40, 70. The upper arc bulges upward, from −1 at px −80 to 89 at
      // px 10, and the lower one dips from 21 to −69 at the same points.
      const double px = -80 + 30 * k;
      const auto sq = static_cast<std::int64_t>(px * px);
      const double ph = arc == 0 ? static_cast<double>(-fdiv(sq, 70) + 90)
                                 : static_cast<double>(fdiv(sq, 70) - 70);
      const double x = ux + px, height = uh + ph;
      const double dx = jdz(tx - x);
      // A spike exactly above or below its target is dropped, since ay is divided by dx.
      if (dx <= 0) continue;
      // The climb keeps the ratio of height to distance, so the spike heads straight for the
      // target: 1120 across and 224 down give ax 0.5 and ay −0.1.
      const double ax = dx / 2240;
      double ay = jdz(th - height) * ax / dx;
      if (height > th) ay = -ay;
      add_effect(g, height, x, "邪土刺", x < tx ? 1 : 0, l, 150, 0, {0.0, ay, ax});
    }
  }
}

// More than drawing: this hook advances the spike attack from stage one to stage two and then
// fires it, so the move depends on it being run.
void 邪八戒_post(Game& g, std::int64_t l, MonsterLook& look) {
  overlay(g, look, "邪猪斧");
  Unit& u = unit_ref(g, l);
  if (has_status(u, "战争怒吼")) overlay(g, look, "特战争怒吼");
  if (has_status(u, "土魔刺一")) {
    // A 2-frame stall renewed at each draw holds the boar for as long as the stage lasts and
    // lapses soon after.
    add_status(u, "顿", 2);
    overlay(g, look, "土魔刺1", -30, -30);
    if (shows(u, "土魔刺一")) add_status(u, "土魔刺二", 200);
  }
  if (has_status(u, "土魔刺二")) {
    add_all(u, {"霸体", "顿"}, 2);
    u.vx = 0;
    overlay(g, look, "土魔刺3", -30, -30);
    if (shows(u, "土魔刺二")) {
      play(g, "土魔刺二段");
      add_status(u, "顿", 10);
      earth_spikes(g, l);
    }
  }
}

MoveEnd 邪白龙(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  if (casting(u)) return MoveEnd::Go;
  play(g, "雷魔诀");
  add_status(u, "顿", 150);
  // Stage one's 130 frames and the 20 of stage two, added in 邪白龙_post, together fill the 150
  // frames of stall and hover.
  add_status(u, "雷魔诀一段", 130);
  add_all(u, {"滞空", "怪霸体"}, 150);
  add_status(u, kLock, 900);
  return MoveEnd::Go;
}

void 邪白龙_post(Game& g, std::int64_t l, MonsterLook& look) {
  Unit& u = unit_ref(g, l);
  if (has_status(u, "雷魔诀一段")) {
    if (every_frames(g, 12)) {
      if (const std::int64_t t = target_hero(g, l); t >= 0) {
        const Unit& h = unit_ref(g, t);
        if (h.x > u.x - 200 && h.x < u.x + 230 && h.height > u.height - 60 &&
            h.height < u.height + 120) {
          怪打(g, t, l, 100000);
        }
      }
    }
    if (const Image* img = find_sprite(g, g.randint(0, 1) == 0 ? "特雷魔诀1" : "特雷魔诀2")) {
      g.p().draw(g.randint(0, 1) == 0 ? *img : 反(*img), look.x - 170, look.y - 60);
    }
    // Fetched again because 怪打 may have run since u was taken.
    Unit& m = unit_ref(g, l);
    if (shows(m, "雷魔诀一段")) {
      play(g, "雷魔斩");
      add_status(m, "雷魔诀二段", 20);
      quake(g, 10);
    }
    // Returning here keeps the spear hidden and leaves stage two to begin on a later draw.
    return;
  }
  if (has_status(u, "雷魔诀二段")) {
    overlay(g, look, "特雷魔诀3", 60, -100, -160, -100);
    if (!shows(u, "雷魔诀二段")) return;
    quake(g, 10);
    const std::int64_t t = hero_in_reach(g, l, 150, 60, 120, 150);
    if (t < 0) return;
    怪打(g, t, l, 500000);
    // The index is checked again after the blow, which may have shortened the list. A hero level
    // with the dragon is thrown to the right.
    if (t < unit_count(g)) {
      const Unit& m = unit_ref(g, l);
      Unit& h = unit_ref(g, t);
      h.vx = h.x >= m.x ? 12 : -12;
    }
    return;
  }
  overlay(g, look, "邪龙枪");
}

// The evil monk's water pillar: the heroes under its top are struck as it erupts.
void evil_pillar_erupts(Game& g, std::size_t l, EffectVisit&) {
  pillar_erupts(g, l, "特邪水魔爆二段", 900000);
}

constexpr StraightRow k邪绿箭{.damage = 300};
constexpr StraightRow k邪土刺{.damage = 100000, .motion = ballistic};
constexpr MarkRow k邪水柱{.turn = evil_pillar_erupts};

}  // namespace

void add_disciple_moves(MonsterRows& r) {
  r.move.insert_or_assign("邪·沙僧", 邪沙僧);
  r.move.insert_or_assign("邪·悟空", 邪悟空);
  r.move.insert_or_assign("邪·唐僧", 邪唐僧);
  r.move.insert_or_assign("邪·八戒", 邪八戒);
  r.move.insert_or_assign("邪·白龙", 邪白龙);
  r.weapon.insert_or_assign("邪·沙僧", 邪沙僧_weapon);
  r.pre_draw.insert_or_assign("邪·悟空", 邪悟空_pre);
  r.post_draw.insert_or_assign("邪·悟空", 邪悟空_post);
  r.post_draw.insert_or_assign("邪·唐僧", 邪唐僧_post);
  r.post_draw.insert_or_assign("邪·八戒", 邪八戒_post);
  r.post_draw.insert_or_assign("邪·白龙", 邪白龙_post);
}

void add_disciple_effects(EffectSteps& s) {
  s.step.insert_or_assign("邪绿箭", straight<k邪绿箭>);
  s.step.insert_or_assign("邪土刺", straight<k邪土刺>);
  // Registered for the warning mark; the pillar it turns into is a separate kind, 特邪水魔爆二段, so this
  // row does not make it erupt again.
  s.step.insert_or_assign("特邪水魔爆二段假", mark<k邪水柱>);
}

}  // namespace vk::heaven
