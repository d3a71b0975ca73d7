// The ordinary monsters' rows in the monster drawing: how some are placed and posed, the weapons
// they hold, and the punch flurries that strike while they are drawn.
#include "app/game.h"
#include "battle/units.h"
#include "effects/monster_drawing.h"
#include "stages/monsters/moves.h"
#include "stages/monsters/rows.h"

namespace vk {

namespace {

// --- Pre-draw rows ---------------------------------------------------------------------------

// The leech wriggles: two pictures, 20 frames each.
void 水蛭_pre(Game& g, std::int64_t, MonsterLook& look) {
  if (g.battle.shijian % 40 <= 20) look.drawn = "水蛭2";
}

// The ox-head and horse-face are drawn from larger pictures.
void 牛头马面_pre(Game&, std::int64_t, MonsterLook& look) {
  look.x -= 20;
  look.y -= 20;
}

void 蟹将_pre(Game&, std::int64_t, MonsterLook& look) {
  look.y += 45;
}

void 牛妖_pre(Game& g, std::int64_t l, MonsterLook& look) {
  if (has_status(unit_ref(g, l), "牛妖准备")) look.drawn = "牛妖准备";
}

// The puppet body carries its potions until it throws them.
void 真傀儡_pre(Game& g, std::int64_t l, MonsterLook& look) {
  if (!has_status(unit_ref(g, l), "药瓶飞")) overlay(g, look, "药瓶群");
}

// --- Weapons held, none while thrown or while the fists fly ----------------------------------

template <const char* Weapon, const char* Away>
void held(Game& g, std::int64_t l, MonsterLook& look) {
  if (!has_status(unit_ref(g, l), Away)) overlay(g, look, Weapon);
}
constexpr char k丢刀[] = "丢刀";
constexpr char k军体拳[] = "军体拳";
constexpr char k狮子刀[] = "狮子刀";
constexpr char k守卫弯刀[] = "守卫弯刀";
constexpr char k巫鹰刀[] = "巫鹰刀";

// --- Punch flurries ------------------------------------------------------------------------

void 巫鹰_post(Game& g, std::int64_t l, MonsterLook&) {
  if (!has_status(unit_ref(g, l), "军体拳")) return;
  punch_flurry(g, l,
               {.period = 5,
                .forward = 120,
                .below = 90,
                .above = 90,
                .damage = 1700,
                .picture = "巫鹰刀",
                .up = 60,
                .ahead = 30,
                .behind = 90,
                .spread = 30});
}

void 蜈蚣精_post(Game& g, std::int64_t l, MonsterLook&) {
  if (!has_status(unit_ref(g, l), "军体拳")) return;
  punch_flurry(g, l,
               {.period = 7,
                .forward = 160,
                .below = 90,
                .above = 90,
                .damage = 20000,
                .picture = "蜈蚣刺",
                .up = 40,
                .ahead = 70,
                .behind = 130,
                .spread = 30});
}

}  // namespace

void add_ordinary_drawing_rows(MonsterRows& r) {
  r.pre_draw.insert_or_assign("水蛭", 水蛭_pre);
  r.pre_draw.insert_or_assign("牛头头", 牛头马面_pre);
  r.pre_draw.insert_or_assign("马面面", 牛头马面_pre);
  r.pre_draw.insert_or_assign("蟹将", 蟹将_pre);
  r.pre_draw.insert_or_assign("牛妖", 牛妖_pre);
  r.pre_draw.insert_or_assign("真傀儡", 真傀儡_pre);
  r.weapon.insert_or_assign("狮子", held<k狮子刀, k丢刀>);
  r.weapon.insert_or_assign("转轮亲卫", held<k守卫弯刀, k丢刀>);
  r.weapon.insert_or_assign("巫鹰", held<k巫鹰刀, k军体拳>);
  r.post_draw.insert_or_assign("巫鹰", 巫鹰_post);
  r.post_draw.insert_or_assign("蜈蚣精", 蜈蚣精_post);
}

}  // namespace vk
