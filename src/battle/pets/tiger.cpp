// The tiger line: "虎丸" bites; its grown forms lunge, bite and pin a monster, mark their hero
// (its blows strike harder), and the war god chops and sets the ground alight.
#include "app/game.h"
#include "battle/pets/common.h"
#include "battle/units.h"
#include "effects/hero_side/common.h"

namespace vk {

namespace {

void bite(PetTurn& t) {
  if (!t.ready("不咬") || t.d > 120) return;
  t.add("不咬", 100);
  t.hold(20);
  t.turn(20);
  t.rest(41);
  t.hop();
  // The target may no longer be open to attack, and then nobody is pinned; the bite effect still
  // appears where the target stood when the turn began.
  if (Unit* u = t.target_unit()) {
    u->vx = 0;
    u->vy = 0;
    add_status(*u, "顿", 30);
  }
  add_effect(t.g, t.target_height, t.target_x, "咬1", t.facing(), t.hero, 20, 0.01, {Extra{t.gj}});
}

void mark(PetTurn& t) {
  if (!t.ready("不同")) return;
  t.add("不同", 900);
  t.hold(20);
  t.turn(20);
  t.rest(41);
  t.hop();
  add_status(t.g.battle.单位[static_cast<std::size_t>(t.hero)], "白虎标记", 500);
  // The pet's own copy is there for `tiger_accessories` to draw and runs as long as the hero's.
  // The 不同 timer outlasts both by 400 frames.
  t.add("白虎标记", 500);
}

void chop(PetTurn& t) {
  if (!t.ready("不劈") || t.d > 120) return;
  t.add("不劈", 200);
  // Tells `lunge`, later in the same turn, to leave the speed set below alone.
  t.chopped = true;
  t.hold(50);
  t.turn(50);
  t.rest(120);
  // When this timer runs out, `count_down` calls `chop_lands`. The frame of the chop already
  // counts as one of the 20.
  t.add("白虎砍", 20);
  Effect& p = t.pet();
  p.dir = p.x < t.target_x ? 1 : 0;
  set_pet_vx(p, away_from(t.target_x, p.x, 7));
  t.hop();
  t.sweep(120, 120, t.gj, [](std::int64_t) {});
}

// Has no timer of its own: it renews the speed on every fifth beat until the target is within 30.
void lunge(PetTurn& t) {
  if (t.chopped || t.d <= 30 || t.g.battle.shijian % 5 != 0) return;
  set_pet_vx(t.pet(), along(t.facing(), 8));
}

// The chop lands: the ground shakes and a fire starts ahead of the tiger.
void chop_lands(Game& g, std::size_t l, std::int64_t hero) {
  g.battle.地震 = 5;
  Effect& p = g.battle.ufo[l];
  // `count_down` has finished its pass by now, so these timers lose their first frame on the next
  // step. 顿 stops the walking push, and 转头 keeps the resting tiger from turning at random.
  pet_add(p, "顿", 90);
  pet_add(p, "劈", 90);
  pet_add(p, "转头", 90);
  pet_add(p, "休息", 91);
  const int dir = p.dir;
  const double h = p.height, x = p.x + along(dir, 60);
  // No turn exists here, so the attack is read afresh from the hero's pet slot.
  add_effect(g, h, x, "火1", dir, hero, 39, 0.01,
             {Extra{pet_gj(g, hero)}, Extra{std::int64_t{5}}, Extra{std::int64_t{1}}});
}

void 白灵虎_moves(PetTurn& t) {
  bite(t);
  lunge(t);
  plain_bite(t);
}

void 白虎将军_moves(PetTurn& t) {
  bite(t);
  mark(t);
  lunge(t);
  plain_bite(t);
}

// `chop` must come before `lunge`, which reads its flag. `plain_bite` comes last, so its recoil
// replaces the lunge speed when it hits.
void 白虎战神_moves(PetTurn& t) {
  bite(t);
  mark(t);
  chop(t);
  lunge(t);
  plain_bite(t);
}

void tiger_accessories(Game& g, const Effect& pet, std::int64_t, double sx, double sy) {
  const std::string_view name = pet_name(pet);
  const bool right = pet.dir == 1;
  const int flag = right ? 1 : 0;
  if (name != "白灵虎") {
    // The blade is raised while 白虎砍 runs, lowered while 劈 runs, and otherwise carried under the
    // form's own name.
    if (pet_has(pet, "白虎砍")) {
      draw_accessory(g, "白虎战神刀", sx + (right ? -60 : 0), sy - 120, flag, 90);
    } else if (pet_has(pet, "劈")) {
      draw_accessory(g, "白虎战神刀", sx + (right ? 10 : -150), sy - 30, flag, -30);
    } else {
      draw_accessory(g, std::string(name) + "刀", sx - 30, sy - 30, flag);
    }
  }
  if (pet_has(pet, "白虎标记")) draw_accessory(g, "白虎标记", sx, sy - 60, flag);
}

}  // namespace

void add_tiger_line(PetLineTable& t) {
  t.moves.emplace("虎丸", plain_bite);
  t.moves.emplace("白灵虎", 白灵虎_moves);
  t.moves.emplace("白虎将军", 白虎将军_moves);
  t.moves.emplace("白虎战神", 白虎战神_moves);
  t.on_end.emplace("白虎砍", chop_lands);
  for (const char* form : {"白灵虎", "白虎将军", "白虎战神"}) {
    t.accessories.emplace(form, tiger_accessories);
  }
}

}  // namespace vk
