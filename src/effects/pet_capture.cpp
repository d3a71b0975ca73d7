// The gourd "宣花葫芦" drinking in monsters: it pulls every monster its hero may strike towards
// itself, and a weakened monster that is a pet kind is caught alive and drops as a pet.
#include <cmath>

#include "app/game.h"
#include "battle/arith.h"
#include "battle/attacks.h"
#include "battle/units.h"
#include "data/item_names.h"
#include "effects/hero_side/common.h"
#include "progression/items.h"
#include "progression/names.h"

namespace vk {

namespace {

// The pet a unit becomes when caught, or "" when it is none.  The white-bone demon is caught
// as "白骨" only while it is about to rise again.
std::string_view pet_kind_of(const Unit& u) {
  if ((u.name == "白骨精·壹" || u.name == "白骨精·贰") && has_status(u, "重生")) return "白骨";
  for (const auto kind : data::k宠物) {
    if (u.name == kind) return kind;
  }
  return {};
}

void pull(Game& g, std::int64_t hero, const Effect& gourd) {
  for (std::int64_t i = 0; i < unit_count(g); ++i) {
    if (!可攻(g, hero, i)) continue;
    Unit& u = g.battle.单位[static_cast<std::size_t>(i)];
    const double dx = gourd.x - u.x, dh = gourd.height - u.height;
    u.vx = (dx < 0 ? -1 : 1) * std::sqrt(0.4 * jdz(dx));
    u.vy = (dh < 0 ? -1 : 1) * std::sqrt(jdz(dh));
    add_status(u, "顿", 90);
  }
}

// Every weakened pet in the gourd's box is caught in the same frame; the walk does not skip the
// unit that takes a caught one's place.
int capture(Game& g, std::int64_t hero, const Effect& gourd, Span span) {
  int caught = 0;
  std::int64_t i = 0;
  while (i < unit_count(g)) {
    const Unit& u = g.battle.单位[static_cast<std::size_t>(i)];
    const std::string_view kind = 可攻(g, hero, i) ? pet_kind_of(u) : std::string_view{};
    const bool inside = u.x >= span.left && u.x <= span.right &&
                        jdz(u.height - gourd.height) < 60 && u.hp <= fdiv(u.max_hp, 4);
    if (kind.empty() || !inside) {
      ++i;
      continue;
    }
    const std::string name(kind);
    remove_unit(g, i);
    Loot d;
    d.height = gourd.height + 90;
    d.x = gourd.x;
    d.item = make_pet(name, g.session.大关, 取name(g, static_cast<int>(g.randint(2, 3))));
    d.pickup_delay = 30;
    g.battle.dlw.push_back(std::move(d));
    ++caught;
  }
  return caught;
}

StepEnd 宣花葫芦吸_step(Game& g, std::size_t l, EffectVisit& v) {
  const std::int64_t hero = hero_owner(g, l);
  if (hero < 0) return remove_entry(g, l);
  if (g.battle.ufo[l].life == 1) {
    g.battle.ufo[l].kind = "宣花葫芦";
    return StepEnd::Draw;
  }
  if (g.battle.shijian % 5 != 0) return StepEnd::Draw;
  const Effect gourd = g.battle.ufo[l];
  pull(g, hero, gourd);
  if (capture(g, hero, gourd, v.span) > 0) {
    Effect& e = g.battle.ufo[l];
    e.kind = "宣花葫芦";
    e.life = 0;
  }
  return StepEnd::Draw;
}

}  // namespace

void add_pet_capture_steps(EffectSteps& s) {
  s.step.insert_or_assign("宣花葫芦吸", 宣花葫芦吸_step);
}

}  // namespace vk
