// The bosses of the exquisite pagoda: the burrowing shield bearer, the thunder wings, the lotus
// child with his wheels and ring, and the pagoda-bearing heavenly king.
#include <algorithm>
#include <cmath>

#include "effects/monster_side/families.h"
#include "stages/bosses/heaven/common.h"

namespace vk::heaven {

namespace {

// --- 土行孙 -----------------------------------------------------------------------------------

MoveEnd 土行孙(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  // While the lock of one attack lasts, neither cooldown is even looked at.
  if (casting(u)) return MoveEnd::Go;
  if (!has_status(u, "不")) {
    add_status(u, "不", 150);
    add_all(u, {"冲击", "顿", kLock}, 60);
  } else if (!has_status(u, "不钻") && u.height < 210) {
    // Digging needs a height under 210. Higher up the branch is skipped without spending the
    // cooldown, so it is tried again once he is lower.
    add_status(u, "不钻", 400);
    add_status(u, "遁地动画", 40);
    add_all(u, {"遁地", "无敌", "怪霸体", "顿", kLock}, 120);
    add_effect(g, u.height, u.x, "破土", u.facing, -1, 40, 0);
  }
  return MoveEnd::Go;
}

void 土行孙_pre(Game& g, std::int64_t l, MonsterLook& look) {
  Unit& u = unit_ref(g, l);
  if (const int k = find_status(u, "遁地动画"); k >= 0) {
    const std::int64_t left = u.statuses[static_cast<std::size_t>(k)].frames;
    look.drawn = "钻地";
    // The picture sinks 10 a frame: 40 frames left gives 0, 1 left gives 390. Only the drawing
    // moves, not the unit. The 40 must match the length given to 遁地动画.
    look.y += static_cast<double>((40 - left) * 10);
    // Digging lasts 120 frames and 39 of them have passed here, so 81 hides him for exactly the
    // rest.
    if (left == 1) add_status(u, "隐身", 81);
  }
  if (shows(u, "遁地")) {
    // It comes up under the hero.
    quake(g, 5);
    add_status(u, kLock, 60);
    add_all(u, {"钻出", "无敌"}, 30);
    add_status(u, "顿", 35);
    if (const std::int64_t t = target_hero(g, l); t >= 0) {
      // The hero's x is copied before the bearer is written to. Without a target he surfaces where
      // he went down.
      const double x = unit_ref(g, t).x;
      unit_ref(g, l).x = x;
    }
    const Unit& m = unit_ref(g, l);
    add_effect(g, m.height, m.x, "破土", m.facing, -1, 40, 0);
  }
  Unit& m = unit_ref(g, l);
  // Both statuses can be present on the frame he surfaces, so the leap waits until 遁地 is gone.
  if (has_status(m, "钻出") && !has_status(m, "遁地")) {
    // The upward speed is set again whenever it has dropped below 2, so he keeps climbing for as
    // long as 钻出 lasts.
    if (m.vy < 2) m.vy = 20;
    look.drawn = "钻出";
    hit_front_heroes(g, l, 60, 120, 60, 25000);
  }
}

void 土行孙_post(Game& g, std::int64_t l, MonsterLook& look) {
  Unit& u = unit_ref(g, l);
  if (!has_status(u, "冲击")) return;
  // The speed is rewritten on each frame of the charge, so slowing from elsewhere does not build
  // up. The 60 frames leave room for about 12 rounds of blows.
  u.vx = u.facing == 1 ? 10 : -10;
  overlay(g, look, "冲击盾2", 20, 0, -20, 0);
  if (every_frames(g, 5)) hit_front_heroes(g, l, 60, 90, 90, 10000);
}

// --- 雷震子 -----------------------------------------------------------------------------------

MoveEnd 雷震子(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  if (casting(u)) return MoveEnd::Go;
  if (!has_status(u, "不雷")) {
    add_status(u, "不雷", 300);
    add_all(u, {"变紫", "无敌", "怪霸体", "顿"}, 90);
    // The lock runs 5 frames longer than the guarded pose, so no new attack can start during it.
    add_status(u, kLock, 95);
    const auto floor = static_cast<double>(g.battle.dbb) - 20;
    add_effect(g, floor, u.x, "雷1", u.facing, -1, 20, 0.0001, {5.0});
  } else if (!has_status(u, "不")) {
    add_status(u, "不", 600);
    u.vy += 4;
    add_all(u, {"顿", kLock}, 30);
    // The hole lives for 600 frames, as long as its cooldown, and black_hole leaves heroes alone
    // for the first 400.
    add_effect(g, u.height, u.x, "黑洞", u.facing, -1, 600, 0, {0.0});
  }
  return MoveEnd::Go;
}

void 雷震子_pre(Game& g, std::int64_t l, MonsterLook& look) {
  if (has_status(unit_ref(g, l), "变紫")) look.drawn = "雷震准备";
}

// --- 哪吒 -------------------------------------------------------------------------------------

MoveEnd 哪吒(Game& g, std::int64_t& l) {
  // The order sets the priority: lotus, wheels, ring. The wheels return after 120 frames but lock
  // him for only 60, and that gap is where the ring gets its turn.
  Unit& u = unit_ref(g, l);
  if (casting(u)) return MoveEnd::Go;
  if (!has_status(u, "不莲")) {
    add_status(u, "不莲", 1200);
    add_status(u, "莲花护体", 600);
    add_all(u, {"顿", kLock}, 30);
  } else if (!has_status(u, "不")) {
    add_status(u, "不", 120);
    u.vy = 4;
    add_all(u, {"顿", kLock}, 60);
    aimed_from(g, l, "风火轮", -50, -30, 900);
    aimed_from(g, l, "风火轮", -50, 30, 900);
  } else if (!has_status(u, "不丢")) {
    add_status(u, "不丢", 480);
    u.vy = 4;
    add_all(u, {"顿", kLock}, 60);
    recoil(u, 6);
    add_effect(g, u.height, u.x, "乾坤圈", u.facing, -1, 90, 9);
  }
  return MoveEnd::Go;
}

void 哪吒_post(Game& g, std::int64_t l, MonsterLook& look) {
  if (has_status(unit_ref(g, l), "莲花护体")) overlay(g, look, "红莲护体");
}

// --- 托塔天王 ---------------------------------------------------------------------------------

MoveEnd 托塔天王(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  if (casting(u)) return MoveEnd::Go;
  if (!has_status(u, "不丢")) {
    add_status(u, "不丢", 200);
    add_all(u, {"丢塔", "顿", kLock}, 30);
    recoil(u, 4);
    add_effect(g, u.height + 10, u.x, "托塔", u.facing, -1, 120, 10);
  } else if (!has_status(u, "不镇")) {
    add_status(u, "不镇", 800);
    add_all(u, {"丢塔", "顿", kLock}, 30);
    if (const std::int64_t t = target_hero(g, l); t >= 0) {
      // The pagoda is aimed at the hero's x at this moment and does not follow. With no target the
      // cooldown and the stagger are still spent.
      const double x = unit_ref(g, t).x;
      const Unit& m = unit_ref(g, l);
      add_effect(g, m.height + 800, x, "玲珑塔", m.facing, -1, 800, 0.0001, {0.0});
    }
  } else if (!has_status(u, "不黑")) {
    add_status(u, "不黑", 400);
    u.vy = 4;
    add_all(u, {"顿", "怪霸体", kLock}, 80);
    const double ahead = u.facing == 1 ? 270 : -270;
    // The shadow starts 220 below the floor. Its extra value of 20 is the rising speed that
    // pagoda_shadow wears down.
    add_effect(g, static_cast<double>(g.battle.dbb) - 220, u.x + ahead, "玲珑塔影", u.facing, -1,
               80, 0.0001, {20.0});
  }
  return MoveEnd::Go;
}

void 托塔天王_post(Game& g, std::int64_t l, MonsterLook& look) {
  if (!has_status(unit_ref(g, l), "丢塔")) overlay(g, look, "托塔", 60, 0, -60, 0);
}

// --- Effects ---------------------------------------------------------------------------------

// "雷1": a bolt mark.  Extra: bolts still to come.  As it turns it strikes the ground as "雷2"
// and lays the next mark 150 further on.
void thunder_turns(Game& g, std::size_t l, EffectVisit&) {
  auto& ufo = g.battle.ufo;
  Effect& e = ufo[l];
  // A mark laid with 5 gives five bolts: the counts 5, 4, 3 and 2 each lay another mark, and 1
  // ends the chain. At 150 apart, the last bolt strikes 600 from the first.
  const double count = extra_at(e, 0);
  if (count > kTiny) {
    set_extra(e, 0, count - 1);
    e.life = 30;
    quake(g, 5);
    if (count - 1 > kTiny) {
      // The copy is taken before the rename, so the next mark is still 雷1 and carries the reduced
      // count.
      Effect next = e;
      next.x += e.dir == 1 ? 150 : -150;
      next.life = 10;
      e.kind = "雷2";
      // Adding to the list may move its storage and leave e dangling, so every write to e comes
      // before this and the function returns right after.
      ufo.push_back(std::move(next));
      return;
    }
  }
  ufo[l].kind = "雷2";
}

// "黑洞": after 400 frames it sinks and swallows: every hero is pulled in and silenced.
StepEnd black_hole(Game& g, std::size_t l, EffectVisit&) {
  Effect& e = g.battle.ufo[l];
  if (e.life > 200) return StepEnd::Draw;
  const double vy = extra_at(e, 0) - 0.3;
  set_extra(e, 0, vy);
  // The sinking speeds up by 0.3 a frame, and the maximum stops the hole at the floor.
  e.height = std::max(static_cast<double>(g.battle.dbb), e.height + vy);
  e.speed = 0.0001;
  const double height = e.height, x = e.x;
  for (auto& h : g.battle.单位) {
    if (!h.hero()) continue;
    pull_toward(h, height, x);
    add_status(h, "顿", 5);
    // Renewed on every frame for each hero, so the silence runs on for up to 60 frames after the
    // hole is gone.
    add_status(h, "沉默", 60);
    add_status(h, "沉默符号", 60);
  }
  return StepEnd::Draw;
}

// "乾坤圈": the ring drags every hero after it as it flies.
StepEnd ring(Game& g, std::size_t l, EffectVisit&) {
  const Effect& e = g.battle.ufo[l];
  const double height = e.height, x = e.x;
  for (auto& h : g.battle.单位) {
    if (!h.hero()) continue;
    pull_toward(h, height, x, 3);
    // Two frames, renewed on each visit, so the hold ends almost as soon as the ring does.
    add_status(h, "顿", 2);
  }
  return StepEnd::Draw;
}

// "玲珑塔": the pagoda drops on a hero and pins whoever stands under it once it is down.
StepEnd pagoda(Game& g, std::size_t l, EffectVisit& v) {
  // These shifts touch only where the picture is drawn; the hit tests below use e.x and e.height.
  v.sx -= 30;
  v.sy -= 240;
  Effect& e = g.battle.ufo[l];
  const auto floor = static_cast<double>(g.battle.dbb);
  // Decided before the move, so the landing frame still counts as falling. That frame gives the
  // single quake, and the pinning begins on the next.
  const bool falling = e.height > floor;
  if (falling) {
    // The fall gains 1 a frame, so a drop of 800 takes about 40 frames. With a life of 800, the
    // pagoda then stands for most of its time.
    const double vy = extra_at(e, 0) - 1;
    set_extra(e, 0, vy);
    e.height = std::max(floor, e.height + vy);
    if (e.height <= floor) quake(g, 10);
    if (every_frames(g, 3)) {
      const std::int64_t h = nearest_hero(g, e.x);
      if (hero_in_box(g, h, e, 60, 300, 120)) strike_hero(g, h, 10000);
    }
    return StepEnd::Draw;
  }
  const std::int64_t h = nearest_hero(g, e.x);
  // Only the hero nearest to the pagoda's x is tested. The short statuses and zeroed speeds are
  // renewed on each frame, so the hero is held while inside the box.
  if (hero_in_box(g, h, e, 180, 60, 90)) {
    Unit& hero = unit_ref(g, h);
    add_all(hero, {"顿", "受击"}, 2);
    hero.vx = 0;
    hero.vy = 0;
  }
  return StepEnd::Draw;
}

// "玲珑塔影": the pagoda's shadow rises out of the ground, curses whoever it touches, and sinks.
StepEnd pagoda_shadow(Game& g, std::size_t l, EffectVisit& v) {
  v.sx -= 180;
  Effect& e = g.battle.ufo[l];
  double vy = extra_at(e, 0);
  // The speed moves 1 toward zero per frame. From 20 it adds 19 + 18 + ... + 1 = 190 of height and
  // then rests at 0, until the last 20 frames send the shadow down again.
  vy += vy > 0 ? -1 : (vy < 0 ? 1 : 0);
  if (e.life == 20) vy = -20;
  set_extra(e, 0, vy);
  e.height += vy;
  const std::int64_t h = nearest_hero(g, e.x);
  // 李靖 also serves as a mark of who was already struck. Its 300 frames outlast the shadow's 80, so
  // a hero who still carries it is not hit again on each frame.
  if (!hero_in_box(g, h, e, 60, 240) || has_status(unit_ref(g, h), "李靖")) return StepEnd::Draw;
  strike_hero(g, h, 10000);
  if (h < unit_count(g) && unit_ref(g, h).hero()) {
    Unit& hero = unit_ref(g, h);
    // Taken from the hp left after the blow: 3000 gives 200.
    add_status(hero, "李靖", 300, {fdiv(hero.hp, 15)});
  }
  return StepEnd::Draw;
}

constexpr StraightRow k风火轮{.damage = 50000, .motion = ballistic};
constexpr StraightRow k托塔{.damage = 40000, .draw_dx = -30, .draw_dy = -30};
constexpr MarkRow k雷1{.turn = thunder_turns};
constexpr HazardRow k雷2{
    .period = 4, .box = {180, 60, 90}, .blow = {.damage = 10000}, .draw_dy = -120};

}  // namespace

void add_pagoda_moves(MonsterRows& r) {
  r.move.insert_or_assign("土行孙", 土行孙);
  r.move.insert_or_assign("雷震子", 雷震子);
  r.move.insert_or_assign("哪吒", 哪吒);
  r.move.insert_or_assign("托塔天王", 托塔天王);
  r.pre_draw.insert_or_assign("土行孙", 土行孙_pre);
  r.post_draw.insert_or_assign("土行孙", 土行孙_post);
  r.pre_draw.insert_or_assign("雷震子", 雷震子_pre);
  r.post_draw.insert_or_assign("哪吒", 哪吒_post);
  r.post_draw.insert_or_assign("托塔天王", 托塔天王_post);
}

void add_pagoda_effects(EffectSteps& s) {
  // 雷2 is not added directly by a move; marks become it in thunder_turns, so its key must match
  // the string written there.
  auto& m = s.step;
  m.insert_or_assign("风火轮", straight<k风火轮>);
  m.insert_or_assign("托塔", straight<k托塔>);
  m.insert_or_assign("雷1", mark<k雷1>);
  m.insert_or_assign("雷2", hazard<k雷2>);
  m.insert_or_assign("黑洞", black_hole);
  m.insert_or_assign("乾坤圈", ring);
  m.insert_or_assign("玲珑塔", pagoda);
  m.insert_or_assign("玲珑塔影", pagoda_shadow);
}

}  // namespace vk::heaven
