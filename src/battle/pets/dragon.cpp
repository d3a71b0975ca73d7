// The dragon line: "龙仔" bites; its grown forms charge through the monsters, call lightning,
// and the demon sage leaves clones behind that call lightning with it.
#include "app/game.h"
#include "battle/arith.h"
#include "battle/pets/common.h"
#include "battle/units.h"
#include "effects/hero_side/common.h"

namespace vk {

namespace {

void charge(PetTurn& t) {
  if (!t.ready("不钻")) return;
  t.add("不钻", 100);
  t.add("冲", 40);
  t.rest(60);
  t.hold(50);
  t.turn(50);
}

void bolts_at(Game& g, double h, double x, std::int64_t hero, std::int64_t gj) {
  for (const int dir : {0, 1}) {
    add_effect(g, h, x + along(dir, 45), "青龙电1", dir, hero, 39, 0.01,
               {Extra{gj}, Extra{std::int64_t{3}}, Extra{std::int64_t{1}}});
  }
}

void lightning(PetTurn& t) {
  if (!t.ready("不电") || t.d > 240) return;
  t.add("不电", 350);
  t.hold(90);
  t.turn(90);
  t.rest(91);
  t.hop();
  bolts_at(t.g, t.pet().height, t.pet().x, t.hero, t.gj);
  if (pet_name(t.pet()) != "青龙妖圣") return;
  // The clones of this hero's dragon call lightning too, and linger a while longer.
  for (std::size_t i = 0; i < t.g.battle.ufo.size(); ++i) {
    Effect& c = t.g.battle.ufo[i];
    if (c.kind != "青龙分身" || c.owner != t.hero) continue;
    c.life = 90;
    const double h = c.height, x = c.x;
    bolts_at(t.g, h, x, t.hero, t.gj);
  }
}

void clone(PetTurn& t) {
  if (!t.ready("不分")) return;
  t.add("不分", 50);
  t.rest(20);
  t.hold(20);
  t.turn(20);
  Effect& p = t.pet();
  set_pet_vx(p, away_from(p.x, t.target_x, 9));
  const double h = p.height, x = p.x;
  const int dir = p.dir;
  add_effect(t.g, h, x, "青龙分身", dir, t.hero, 600, 0.001);
}

void 绿英龙_moves(PetTurn& t) {
  charge(t);
  plain_bite(t);
}

void 青龙将军_moves(PetTurn& t) {
  charge(t);
  lightning(t);
  plain_bite(t);
}

void 青龙妖圣_moves(PetTurn& t) {
  charge(t);
  lightning(t);
  clone(t);
  plain_bite(t);
}

// The charge: the dragon shoots along its facing, carrying the survivors with it.
void charging(Game& g, std::size_t l, std::int64_t hero) {
  Effect& p = g.battle.ufo[l];
  const double vx = along(p.dir, 10);
  set_pet_vx(p, vx);
  set_pet_vy(p, 0);
  if (g.battle.shijian % 3 != 0) return;
  pet_sweep(g, l, hero, 90, 90, fdiv(pet_gj(g, hero), 3), [&g, vx](std::int64_t i) {
    Unit& u = g.battle.单位[static_cast<std::size_t>(i)];
    u.vy = 3;
    u.vx = vx;
  });
}

void dragon_accessories(Game& g, const Effect& pet, std::int64_t, double sx, double sy) {
  const std::string_view name = pet_name(pet);
  const int flag = pet.dir == 1 ? 1 : 0;
  const bool charging_now = pet_has(pet, "冲");
  const double x = sx - 30 + (charging_now ? along(pet.dir, 30) : 0);
  if (name != "绿英龙") draw_accessory(g, std::string(name) + "枪", x, sy - 30, flag);
  if (charging_now) draw_accessory(g, "青龙冲", x, sy - 30, flag);
}

}  // namespace

void add_dragon_line(PetLineTable& t) {
  t.moves.emplace("龙仔", plain_bite);
  t.moves.emplace("绿英龙", 绿英龙_moves);
  t.moves.emplace("青龙将军", 青龙将军_moves);
  t.moves.emplace("青龙妖圣", 青龙妖圣_moves);
  t.each_frame.emplace("冲", charging);
  for (const char* form : {"绿英龙", "青龙将军", "青龙妖圣"}) {
    t.accessories.emplace(form, dragon_accessories);
  }
}

}  // namespace vk
