// The bull demon king of the bull valley, in three phases.  First a charging bull; then the
// king in black fog, who winds up and either turns back into the bull for a while or grabs the
// nearest hero and drinks its life; last his heart, open only half the time, with the giant body
// behind it, two hands that rise and slam, and fire spouting from the ground.  The deaths that
// change one phase into the next are the phase rules of the damage resolution.
#include <algorithm>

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

constexpr double kW = k总宽;

// --- Phase one, and the bull form of phase two -------------------------------------------------

// The bull form goes back to the king on time, even under a stun.
MoveEnd bull_form_ends(Game& g, std::int64_t& l) {
  if (!strikes_now(unit_ref(g, l), "变回来")) return MoveEnd::Go;
  change_form(g, l, "牛魔王·贰", 3, 400);
  add_boss_entry(g, l);
  return MoveEnd::Go;
}

// The rage of the bull: red fire around it while it is untouchable.
void 牛魔王壹_pre(Game& g, std::int64_t l, MonsterLook& look) {
  if (has_status(unit_ref(g, l), "无敌")) overlay(g, look, "牛魔怒火", 40, 60);
}

// --- Phase two ----------------------------------------------------------------------------------

constexpr std::int64_t kFogPeriod = 480;
constexpr std::int64_t kFogFrames = 60;
constexpr std::int64_t kWindUpPeriod = 300;
constexpr std::int64_t kWindUp = 30;
constexpr std::int64_t kBullFrames = 120;
constexpr std::int64_t kGrabFrames = 90;

MoveEnd 牛魔王贰(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  if (!has_status(u, "黑雾") && !has_status(u, "牛魔在准备")) {
    add_statuses(u, {{"黑雾", kFogPeriod}, {"放黑雾", kFogFrames}, {"顿", kFogFrames}});
  }
  if (!has_status(u, "牛魔准备") && !has_status(u, "放黑雾")) {
    add_statuses(u, {{"牛魔准备", kWindUpPeriod}, {"牛魔在准备", kWindUp}, {"顿", kWindUp}});
  }
  if (!strikes_now(u, "牛魔在准备")) return MoveEnd::Go;
  if (g.randint(1, 2) == 1) {
    // The bull form: untouchable for all of its time.
    change_form(g, l, "牛魔王·壹", 15, 300);
    add_statuses(unit_ref(g, l), {{"变回来", kBullFrames}, {"无敌", kBullFrames}});
    return MoveEnd::Go;
  }
  // The grab, on the nearest hero close in front or behind.
  const std::int64_t t = nearest_within(g, l, 180, 60, 120);
  if (t < 0) return MoveEnd::Go;
  Unit& h = unit_ref(g, t);
  add_status(h, "顿", kGrabFrames);
  play(g, "打");
  add_effect(g, h.height, h.x, "牛魔抓", unit_ref(g, l).facing, l, kGrabFrames, 0);
  add_status(unit_ref(g, l), "顿", kGrabFrames);
  return MoveEnd::Go;
}

// The black fog burns whoever stands in it, and holds the king still.
void 牛魔王贰_post(Game& g, std::int64_t l, MonsterLook& look) {
  if (!has_status(unit_ref(g, l), "放黑雾")) return;
  if (every_frames(g, 5)) {
    const Unit& m = unit_ref(g, l);
    std::int64_t targets[2];
    int n = 0;
    for (std::int64_t h = 0; h <= (g.battle.贰 == 1 ? 1 : 0); ++h) {
      if (!hero_box(g, h, l, 90, 120, 1e18)) continue;
      const double hx = unit_ref(g, h).x;
      if (hx > m.x - 120 && hx < m.x + 150) targets[n++] = h;
    }
    for (int i = 0; i < n; ++i) {
      怪打(g, targets[i], l, 250);
      unit_ref(g, l).vx = 0;
    }
  }
  overlay(g, look, "特黑雾", -90, -90);
}

// The grab drinks life: while its owner is still the king of phase two, every 15 frames the
// hero held is struck with the king as attacker, stopped, and the king heals.
StepEnd 牛魔抓_step(Game& g, std::size_t l, EffectVisit&) {
  if (!every_frames(g, 15)) return StepEnd::Draw;
  const Effect& e = g.battle.ufo[l];
  const std::int64_t owner = owner_as_attacker(g, e, "牛魔王·贰");
  if (owner < 0) return StepEnd::Draw;
  const std::int64_t hero = hero_in(g, l, box(60, 60));
  if (hero < 0) return StepEnd::Draw;
  怪打(g, hero, owner, 50);
  if (hero < unit_count(g)) unit_ref(g, hero).vx = 0;
  if (owner < unit_count(g) && unit_ref(g, owner).name == "牛魔王·贰") {
    Unit& boss = unit_ref(g, owner);
    boss.hp = std::min(boss.max_hp, boss.hp + 1000);
  }
  return StepEnd::Draw;
}

// --- Phase three: the heart ---------------------------------------------------------------------

constexpr std::int64_t kGuardPeriod = 600;
constexpr std::int64_t kGuardFrames = 300;
constexpr std::int64_t kFirePeriod = 300;
constexpr std::int64_t kSlamPeriod = 200;
constexpr double kHandTop = 240;  // a risen hand's lift

// The hand data: [x, lift, sway counter, slam flag, vertical speed].
enum Hand : std::size_t { kHandX, kLift, kSway, kSlam, kSpeed };

MoveEnd 牛魔王叁(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  if (!has_status(u, "保护心脏")) {
    add_statuses(u, {{"保护心脏", kGuardPeriod}, {"无敌", kGuardFrames}});
  }
  if (move_ready(u, "喷火", kFirePeriod)) {
    const auto far = static_cast<std::int64_t>(kW / 2 + 120);
    const std::int64_t vents = g.randint(3, 7);
    for (std::int64_t i = 0; i < vents; ++i) {
      std::int64_t d = 0;
      do {
        d = g.randint(-far, far);
      } while (d >= -120 && d <= 120);
      const Unit& m = unit_ref(g, l);
      for (const double rise : {0.0, 24.0, 33.6}) {
        add_effect(g, m.height, m.x + static_cast<double>(d), "冒火", m.facing, l, 50, 0, {rise});
      }
    }
  }
  Unit& m = unit_ref(g, l);
  for (const std::string_view hand : {"左手", "右手"}) {
    const int k = find_status(m, hand);
    if (k < 0) continue;
    Status& s = m.statuses[static_cast<std::size_t>(k)];
    if (s.frames > 0) continue;
    if (s.extras.size() <= kSpeed) s.extras.resize(kSpeed + 1, Extra{0.0});
    s.extras[kSlam] = 1.0;
    s.frames = kSlamPeriod;
  }
  return MoveEnd::Go;
}

// One hand's motion and strikes for this frame.  The slam strikes on every 10th frame of the
// slam itself (counted from its start by the hand's own count, set to 200 when it began), so
// every slam strikes a hero standing under the hand as it comes down, whatever the frame counter
// was when the slam began.
void move_hand(Game& g, std::int64_t l, Status& s) {
  if (s.extras.size() <= kSpeed) s.extras.resize(kSpeed + 1, Extra{0.0});
  const auto get = [&s](Hand i) { return extra_number(s.extras[i]); };
  const auto put = [&s](Hand i, double v) { s.extras[i] = v; };
  const double mx = unit_ref(g, l).x;
  if (get(kSlam) == 1) {
    double v = get(kSpeed);
    if (v > 0) v = 0;
    v -= 0.5;
    put(kSpeed, v);
    put(kLift, get(kLift) + v);
    if ((kSlamPeriod + 1 - s.frames) % 10 == 0) {
      const double hx = get(kHandX), top = 200 + get(kLift);
      std::int64_t targets[2];
      int n = 0;
      for (std::int64_t h = 0; h <= (g.battle.贰 == 1 ? 1 : 0); ++h) {
        if (h >= unit_count(g) || !unit_ref(g, h).hero()) continue;
        const Unit& hero = unit_ref(g, h);
        if (jdz(hero.x - hx) < 120 && jdz(hero.height - top) < 90) targets[n++] = h;
      }
      for (int i = 0; i < n; ++i) 怪打(g, targets[i], l, 800);
      unit_ref(g, l).vx = 0;
    }
    if (get(kLift) <= -10) {
      put(kSlam, 0);
      quake(g, 10);
    }
    return;
  }
  if (get(kLift) < kHandTop) {
    const double v = get(kSpeed) + 0.5;
    put(kSpeed, v);
    if (v > 0) put(kLift, get(kLift) + v);
    if (get(kLift) >= kHandTop) {
      put(kLift, kHandTop);
      put(kSpeed, 0);
    }
    return;
  }
  // Hovering: the hand sways to and fro within 480 of the heart.
  const auto redraw = [&] { put(kSway, g.randint(0, 1) == 0 ? 1.0 : -1.0); };
  const double sway = get(kSway);
  if (sway > 0) {
    if (get(kHandX) <= mx + 480) put(kHandX, get(kHandX) + 4);
    put(kSway, sway + 1);
    if (sway + 1 > 30) redraw();
  } else if (sway < 0) {
    if (get(kHandX) >= mx - 480) put(kHandX, get(kHandX) - 4);
    put(kSway, sway - 1);
    if (sway - 1 < -30) redraw();
  }
}

void 牛魔王叁_post(Game& g, std::int64_t l, MonsterLook&) {
  for (const std::string_view hand : {"左手", "右手"}) {
    const int k = find_status(unit_ref(g, l), hand);
    if (k < 0) continue;
    move_hand(g, l, unit_ref(g, l).statuses[static_cast<std::size_t>(k)]);
    // Strikes may move nothing in the unit list, but look the hand up again all the same.
    const int k2 = find_status(unit_ref(g, l), hand);
    if (k2 < 0) continue;
    const Status& s = unit_ref(g, l).statuses[static_cast<std::size_t>(k2)];
    const Image* img = find_sprite(g, "牛魔手");
    if (!img || !*img) continue;
    const double x = view_x(g, s.num(kHandX));
    const double y = view_y(g, static_cast<double>(g.battle.dbb) + s.num(kLift));
    g.p().draw(hand == "左手" ? 反(*img) : *img, x, y);
  }
}

}  // namespace

void add_bull_rows(MonsterRows& r) {
  r.timer.insert_or_assign("牛魔王·壹", bull_form_ends);
  r.pre_draw.insert_or_assign("牛魔王·壹", 牛魔王壹_pre);
  r.move.insert_or_assign("牛魔王·贰", 牛魔王贰);
  r.post_draw.insert_or_assign("牛魔王·贰", 牛魔王贰_post);
  r.move.insert_or_assign("牛魔王·叁", 牛魔王叁);
  r.post_draw.insert_or_assign("牛魔王·叁", 牛魔王叁_post);
}

void add_bull_effects(EffectSteps& s) {
  s.step.insert_or_assign("牛魔抓", 牛魔抓_step);
}

}  // namespace vk
