// The moves of the ordinary monsters, one step per kind.  A move starts when its cooldown
// status is absent and adds the cooldown again, usually with a stagger ("顿") as its wind-up or
// recovery; the kinds that only walk and strike on contact have no step here.
#include <vector>

#include "app/game.h"
#include "battle/arith.h"
#include "battle/damage.h"
#include "battle/units.h"
#include "effects/effects.h"
#include "stages/monsters/moves.h"
#include "stages/monsters/rows.h"

namespace vk {

namespace {

// An effect thrown straight ahead from the monster's own place.
void throw_ahead(Game& g, const Unit& u, std::string_view kind, std::int64_t owner,
                 std::int64_t life, double speed, double dh = 0) {
  add_effect(g, u.height + dh, u.x, kind, u.facing, owner, life, speed);
}

// The lion throws its knife, and is drawn without it for a moment.
MoveEnd 狮子(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  if (!cooldown_over(g, u, "留刀", 300, 360)) return MoveEnd::Go;
  add_status(u, "丢刀", 30);
  add_status(u, "顿", 30);
  throw_ahead(g, u, "狮子飞刀", -1, 60, 10);
  return MoveEnd::Go;
}

MoveEnd 虾兵(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  if (!cooldown_over(g, u, "不虾", 180, 240)) return MoveEnd::Go;
  add_status(u, "顿", 30);
  throw_ahead(g, u, "飞虾", -1, 120, 4);
  return MoveEnd::Go;
}

// Three seeds: one each way and one straight up, all falling back in an arc.
MoveEnd 花妖(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  if (!cooldown_over(g, u, "不", 180, 360)) return MoveEnd::Go;
  add_status(u, "顿", 30);
  struct Seed {
    int dir;
    double speed;
  };
  for (const Seed s : {Seed{1, 4}, Seed{0, 4}, Seed{u.facing, 0}}) {
    add_effect(g, u.height, u.x, "花丸", s.dir, -1, 90, s.speed, {8.0});
  }
  return MoveEnd::Go;
}

// Throwers: after a cooldown of lo..hi frames they pause 30 frames and throw their kind ahead,
// some stepping back as they throw.
struct ThrowRow {
  const char* cooldown;
  std::int64_t lo, hi;
  const char* kind;
  double speed;
  double recoil;  // 0: it stands its ground
};
template <const ThrowRow& R>
MoveEnd thrower(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  if (!cooldown_over(g, u, R.cooldown, R.lo, R.hi)) return MoveEnd::Go;
  add_status(u, "顿", 30);
  throw_ahead(g, u, R.kind, -1, 180, R.speed);
  if (R.recoil > 0) recoil(u, R.recoil);
  return MoveEnd::Go;
}
constexpr ThrowRow k龟丞相{"不龟", 210, 260, "龟波", 7, 0};
constexpr ThrowRow k天兵弓{"不", 120, 180, "天箭", 15, 3};
constexpr ThrowRow k蛇妖{"不", 240, 360, "蛇毒", 7, 3};
constexpr ThrowRow k白无常{"不电", 200, 250, "紫头骨", 7, 0};

// A bolt strikes the ground a little ahead; a hero standing there is hit and pushed on.
MoveEnd 黑无常(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  if (!cooldown_over(g, u, "不电", 150, 210)) return MoveEnd::Go;
  add_status(u, "顿", 30);
  const double p = u.facing == 1 ? u.x + 140 : u.x - 180;
  add_effect(g, u.height + 20, p, "紫电", u.facing, l, 25, 0);
  const std::int64_t t = target_hero(g, l);
  if (t < 0) return MoveEnd::Go;
  const Unit& h = unit_ref(g, t);
  if (jdz(h.x - p) < 90 && jdz(h.height - u.height) < 60) {
    怪打(g, t, l, 300);
    Unit& m = unit_ref(g, l);
    m.vx = 0;
    unit_ref(g, t).vx = m.facing == 1 ? 3 : -3;
  }
  return MoveEnd::Go;
}

// The night watchman flings a burning match.
MoveEnd 守夜人(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  if (!cooldown_over(g, u, "丢了火柴", 240, 360)) return MoveEnd::Go;
  add_status(u, "顿", 50);
  recoil(u, 4);
  const auto dh = static_cast<double>(20 + g.randint(-20, 20));
  throw_ahead(g, u, "大根火柴", -1, 90, 7, dh);
  return MoveEnd::Go;
}

// The guard's curved blade flies out and comes back.
MoveEnd 转轮亲卫(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  if (!cooldown_over(g, u, "不", 150, 600)) return MoveEnd::Go;
  add_status(u, "丢刀", 30);
  add_status(u, "顿", 20);
  throw_ahead(g, u, "守卫弯刀", l, 120, 15, 10);
  return MoveEnd::Go;
}

// A punch flurry: its blows are struck by the drawing while "军体拳" lasts.
MoveEnd flurry(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  if (!cooldown_over(g, u, "不", 180, 240)) return MoveEnd::Go;
  add_status(u, "顿", 60);
  add_status(u, "军体拳", 60);
  return MoveEnd::Go;
}

// The goat demon hurls spears for half a second, stepping back with each.
MoveEnd 羊妖(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  if (cooldown_over(g, u, "不", 240, 300)) {
    add_status(u, "顿", 50);
    add_status(u, "丢枪", 30);
  }
  if (has_status(u, "丢枪") && g.battle.shijian % 10 == 0) {
    recoil(u, 3);
    const auto dh = static_cast<double>(g.randint(-40, 40));
    const auto dx = static_cast<double>(g.randint(-30, 30));
    add_effect(g, u.height + dh, u.x + dx, "羊妖枪", u.facing, l, 150, 11);
  }
  return MoveEnd::Go;
}

// The bull demon braces on the ground, then a hand grabs up from under a hero.
MoveEnd 牛妖(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  if (u.height <= 210 && cooldown_over(g, u, "不", 240, 300)) {
    add_status(u, "顿", 50);
    add_status(u, "怪霸体", 50);
    add_status(u, "牛妖准备", 50);
    add_status(u, "准备", 20);
  }
  if (!shows(u, "准备")) return MoveEnd::Go;
  const auto& units = g.battle.单位;
  std::vector<std::size_t> others;
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (units[i].side != 0) others.push_back(i);
  }
  if (others.empty()) return MoveEnd::Go;
  const std::size_t i =
      others[static_cast<std::size_t>(g.randint(0, static_cast<std::int64_t>(others.size()) - 1))];
  add_effect(g, 200, units[i].x, "牛手", u.facing, l, 90, 0);
  return MoveEnd::Go;
}

// Flyers that shoot at where the hero stands.
template <const char* Kind>
MoveEnd shooter(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  if (!cooldown_over(g, u, "不", 190, 240)) return MoveEnd::Go;
  add_status(u, "顿", 20);
  aimed_shot(g, l, Kind);
  return MoveEnd::Go;
}
constexpr char k紫球[] = "紫球";
constexpr char k蛇丸[] = "蛇丸";

}  // namespace

void add_ordinary_monster_moves(MonsterRows& r) {
  auto& m = r.move;
  m.insert_or_assign("狮子", 狮子);
  m.insert_or_assign("虾兵", 虾兵);
  m.insert_or_assign("花妖", 花妖);
  m.insert_or_assign("龟丞相", thrower<k龟丞相>);
  m.insert_or_assign("天兵弓", thrower<k天兵弓>);
  m.insert_or_assign("蛇妖", thrower<k蛇妖>);
  m.insert_or_assign("白无常", thrower<k白无常>);
  m.insert_or_assign("黑无常", 黑无常);
  m.insert_or_assign("守夜人", 守夜人);
  m.insert_or_assign("转轮亲卫", 转轮亲卫);
  m.insert_or_assign("巫鹰", flurry);
  m.insert_or_assign("蜈蚣精", flurry);
  m.insert_or_assign("羊妖", 羊妖);
  m.insert_or_assign("牛妖", 牛妖);
  m.insert_or_assign("飞飞", shooter<k紫球>);
  m.insert_or_assign("蛇精", shooter<k蛇丸>);
}

}  // namespace vk
