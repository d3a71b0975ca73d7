// The props a stage places and the scripted effects of its fights: the six lamps of the rainbow
// tower and their secret, the spiral hub's turning arrow, the pearls of the homeward terrace,
// the fire vents and thorn nests of the heavenly kings' halls, and the judge's candle clock.
#include "effects/stage_props/stage_props.h"

#include <algorithm>
#include <array>

#include "app/game.h"
#include "battle/arith.h"
#include "battle/units.h"
#include "battle/view.h"
#include "data/item_types.h"
#include "data/stage_layout.h"
#include "effects/effects.h"
#include "effects/families.h"
#include "stages/stage_setup.h"

namespace vk {

namespace {

constexpr double kW = k总宽;

// The extra value `i` of an entry as a whole number (0 when the entry lacks it).
std::int64_t whole_extra(const Effect& e, std::size_t i) {
  return i < e.extras.size() ? static_cast<std::int64_t>(extra_number(e.extras[i])) : 0;
}
void set_extra(Effect& e, std::size_t i, std::int64_t v) {
  while (e.extras.size() <= i) e.extras.emplace_back(std::int64_t{0});
  e.extras[i] = v;
}

// A hero touched by a prop is bounced 4 away from it and 4 up.
void bounce(Unit& hero, double from_x) {
  hero.vx = hero.x < from_x ? -4 : 4;
  hero.vy = 4;
}

// --- Lamps -------------------------------------------------------------------------------------

constexpr std::array<std::string_view, 6> kLampSecret = {"灭灯", "亮灯", "灭灯",
                                                         "亮灯", "灭灯", "亮灯"};
constexpr std::int64_t kLampToggle = 20;

// The six lamps, from the left, read unlit, lit, unlit, lit, unlit, lit: the way down opens.
bool lamps_read_the_secret(const Battle& b) {
  if (b.ufo.size() < kLampSecret.size()) return false;
  for (std::size_t i = 0; i < kLampSecret.size(); ++i) {
    if (b.ufo[i].kind != kLampSecret[i]) return false;
  }
  return true;
}

// Every monster vanishes and stands still, the floor gives way and the tower shows the way to the
// eastern hall beneath.
void open_the_way_down(Game& g) {
  Battle& b = g.battle;
  for (auto& u : b.单位) {
    if (u.side != 0) continue;
    u.name = "空";
    add_status(u, "固定", 0);
  }
  b.dbb = -1100;
  load_tile_copies(g, "东天入口", 5);
}

// "灭灯" / "亮灯": extra touch counter.  A hero at the lamp raises it by 1 a frame; at 20 the
// lamp toggles and bounces the hero off.
StepEnd lamp(Game& g, std::size_t l, EffectVisit&) {
  Battle& b = g.battle;
  Effect& e = b.ufo[l];
  std::int64_t counter = whole_extra(e, 0);
  if (counter > 0) --counter;
  const std::int64_t h = nearest_hero(g, e.x);
  bool toggled = false;
  if (hero_in_box(g, h, e, 60, 60)) {
    counter += 2;
    if (counter >= kLampToggle) {
      counter = 0;
      e.kind = e.kind == "灭灯" ? "亮灯" : "灭灯";
      bounce(b.单位[static_cast<std::size_t>(h)], e.x);
      toggled = true;
    }
  }
  set_extra(e, 0, counter);
  if (toggled && lamps_read_the_secret(b)) open_the_way_down(g);
  return StepEnd::Draw;
}

// --- The spiral arrow --------------------------------------------------------------------------

constexpr std::int64_t kArrowBeat = 30;
constexpr std::int64_t kArrowRareChance = 200;

void draw_arrow(Game& g, const Effect& e, const EffectVisit& v, std::int64_t pointer) {
  const Image* img = find_sprite(g, "螺旋箭头");
  if (!img || !*img) return;
  struct Turn {
    double degrees, dx, dy;
  };
  static constexpr std::array<Turn, 5> kTurns = {
      {{0, 0, 0}, {270, 0, 0}, {225, -25, -25}, {135, -25, -25}, {90, 0, 0}}};
  const Turn& t = kTurns[static_cast<std::size_t>(std::clamp<std::int64_t>(pointer, 0, 4))];
  const Image pic = e.dir == 1 ? *img : 反(*img);
  const Turned turned = 转动(pic, t.degrees, v.sx + t.dx, v.sy + t.dy);
  g.p().draw(turned.image, turned.rect.x, turned.rect.y);
}

// "螺旋箭头": extra pointer 0..4.  It stings a hero who touches it and, one time in 200, turns the
// hub's door to "Harlowen" and is gone; every 30 frames it turns, and the door with it.
StepEnd spiral_arrow(Game& g, std::size_t l, EffectVisit& v) {
  Battle& b = g.battle;
  const std::int64_t h = nearest_hero(g, b.ufo[l].x);
  bool rare = false;
  if (hero_in_box(g, h, b.ufo[l], 60, 60)) {
    strike_hero(g, h, 0);
    if (g.randint(1, kArrowRareChance) == 1 && !b.隐藏.empty()) {
      b.隐藏.back().destination = "Harlowen";
      b.ufo[l].life = 0;
      rare = true;
    }
  }
  Effect& e = b.ufo[l];
  std::int64_t pointer = whole_extra(e, 0);
  // The rare turn is not overwritten by the beat of the same frame.
  if (!rare && b.shijian % kArrowBeat == 0) {
    pointer = (pointer + 1) % 5;
    set_extra(e, 0, pointer);
    if (!b.隐藏.empty()) {
      b.隐藏.back().destination = std::string(data::k螺旋门[static_cast<std::size_t>(pointer)]);
    }
  }
  draw_arrow(g, e, v, pointer);
  return StepEnd::SkipDraw;
}

// --- Pearls, fire vents, thorn nests -----------------------------------------------------------

constexpr int kPearlChance = 5;

// "避水珠": a hero touching it bounces off, and one time in five the pearl drops to be picked up
// (the key to the depths of the river).  The pearl is gone either way.
StepEnd pearl(Game& g, std::size_t l, EffectVisit&) {
  Battle& b = g.battle;
  const Effect& e = b.ufo[l];
  const std::int64_t h = nearest_hero(g, e.x);
  if (!hero_in_box(g, h, e, 60, 60)) return StepEnd::Draw;
  bounce(b.单位[static_cast<std::size_t>(h)], e.x);
  if (g.randint(1, kPearlChance) == 1) {
    Loot d;
    d.height = e.height + 90;
    d.x = e.x;
    d.item.item_name = std::string(data::k避水珠);
    d.item.slot = data::kTypeProp;
    d.item.world = 1;
    d.pickup_delay = 30;
    b.dlw.push_back(std::move(d));
  }
  b.ufo.erase(b.ufo.begin() + static_cast<std::ptrdiff_t>(l));
  return StepEnd::Removed;
}

constexpr std::int64_t kPropBeat = 240;

// "火喷": every 240 frames the vent gathers fire ("冒火", which flares into a pillar).
StepEnd fire_vent(Game& g, std::size_t l, EffectVisit&) {
  if (g.battle.shijian % kPropBeat != 0) return StepEnd::Draw;
  const Effect& e = g.battle.ufo[l];
  const double h = e.height, x = e.x;
  const int dir = e.dir;
  add_effect(g, h, x, "冒火", dir, -1, 50, 0, {std::int64_t{0}});
  return StepEnd::Draw;
}

// "刺巢": every 240 frames three thorns fall from the nest, one straight down and one to each side.
StepEnd thorn_nest(Game& g, std::size_t l, EffectVisit&) {
  if (g.battle.shijian % kPropBeat != 0) return StepEnd::Draw;
  const Effect& e = g.battle.ufo[l];
  const double h = e.height + 30, x = e.x;
  add_effect(g, h, x, "木刺", 1, -1, 120, 0);
  add_effect(g, h, x, "木刺", 1, -1, 120, 9);
  add_effect(g, h, x, "木刺", 0, -1, 120, 9);
  return StepEnd::Draw;
}

// --- The candle clock --------------------------------------------------------------------------

bool judge_present(const Game& g) {
  for (const auto& u : g.battle.单位) {
    if (u.side == 0 && u.name == "判官") return true;
  }
  return false;
}

// "烛火": the candles only burn down.  Once the judge is gone the last one goes out harmlessly
// on its last drawn frame instead of ending the heroes.
StepEnd candle(Game& g, std::size_t l, EffectVisit&) {
  const auto& ufo = g.battle.ufo;
  if (ufo[l].life > 1 || judge_present(g)) return StepEnd::Draw;
  for (std::size_t i = 0; i < ufo.size(); ++i) {
    if (i != l && ufo[i].kind == "烛火") return StepEnd::Draw;
  }
  g.battle.ufo.erase(g.battle.ufo.begin() + static_cast<std::ptrdiff_t>(l));
  return StepEnd::Removed;
}

}  // namespace

void add_stage_prop_steps(EffectSteps& s) {
  s.step.insert_or_assign("灭灯", lamp);
  s.step.insert_or_assign("亮灯", lamp);
  s.step.insert_or_assign("螺旋箭头", spiral_arrow);
  s.step.insert_or_assign("避水珠", pearl);
  s.step.insert_or_assign("火喷", fire_vent);
  s.step.insert_or_assign("刺巢", thorn_nest);
  s.step.insert_or_assign("烛火", candle);
  add_spike_steps(s);
}

}  // namespace vk
