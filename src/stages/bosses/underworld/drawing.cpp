// The underworld bosses in the monster drawing: the poses they are drawn in, the weapons they
// hold, and the strikes tied to a pose (the whirlwind, the fists, the suction, the talismans).
#include "app/game.h"
#include "battle/units.h"
#include "effects/effects.h"
#include "effects/monster_drawing.h"
#include "shell/assets.h"
#include "shell/feedback.h"
#include "stages/bosses/underworld/common.h"
#include "stages/monsters/moves.h"

namespace vk::underworld {

namespace {

// An overlay turned by `degrees` about its centre, at (dx, dy) or (dx_left, dy_left) facing left;
// `mirrored` picks the mirrored picture.
void turned_overlay(Game& g, const MonsterLook& look, std::string_view name, double degrees,
                    double dx, double dy, double dx_left, double dy_left, bool mirrored) {
  const Image* img = find_sprite(g, name);
  if (!img || !*img) return;
  const Jitter j = 抖xy(g, 1);
  // The offset follows the facing while `mirrored` is passed apart, because the two do not always
  // go together: the raised shield is mirrored facing right, the dashing one facing left.
  const double x = look.x + (look.right ? dx : dx_left) + j.x;
  const double y = look.y + (look.right ? dy : dy_left) + j.y;
  // Turning can change the picture's bounds, so the draw below uses the corner of the returned
  // rect and not x and y.
  const Turned t = 转动(mirrored ? 反(*img) : *img, degrees, x, y);
  g.p().draw(t.image, t.rect.x, t.rect.y);
}

// --- Pre-draw rows -----------------------------------------------------------------------------

// The whirlwind: the king spins as a tornado and strikes whoever it sweeps.
void 卞城王_pre(Game& g, std::int64_t l, MonsterLook& look) {
  Unit& u = unit_ref(g, l);
  if (!has_status(u, "转风")) return;
  // This turns the unit itself, not just its picture, so its moves see the new side too.
  if (g.battle.shijian % 5 == 0) u.facing = 1 - u.facing;
  // The look was filled in before the turn and would otherwise keep the old side.
  look.right = u.facing == 1;
  look.drawn = "卞城旋风";
  // Only the picture shifts; the unit's own place stays as it was.
  look.x -= 120;
  look.y -= 180;
  // Every 15th count is also a turning count, so the blow comes after the turn. Three turns lie
  // between two blows, so by themselves they alternate sides.
  if (g.battle.shijian % 15 == 0) hit_front_heroes(g, l, 60, 360, 120, 2000);
}

void 泰山王_pre(Game& g, std::int64_t l, MonsterLook& look) {
  const Unit& u = unit_ref(g, l);
  const bool giant = has_status(u, "巨大化"), stone = has_status(u, "石化");
  // The two states can overlap, so the giant has a stone picture of its own. With neither, the
  // common picture stays.
  if (giant)
    look.drawn = stone ? "巨泰山王石化" : "巨泰山王";
  else if (stone)
    look.drawn = "泰山王石化";
}

void 孟婆_pre(Game& g, std::int64_t l, MonsterLook& look) {
  // Her move takes the status away once neither past life is left, and the usual picture returns
  // with that.
  if (has_status(unit_ref(g, l), "做梦")) look.drawn = "梦孟婆";
}

// Between forms the bone demon lies as a heap of bones.
void 白骨精_pre(Game& g, std::int64_t l, MonsterLook& look) {
  if (!has_status(unit_ref(g, l), "重生")) return;
  look.drawn = "白骨";
  look.x += 30;
  look.y += 60;
}

void 转轮王贰_pre(Game& g, std::int64_t l, MonsterLook& look) {
  // His move sets this status for 90 frames ahead of the storm of wheels, so the wheel over his
  // head announces it.
  if (has_status(unit_ref(g, l), "准备")) overlay(g, look, "大转轮", 0, -90);
}

void 战神刑天_pre(Game& g, std::int64_t l, MonsterLook& look) {
  const Unit& u = unit_ref(g, l);
  // The axe is left out during the flurry as well, because the post-draw row passes the same
  // picture to the punches.
  if (!has_status(u, "丢斧") && !has_status(u, "军体拳")) overlay(g, look, "劈天斧", 90, 0, -90, 0);
}

void 夜叉_pre(Game& g, std::int64_t l, MonsterLook& look) {
  // At 150000 life or less its move renews the status at each step, so the trident stays hidden
  // through that phase.
  if (!has_status(unit_ref(g, l), "隐身")) overlay(g, look, "叉子", 50, 0, -50, 0);
}

// --- Weapons -----------------------------------------------------------------------------------

void 红孩儿_weapon(Game& g, std::int64_t l, MonsterLook& look) {
  if (!has_status(unit_ref(g, l), "丢枪")) overlay(g, look, "红缨枪");
}

void 宋帝王_weapon(Game& g, std::int64_t l, MonsterLook& look) {
  if (!has_status(unit_ref(g, l), "丢")) overlay(g, look, "宋刀", 0, 45);
}

void 卞城王_weapon(Game& g, std::int64_t l, MonsterLook& look) {
  // The hand stays empty for the 40 frames in which his move sends spears out.
  if (!has_status(unit_ref(g, l), "丢枪")) overlay(g, look, "卞城枪");
}

// The war god's shield: forward in the dash, raised over it while it guards or pulls.
void 战神刑天_weapon(Game& g, std::int64_t l, MonsterLook& look) {
  const Unit& u = unit_ref(g, l);
  // A thrown shield comes first: no other pose may draw it while it is away.
  if (has_status(u, "丢盾")) return;
  if (has_status(u, "冲")) {
    turned_overlay(g, look, "风神盾", 45, 60, -90, -180, -90, !look.right);
  } else if (has_status(u, "举盾") || has_status(u, "刑天吸")) {
    turned_overlay(g, look, "风神盾", 330, -100, -120, 0, -120, look.right);
  } else {
    overlay(g, look, "风神盾");
  }
}

// --- Post-draw rows ----------------------------------------------------------------------------

// The king raises his sword over 30 frames before it falls.
void 阎罗王_post(Game& g, std::int64_t l, MonsterLook& look) {
  const Unit& u = unit_ref(g, l);
  const int k = find_status(u, "砍");
  if (k < 0) return;
  // His move gives the status 30 frames, so `t` counts up from 0 as they run out.
  const auto t = static_cast<double>(30 - u.statuses[static_cast<std::size_t>(k)].frames);
  // The rise slows as it goes: 0 at `t` 0, 90 at 15, and its peak of 120 at 30.
  const double rise = (16 - t * 4 / 15) / 2 * t;
  turned_overlay(g, look, "阎罗剑", 90, 0, -rise, 0, -rise, !look.right);
}

void 都市王_post(Game& g, std::int64_t l, MonsterLook& look) {
  if (!has_status(unit_ref(g, l), "蛛丝")) return;
  // Seven pieces, 120 apart, form one thread from 120 to 840 above him.
  for (int k = 1; k <= 7; ++k) overlay(g, look, "蛛丝", 30, -120.0 * k);
}

// The judge writes talismans that fly off one by one.
void 判官_post(Game& g, std::int64_t l, MonsterLook& look) {
  const Unit& u = unit_ref(g, l);
  if (!has_status(u, "飞符")) return;
  overlay(g, look, "画符");
  // The global count sets the rhythm, not the start of the pose: 90 frames of writing hold one or
  // two multiples of 50.
  if (g.battle.shijian % 50 != 0) return;
  add_effect(g, u.height, u.facing == 1 ? u.x + 60 : u.x - 30, "符", u.facing, -1, 180, 8);
}

void 平等王_post(Game& g, std::int64_t l, MonsterLook& look) {
  // Only the glow is drawn here; the swap of lives belongs to his move.
  if (has_status(unit_ref(g, l), "镭射眼")) overlay(g, look, "镭射眼", 90, 0, -90, 0);
}

void 战神刑天_post(Game& g, std::int64_t l, MonsterLook& look) {
  if (has_status(unit_ref(g, l), "刑天吸")) {
    overlay(g, look, "刑天吸", 30, 30);
    // The pull is tied to the drawing row, so it happens only when this row runs, on every 10th
    // count.
    if (g.battle.shijian % 10 == 0) pull_heroes(g, l);
  }
  // Not an else: with both statuses he pulls and punches in the same frame.
  if (has_status(unit_ref(g, l), "军体拳")) {
    punch_flurry(g, l,
                 {.period = 5,
                  .forward = 300,
                  .below = 120,
                  .above = 180,
                  .damage = 700,
                  .picture = "劈天斧",
                  .up = 240,
                  .ahead = 150,
                  .behind = 270,
                  .spread = 60});
  }
}

void 刑天_post(Game& g, std::int64_t l, MonsterLook& look) {
  // Unlike the war god's row, this one draws the suction without pulling anyone.
  if (has_status(unit_ref(g, l), "刑天吸")) overlay(g, look, "刑天吸");
  if (has_status(unit_ref(g, l), "军体拳")) {
    punch_flurry(g, l,
                 {.period = 5,
                  .forward = 240,
                  .below = 60,
                  .above = 120,
                  .damage = 300,
                  .picture = "刑天拳",
                  .up = 140,
                  .ahead = 90,
                  .behind = 210,
                  .spread = 60});
  }
}

}  // namespace

// Keys must match the unit names exactly, including the dot in the names of forms. A key that is
// already present has its row replaced, so a later registration wins. Both bone demon forms share
// one function, and the war god has a row in all three tables.
void add_underworld_drawing(MonsterRows& r) {
  r.pre_draw.insert_or_assign("卞城王", 卞城王_pre);
  r.pre_draw.insert_or_assign("泰山王", 泰山王_pre);
  r.pre_draw.insert_or_assign("孟婆", 孟婆_pre);
  r.pre_draw.insert_or_assign("白骨精·壹", 白骨精_pre);
  r.pre_draw.insert_or_assign("白骨精·贰", 白骨精_pre);
  r.pre_draw.insert_or_assign("转轮王·贰", 转轮王贰_pre);
  r.pre_draw.insert_or_assign("战神刑天", 战神刑天_pre);
  r.pre_draw.insert_or_assign("夜叉", 夜叉_pre);
  r.weapon.insert_or_assign("红孩儿", 红孩儿_weapon);
  r.weapon.insert_or_assign("宋帝王", 宋帝王_weapon);
  r.weapon.insert_or_assign("卞城王", 卞城王_weapon);
  r.weapon.insert_or_assign("战神刑天", 战神刑天_weapon);
  r.post_draw.insert_or_assign("阎罗王", 阎罗王_post);
  r.post_draw.insert_or_assign("都市王", 都市王_post);
  r.post_draw.insert_or_assign("判官", 判官_post);
  r.post_draw.insert_or_assign("平等王", 平等王_post);
  r.post_draw.insert_or_assign("战神刑天", 战神刑天_post);
  r.post_draw.insert_or_assign("刑天", 刑天_post);
}

}  // namespace vk::underworld
