// The eight immortals turned wicked (one per crossing of the sea, all together in the final
// palace), the peach of the longevity garden and the year beast of the snow mountain.
#include <cmath>

#include "effects/monster_side/families.h"
#include "stages/bosses/heaven/common.h"

namespace vk::heaven {

namespace {

// A move on a plain cooldown with a stagger: answers true on the frame it starts.
bool start(Game& g, Unit& u, std::string_view cooldown, std::int64_t every_frames,
           std::int64_t pause) {
  // When this answers false nothing is staggered. The parameter every_frames hides the function of
  // the same name inside this body.
  if (!cooldown_over(g, u, cooldown, every_frames, every_frames)) return false;
  add_status(u, "顿", pause);
  return true;
}

int random_dir(Game& g) {
  return static_cast<int>(g.randint(0, 1));
}

// Something that rises from the ground under a random hero.
void under_a_hero(Game& g, std::int64_t l, std::string_view kind) {
  // A negative index means there is nobody to aim at. The caller's cooldown and stagger are
  // already spent by then, so the attack is simply lost.
  const std::int64_t i = random_other_unit(g);
  if (i < 0) return;
  add_effect(g, 0, unit_ref(g, i).x, kind, random_dir(g), l, 180, 0, {0.0});
}

// The top of the view, where falling things start.
double sky(const Game& g) {
  // Adding the view's offset ties the starting height to the current view and not to a fixed place
  // in the world.
  return g.battle.zsj.offset + 886;
}

MoveEnd 魔铁拐李(Game& g, std::int64_t& l) {
  // The two attacks have independent cooldowns and may begin in the same frame. The unit is looked
  // up again below because the first attack ran in between.
  if (start(g, unit_ref(g, l), "不", 150, 30)) under_a_hero(g, l, "拐李魔爪");
  Unit& u = unit_ref(g, l);
  if (start(g, u, "不吸", 310, 70)) {
    // The abyss has speed 0 and 60 frames to live, and it acts only on its last one, so heroes see
    // it well ahead of the pull. The immortal's 70-frame stagger outlasts it.
    add_effect(g, u.height - 30, u.x, "拐李深渊", random_dir(g), l, 60, 0, {0.0});
  }
  return MoveEnd::Go;
}

// The splitting takes two steps: 不分 opens it and sets 分 for 30 frames, and the three copies appear
// when shows() answers for 分. Each step has its own recoil.
MoveEnd 魔张果老(Game& g, std::int64_t& l) {
  if (start(g, unit_ref(g, l), "不", 120, 30)) under_a_hero(g, l, "竹筒");
  Unit& u = unit_ref(g, l);
  if (start(g, u, "不分", 320, 40)) {
    add_status(u, "分", 30);
    recoil(u, 9);
  }
  if (shows(u, "分")) {
    recoil(u, 4);
    for (int i = 0; i < 3; ++i) {
      const Unit& m = unit_ref(g, l);
      // Each copy is scattered on its own, up to 30 in height and 60 sideways, but all three fly
      // the same way at speed 11.
      const auto dh = static_cast<double>(g.randint(-30, 30));
      const auto dx = static_cast<double>(g.randint(-60, 60));
      add_effect(g, m.height + dh, m.x + dx, "果老分身", m.facing, -1, 180, 11);
    }
  }
  return MoveEnd::Go;
}

MoveEnd 魔韩湘子(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  if (cooldown_over(g, u, "不吹", 330, 330)) {
    // The flute plays for 100 frames and the sleep lasts 90. The loop covers the whole unit list,
    // so the player of the flute gets the status as well.
    add_all(u, {"吹箫", "顿"}, 100);
    // The flute puts every unit on the field to sleep, its own side too.
    for (auto& any : g.battle.单位) add_status(any, "眠", 90);
  }
  Unit& m = unit_ref(g, l);
  // The test for 吹箫 must stay in front of start(): while the flute plays, start() is not called
  // and 不放 is not used up. A fresh immortal thus sends the sleep wave right after the long tune.
  if (!has_status(m, "吹箫") && start(g, m, "不放", 330, 30)) {
    add_status(m, "吹箫", 20);
    add_effect(g, m.height, m.x, "眠", m.facing, -1, 360, 5);
  }
  return MoveEnd::Go;
}

MoveEnd 魔汉钟离(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  if (start(g, u, "不", 160, 30)) {
    recoil(u, 5);
    add_effect(g, u.height, u.x, "邪旋风", u.facing, -1, 240, 8);
  }
  Unit& m = unit_ref(g, l);
  // The shield holds for 160 of the 320 frames between uses, so it is up half the time. Its
  // picture comes from the guard_overlay entry registered for this immortal.
  if (start(g, m, "不反", 320, 30)) add_status(m, "金盾", 160);
  return MoveEnd::Go;
}

MoveEnd 魔吕洞宾(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  if (start(g, u, "不", 170, 30)) {
    recoil(u, 5);
    add_effect(g, u.height, u.x, "剑气", u.facing, -1, 240, 10);
  }
  Unit& m = unit_ref(g, l);
  if (start(g, m, "不落", 340, 90)) {
    const double x = m.x;
    const double ahead = m.facing == 1 ? 120 : -120;
    // Ten swords, 120 apart, reach from the immortal to 1080 ahead. Their first vertical speeds
    // run from -12 to 6, so the nearest falls at once while the farthest climbs for about 15
    // frames, losing 0.4 a frame. The landings therefore sweep outward.
    for (int z = 0; z <= 9; ++z) {
      add_effect(g, sky(g), x + ahead * z, "落剑", random_dir(g), l, 180, 0,
                 {static_cast<double>(2 * z - 12)});
    }
  }
  return MoveEnd::Go;
}

MoveEnd 魔何仙姑(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  if (start(g, u, "不", 170, 30)) {
    recoil(u, 3);
    add_effect(g, u.height, u.x, "莲花", u.facing, -1, 240, 8);
  }
  Unit& m = unit_ref(g, l);
  if (start(g, m, "不反", 340, 30)) add_status(m, "莲花护体", 170);
  return MoveEnd::Go;
}

MoveEnd 魔蓝采和(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  if (start(g, u, "不", 210, 30)) {
    recoil(u, 3);
    // This petal is thrown: it flies at speed 9 and starts upward at 5, losing 0.3 a frame, so it
    // arcs over after about 17 frames. The peach drops the same kind with both values at 0.
    add_effect(g, u.height, u.x, "落瓣", u.facing, -1, 240, 9, {5.0});
  }
  Unit& m = unit_ref(g, l);
  if (start(g, m, "不反", 420, 30)) add_status(m, "莲花护体", 190);
  return MoveEnd::Go;
}

MoveEnd 魔曹国舅(Game& g, std::int64_t& l) {
  // There is no cooldown status and no stagger here, so throwing plates does not hold this
  // immortal in place.
  if (every_frames(g, 95)) from_a_side(g, "飞板", l, 380);
  return MoveEnd::Go;
}

// --- The peach -------------------------------------------------------------------------------

constexpr std::int64_t kStiffLength = 120;

// Three independent cooldowns drive the peach, so ice and petals keep coming even while it is
// stiff.
MoveEnd 蟠桃(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  // It never moves.
  add_all(u, {"怪霸体", "顿"}, 2);
  if (cooldown_over(g, u, "不僵", 702, 702)) add_status(u, "僵", kStiffLength);
  // The protection is renewed for 2 frames at a time, so it lapses right after 僵 ends and needs no
  // clean-up of its own.
  if (has_status(u, "僵")) add_status(u, "无敌", 2);
  if (cooldown_over(g, u, "不冰", 200, 200)) from_a_side(g, "寒冰", l, 180);
  if (cooldown_over(g, unit_ref(g, l), "不瓣", 50, 50)) {
    // The petals start at a random spot across the width of the current view, with up to 60 beyond
    // it.
    const auto x = g.battle.zsj.x + static_cast<double>(g.randint(0, k总宽 + 60));
    add_effect(g, sky(g), x, "落瓣", random_dir(g), l, 180, 0, {0.0});
  }
  return MoveEnd::Go;
}

void 蟠桃_pre(Game& g, std::int64_t l, MonsterLook& look) {
  if (has_status(unit_ref(g, l), "僵")) look.drawn = "僵桃";
}

// --- The year beast --------------------------------------------------------------------------

MoveEnd 年兽(Game& g, std::int64_t& l) {
  // The cooldown is spent even when there is no other unit to aim at, and no star falls then.
  if (cooldown_over(g, unit_ref(g, l), "不星", 90, 90)) {
    if (const std::int64_t i = random_other_unit(g); i >= 0) {
      add_effect(g, sky(g), unit_ref(g, i).x, "落星", random_dir(g), l, 180, 0, {0.0});
    }
  }
  Unit& u = unit_ref(g, l);
  if (cooldown_over(g, u, "不吼", 330, 330)) {
    add_all(u, {"顿", "怪霸体"}, 100);
    quake(g, 90);
    // Two waves leave in opposite directions, so the roar reaches both sides whichever way the
    // beast faces. The speed 21.6 equals the reset value in k声波, and the two should change
    // together.
    add_effect(g, u.height, u.x, "声波", 1, -1, 100, 21.6, {5.0, 1.0});
    add_effect(g, u.height, u.x, "声波", 0, -1, 100, 21.6, {5.0, 1.0});
  }
  return MoveEnd::Go;
}

void 年兽_pre(Game& g, std::int64_t, MonsterLook& look) {
  look.y += 60;
  // The remainder runs from 0 to 19, and 0 to 10 show the second picture: 11 frames of it, then 9
  // of the usual one. The battle clock is shared, so several beasts would change in step.
  if (g.battle.shijian % 20 <= 10) look.drawn = "年兽2";
}

// --- Drawing of the immortals ------------------------------------------------------------------

void 韩湘子_weapon(Game& g, std::int64_t l, MonsterLook& look) {
  if (has_status(unit_ref(g, l), "吹箫")) {
    overlay(g, look, "玉箫", 0, -10);
  } else {
    overlay(g, look, "玉箫", 0, 30);
  }
}

// The names are template arguments, which is why they are kept as the constant arrays below: a
// string literal cannot be passed there directly. Each instance then has the plain hook signature
// and needs no captured state.
template <const char* Status, const char* Picture, int DX, int DY>
void guard_overlay(Game& g, std::int64_t l, MonsterLook& look) {
  if (has_status(unit_ref(g, l), Status)) overlay(g, look, Picture, DX, DY);
}
constexpr char k金盾[] = "金盾";
constexpr char k莲花护体[] = "莲花护体";
constexpr char k慈心妙莲[] = "慈心妙莲";
constexpr char k地魁花篮[] = "地魁花篮";

// --- Effects ---------------------------------------------------------------------------------

// Rises out of the ground, speeding up.
void rises(Game&, Effect& e) {
  // The speed lives in extra field 0, so whoever adds the effect must supply it. Starting from 0,
  // the thing has risen 0.05 * n * (n + 1) after n frames, which is 183 after 60.
  const double vy = extra_at(e, 0) + 0.1;
  set_extra(e, 0, vy);
  e.height += vy;
}
template <int Tenths>
void falls_faster(Game&, Effect& e) {
  // Tenths is the speed lost per frame in tenths: 3 means 0.3. From rest that makes a fall of 63
  // in 20 frames.
  const double vy = extra_at(e, 0) - Tenths / 10.0;
  set_extra(e, 0, vy);
  e.height += vy;
}
void speeds_up_01(Game&, Effect& e) {
  e.speed += 0.1;
}
void speeds_up_02(Game&, Effect& e) {
  e.speed += 0.2;
}
void frozen_180(Game& g, std::int64_t hero, std::size_t) {
  if (hero < unit_count(g) && unit_ref(g, hero).hero()) add_status(unit_ref(g, hero), "冰冻", 180);
}
// The ice shard freezes a hero and flings it on along its way.
void frozen_and_flung(Game& g, std::int64_t hero, std::size_t l) {
  frozen_180(g, hero, l);
  // The range is checked again because the blow may have taken the hero off the list. The fling
  // follows the shard's own direction and not the side the hero stands on.
  if (hero < unit_count(g)) unit_ref(g, hero).vx = g.battle.ufo[l].dir == 1 ? 18 : -18;
}
// Works after the wave's blow, so the index is checked before it is used. Stagger and sleep are
// given the same 60 frames.
void put_to_sleep(Game& g, std::int64_t hero, std::size_t) {
  if (hero >= unit_count(g) || !unit_ref(g, hero).hero()) return;
  add_all(unit_ref(g, hero), {"顿", "眠"}, 60);
}
// The roar throws a hero back against its way, then holds it.
void pushed_back(Game& g, std::int64_t hero, std::size_t l) {
  if (hero < unit_count(g)) unit_ref(g, hero).vx = g.battle.ufo[l].dir == 1 ? -5 : 5;
}
void held_90(Game& g, std::int64_t hero, std::size_t) {
  if (hero < unit_count(g) && unit_ref(g, hero).hero()) add_status(unit_ref(g, hero), "顿", 90);
}

constexpr StraightRow k邪旋风{.damage = 20000};
constexpr StraightRow k剑气{.damage = 20000};
constexpr StraightRow k莲花{.damage = 20000};
constexpr StraightRow k果老分身{.damage = 8000};
constexpr StraightRow k飞板{.damage = 60000, .motion = speeds_up_01};
constexpr FallingRow k落星{
    .motion = falls_faster<3>, .box = box(60, 60), .blow = {.damage = 10000}};
constexpr FallingRow k魔爪{.motion = rises, .box = box(60, 60), .blow = {.damage = 10000}};
constexpr FallingRow k落剑{
    .motion = falls_faster<4>, .box = box(60, 60), .blow = {.damage = 10000}};
constexpr FallingRow k落瓣{
    .motion = falls_faster<3>, .box = box(60, 60), .blow = {.damage = 2000, .after = frozen_180}};
constexpr FallingRow k寒冰{.motion = speeds_up_02,
                           .box = box(60, 60),
                           .blow = {.damage = 10000, .after = frozen_and_flung}};
// With no motion given, the wave travels by its speed alone.
constexpr FallingRow k眠{.box = box(60, 60), .blow = {.damage = 30000, .after = put_to_sleep}};
// The push is set as the before step and the hold as the after step, so the hero already has its
// backward speed when the blow lands. The reset of 21.6 is nine times the decay of 2.4.
constexpr ChainRow k声波{.decay = 2.4,
                         .reset = 21.6,
                         .period = 5,
                         .box = box(60, 60),
                         .blow = {.damage = 4000, .before = pushed_back, .after = held_90},
                         .left_field = 0,
                         .draw_dx = -30,
                         .draw_dy = -30};

// The sleep wave is drawn the same way round whichever way it flies.
StepEnd sleep_wave(Game& g, std::size_t l, EffectVisit& v) {
  // The flag has to be set on each visit, which is why this step wraps falling_object and is not
  // registered through the falling template.
  v.flag = 1;
  return falling_object(g, l, v, k眠);
}

// The abyss yanks every hero toward it on its last frame.
StepEnd abyss(Game& g, std::size_t l, EffectVisit&) {
  const Effect& e = g.battle.ufo[l];
  if (e.life != 1) return StepEnd::Draw;
  // Copied up front so that every hero is measured from the same point.
  const double height = e.height, x = e.x;
  for (auto& h : g.battle.单位) {
    if (!h.hero()) continue;
    const double dx = x - h.x, dh = height - h.height;
    h.vx = abyss_pull(dx);
    // The upward or downward speed follows the root of the gap and keeps its sign: a hero 81 above
    // the abyss gets 9 * 2 / 3 = 6 downward. Distance sets no limit, so heroes anywhere on the
    // field are caught.
    h.vy = std::copysign(std::sqrt(jdz(dh)) * 2 / 3, dh);
    add_status(h, "顿", 10);
  }
  return StepEnd::Draw;
}

}  // namespace

void add_immortal_moves(MonsterRows& r) {
  r.move.insert_or_assign("魔铁拐李", 魔铁拐李);
  r.move.insert_or_assign("魔张果老", 魔张果老);
  r.move.insert_or_assign("魔韩湘子", 魔韩湘子);
  r.move.insert_or_assign("魔汉钟离", 魔汉钟离);
  r.move.insert_or_assign("魔吕洞宾", 魔吕洞宾);
  r.move.insert_or_assign("魔何仙姑", 魔何仙姑);
  r.move.insert_or_assign("魔蓝采和", 魔蓝采和);
  r.move.insert_or_assign("魔曹国舅", 魔曹国舅);
  r.move.insert_or_assign("蟠桃", 蟠桃);
  r.move.insert_or_assign("年兽", 年兽);
  r.pre_draw.insert_or_assign("蟠桃", 蟠桃_pre);
  r.pre_draw.insert_or_assign("年兽", 年兽_pre);
  r.weapon.insert_or_assign("魔韩湘子", 韩湘子_weapon);
  r.post_draw.insert_or_assign("魔汉钟离", guard_overlay<k金盾, k金盾, 0, 0>);
  // Two immortals share the status 莲花护体 but show different pictures for it, so the picture is
  // chosen by the monster's entry and not by the status.
  r.post_draw.insert_or_assign("魔何仙姑", guard_overlay<k莲花护体, k慈心妙莲, 0, 30>);
  r.post_draw.insert_or_assign("魔蓝采和", guard_overlay<k莲花护体, k地魁花篮, 0, -50>);
}

void add_immortal_effects(EffectSteps& s) {
  auto& m = s.step;
  m.insert_or_assign("邪旋风", straight<k邪旋风>);
  m.insert_or_assign("剑气", straight<k剑气>);
  m.insert_or_assign("莲花", straight<k莲花>);
  m.insert_or_assign("果老分身", straight<k果老分身>);
  m.insert_or_assign("飞板", straight<k飞板>);
  m.insert_or_assign("落星", falling<k落星>);
  m.insert_or_assign("拐李魔爪", falling<k魔爪>);
  // The bamboo behaves exactly like the claw; only the kind string differs.
  m.insert_or_assign("竹筒", falling<k魔爪>);
  m.insert_or_assign("落剑", falling<k落剑>);
  m.insert_or_assign("落瓣", falling<k落瓣>);
  m.insert_or_assign("寒冰", falling<k寒冰>);
  m.insert_or_assign("眠", sleep_wave);
  m.insert_or_assign("声波", chain<k声波>);
  m.insert_or_assign("拐李深渊", abyss);
}

}  // namespace vk::heaven
