#include "effects/effects.h"

#include <algorithm>

#include "app/game.h"
#include "battle/arith.h"
#include "battle/attacks.h"
#include "battle/damage.h"
#include "battle/units.h"
#include "battle/view.h"
#include "effects/families.h"
#include "shell/settings.h"
#include "stages/spawning.h"

namespace vk {

namespace {

constexpr double kW = k总宽;
constexpr double kH = k总高;
// Entries this far from the view are gone for good, whatever their life.
constexpr double kCullBelow = 2 * kH;
constexpr double kCullAbove = 3 * kH;
constexpr double kCullSide = 5 * kW + 300;
// Expiring pictures larger than this leave no corpse.
constexpr int kCorpseSizeLimit = 180;
constexpr std::int64_t kNeverAges = 9999;

// The three kinds that are not treasure pictures yet tumble on as corpses when they expire.
bool leaves_corpse(const Effect& e) {
  return e.owner == -100 || e.kind == "血海魔童踢" || e.kind == "宣花葫芦" || e.kind == "螺旋箭头";
}

// Life ran out: the corpse and candle rules, then the entry goes.
void expire(Game& g, std::size_t l) {
  Battle& b = g.battle;
  const Effect& e = b.ufo[l];
  if (g.settings.尸体 && leaves_corpse(e)) {
    const Image* img = find_sprite(g, e.kind);
    if (img && img->w <= kCorpseSizeLimit && img->h <= kCorpseSizeLimit) {
      Corpse c;
      c.height = e.height;
      c.x = e.x;
      c.name = e.kind;
      c.facing = 1 - (e.dir == 1 ? 1 : 0);
      c.turn = static_cast<int>(g.randint(0, 3));
      c.turn_timer = 25;
      c.vy = static_cast<double>(g.randint(4, 12));
      c.vx = static_cast<double>(g.randint(5, 8));
      c.size = 1;
      b.st.push_back(std::move(c));
    }
  }
  if (b.ufo[l].kind == "烛火") {
    // The candle clock: only the last candle burning out ends the heroes.
    bool another = false;
    for (std::size_t i = 0; i < b.ufo.size() && !another; ++i) {
      another = i != l && b.ufo[i].kind == "烛火";
    }
    if (!another) {
      for (auto& u : b.单位) {
        if (u.hero()) u.hp = 0;
      }
    }
  }
  b.ufo.erase(b.ufo.begin() + static_cast<std::ptrdiff_t>(l));
}

// The treasures that reset every pet's cool-downs on their beat.
void reset_pet_statuses(Battle& b) {
  for (auto& e : b.ufo) {
    if (e.kind == "宠物") e.statuses.clear();
  }
}

bool culled(const Effect& e, const Camera& cam) {
  return e.height < cam.offset - kCullBelow || e.height > cam.offset + kCullAbove ||
         e.x > cam.x + kCullSide || e.x < cam.x - kCullSide;
}

// Adjustments the pass makes for a few kinds before their own step.
void fixed_adjustments(Game& g, Effect& e, EffectVisit& v) {
  if (e.kind == "特水幻影" || e.kind == "特雷影儿") {
    e.x = 撞回(g, e.x);
  } else if (e.kind == "掉天刺" || e.kind == "掉冰天刺" || e.kind == "落弹") {
    e.height -= 7;
  } else if (e.kind == "特冰龙波") {
    v.sy += 50;
  }
}

void draw_entry(Game& g, const Effect& e, EffectVisit& v) {
  if (e.kind == "特圣光球" || e.kind == "特紧箍咒") {
    v.sx += static_cast<double>(g.randint(-1, 1));
    v.sy += static_cast<double>(g.randint(-1, 1));
  }
  // A moving entry shimmers: each offset a random -1..1.  A still one draws no random numbers.
  g.fb.shake_amp = e.speed != 0 ? 1 : 0;
  const auto dx = static_cast<double>(抖(g, 1));
  const auto dy = static_cast<double>(抖(g, 1));
  g.fb.shake_amp = 0;
  const Image* img = v.picture;
  if (!img) img = find_sprite(g, v.drawn.empty() ? std::string_view(e.kind) : v.drawn);
  if (!img || !*img) return;
  g.p().draw(v.flag == 1 ? *img : 反(*img), v.sx + dx, v.sy + dy);
}

// The step registered for entry `l`'s kind; a kind without one is simply drawn.
StepEnd run_step(Game& g, const EffectSteps& steps, std::size_t l, EffectVisit& v) {
  const auto it = steps.step.find(g.battle.ufo[l].kind);
  return it == steps.step.end() ? StepEnd::Draw : it->second(g, l, v);
}

// The tombstone falls: its fall speed drops by 0.2 a frame and its height by the speed, so it
// comes down about 245 pixels onto the spot and rests there.
StepEnd 墓碑_step(Game& g, std::size_t l, EffectVisit&) {
  Effect& e = g.battle.ufo[l];
  if (e.extras.empty()) return StepEnd::Draw;
  double fall = extra_number(e.extras[0]);
  if (fall > 0) {
    fall = std::max(0.0, fall - 0.2);
    e.extras[0] = fall;
    e.height -= fall;
  }
  return StepEnd::Draw;
}

}  // namespace

void add_tombstone_steps(EffectSteps& s) {
  s.step.insert_or_assign("墓碑", 墓碑_step);
}

// Every family that owns effect kinds adds its rows here (see families.h).
const EffectSteps& effect_steps() {
  static const EffectSteps steps = [] {
    EffectSteps s;
    add_tombstone_steps(s);
    add_monster_effect_steps(s);
    add_hero_effect_steps(s);
    add_stage_prop_steps(s);
    add_pet_steps(s);
    return s;
  }();
  return steps;
}

void effect_pass(Game& g) {
  effect_pass(g, effect_steps());
}

void effect_pass(Game& g, const EffectSteps& steps) {
  Battle& b = g.battle;
  auto& ufo = b.ufo;
  std::size_t l = 0;
  while (l < ufo.size()) {
    // 2. Culling.
    if (culled(ufo[l], b.zsj)) {
      ufo.erase(ufo.begin() + static_cast<std::ptrdiff_t>(l));
      continue;
    }
    // 3. Where it is drawn: where it stood before this frame's move.
    EffectVisit v;
    {
      const Effect& e = ufo[l];
      v.sy = view_y(g, e.height);
      v.sx = view_x(g, e.x);
      v.flag = e.dir == 1 ? 1 : 0;
    }
    // 4. Kinds handled before the common steps.
    const std::string_view kind = ufo[l].kind;
    if (kind == "紫金铃铛" && b.shijian % 80 == 0) reset_pet_statuses(b);
    if (kind == "云阳板" && b.shijian % 150 == 0) reset_pet_statuses(b);
    StepEnd end;
    if (kind == "宠物") {
      // Pets follow their own rules: not aged, moved or drawn here.
      end = run_step(g, steps, l, v);
      if (end == StepEnd::Draw) end = StepEnd::SkipDraw;
    } else {
      // 5. Ageing.
      if (ufo[l].life != kNeverAges) {
        if (--ufo[l].life <= 0) {
          expire(g, l);
          continue;
        }
      }
      // 6. Movement and the hit span.
      {
        Effect& e = ufo[l];
        e.x += e.dir == 1 ? e.speed : -e.speed;
        v.span = hit_span(e.x, e.dir);
        // 7.
        fixed_adjustments(g, e, v);
      }
      // 8. The kind's own step.
      end = run_step(g, steps, l, v);
    }
    switch (end) {
      case StepEnd::EndPass:
        return;
      case StepEnd::Restart:
        l = 0;
        continue;
      case StepEnd::Removed:
        continue;
      case StepEnd::SkipDraw:
        ++l;
        continue;
      case StepEnd::Draw:
        break;
    }
    // 9. Drawing; a step that shortened the list past this entry ends the pass here.
    if (l >= ufo.size()) continue;
    draw_entry(g, ufo[l], v);
    // 10. Post-draw steps.
    if (!steps.after.empty()) {
      if (const auto it = steps.after.find(ufo[l].kind); it != steps.after.end()) {
        it->second(g, l, v);
      }
    }
    ++l;
  }
}

Effect& add_effect(Game& g, double height, double x, std::string_view kind, int dir,
                   std::int64_t owner, std::int64_t life, double speed,
                   std::initializer_list<Extra> extras) {
  Effect e;
  e.height = height;
  e.x = x;
  e.kind = std::string(kind);
  e.dir = dir;
  e.owner = owner;
  e.life = life;
  e.speed = speed;
  e.extras.assign(extras.begin(), extras.end());
  g.battle.ufo.push_back(std::move(e));
  return g.battle.ufo.back();
}

void 造墓(Game& g, double height, double x) {
  add_effect(g, height + 240, x, "墓碑", 1, -1, 150, 0.01, {Extra{10.0}});
}

Span hit_span(double x, int dir) {
  return dir == 1 ? Span{x, x + 40} : Span{x - 30, x + 60};
}

std::int64_t nearest_hero(const Game& g, double x) {
  const auto& units = g.battle.单位;
  if (g.battle.贰 == 1 && units.size() > 1) {
    // A tie goes to unit 1.
    return jdz(x - units[0].x) < jdz(x - units[1].x) ? 0 : 1;
  }
  return 0;
}

bool hero_in_box(const Game& g, std::int64_t hero, const Effect& e, double below, double above,
                 double dx) {
  const auto& units = g.battle.单位;
  if (units.empty() || hero < 0 || hero >= static_cast<std::int64_t>(units.size())) return false;
  const Unit& h = units[static_cast<std::size_t>(hero)];
  return h.side > 0 && h.height > e.height - below && h.height < e.height + above &&
         jdz(h.x - e.x) < dx;
}

void strike_hero(Game& g, std::int64_t hero, std::int64_t damage, int aimed_dir,
                 std::int64_t attacker, bool spare_life) {
  auto& units = g.battle.单位;
  const std::size_t placeholder = units.size();
  造怪(g, 1, -100, 1, 0, "空", 0, 1);
  if (units.size() <= placeholder) return;
  if (aimed_dir == 0 || aimed_dir == 1) units[placeholder].facing = aimed_dir;
  怪打(g, hero, attacker >= 0 ? attacker : static_cast<std::int64_t>(placeholder), damage,
       spare_life);
  // The placeholder goes whatever the blow did; a blow never adds or removes units.
  if (placeholder < units.size()) remove_unit(g, static_cast<std::int64_t>(placeholder));
}

bool in_sweep(const Game& g, std::int64_t owner, std::int64_t i, const SweepBox& box) {
  if (!可攻(g, owner, i)) return false;
  const Unit& u = g.battle.单位[static_cast<std::size_t>(i)];
  return u.x >= box.span.left && u.x <= box.span.right && u.height > box.height - box.below &&
         u.height < box.height + box.above;
}

bool sweep_blow(Game& g, std::int64_t target, std::int64_t owner, std::int64_t damage) {
  return 被打(g, target, owner, damage);
}

std::int64_t unit_count(const Game& g) {
  return static_cast<std::int64_t>(g.battle.单位.size());
}

int sweep_hit(Game& g, std::int64_t owner, const SweepBox& box, std::int64_t damage) {
  return sweep_hit(
      g, owner, box, damage, [](std::int64_t) {}, [](std::int64_t) {});
}

}  // namespace vk
