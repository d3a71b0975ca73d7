// The ten kings of the underworld's halls (they meet again in the final stage), with the
// helpers they leave on the field: ghost gates, a snake staff, tombs and past lives.
#include <algorithm>
#include <array>

#include "app/game.h"
#include "battle/arith.h"
#include "battle/attacks.h"
#include "battle/damage.h"
#include "battle/units.h"
#include "effects/effects.h"
#include "shell/assets.h"
#include "stages/bosses/underworld/common.h"
#include "stages/monsters/moves.h"

namespace vk::underworld {

namespace {

// A gain of life that never passes the maximum.
void heal(Unit& u, std::int64_t amount) {
  u.hp = std::min(u.max_hp, u.hp + amount);
}

void every_hero(Game& g, std::string_view status, std::int64_t frames) {
  for (Unit& h : g.battle.单位) {
    if (h.hero()) add_status(h, status, frames);
  }
}

// --- 秦广王 ----------------------------------------------------------------------------------

MoveEnd 秦广王(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  // Reflection: for a while each blow a hero lands costs the hero as much.
  if (move_ready(u, "不反", 900)) {
    u.vy = 5;
    add_status(u, "顿", 20);
    every_hero(g, "秦广反伤", 300);
  }
  Unit& m = unit_ref(g, l);
  // Flying bombs that home on the heroes and drop their load.
  if (move_ready(m, "不弹", 560)) {
    add_status(m, "顿", 30);
    m.vy = 5;
    const double x = m.x, height = m.height - 240;
    const std::int64_t n = g.randint(6, 8);
    for (std::int64_t i = 0; i < n; ++i) {
      if (const std::int64_t k = summon(g, x, "飞弹", 1'000'000); k >= 0) {
        unit_ref(g, k).height = height;
      }
    }
  }
  return MoveEnd::Go;
}

// --- 判官 ------------------------------------------------------------------------------------

// The judge either runs on along his facing or stands and writes talismans (drawing).
MoveEnd 判官(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  if (!move_ready(u, "不", 90)) return MoveEnd::Go;
  if (g.randint(0, 1) == 0) {
    add_status(u, "跑", 90, {std::int64_t{u.facing}});
    u.vy = 12;
  } else {
    add_status(u, "飞符", 90);
  }
  return MoveEnd::Go;
}

// --- 阎罗王 and its gates ----------------------------------------------------------------------

MoveEnd 阎罗王(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  // The first slash waits for the delay the king arrives with.
  if (move_ready(u, "不砍", 120)) add_status(u, "砍", 30);
  if (shows(unit_ref(g, l), "砍")) {
    add_status(unit_ref(g, l), "顿", 30);
    if (const std::int64_t t = hero_in_reach(g, l, 240, 0, 60, 120); t >= 0) 怪打(g, t, l, 400);
    const Unit& s = unit_ref(g, l);
    add_effect(g, s.height + 30, s.x + (s.facing == 1 ? 180 : -210), "阎罗剑", s.facing, l, 20, 0);
  }
  Unit& m = unit_ref(g, l);
  if (move_ready(m, "不门", 1280)) {
    add_status(m, "顿", 50);
    summon(g, m.x, "鬼门", 20000, 5);
  }
  return MoveEnd::Go;
}

// A ghost gate heals every king of the hall and lets out one ghost at a time.
MoveEnd 鬼门(Game& g, std::int64_t& l) {
  if (g.battle.shijian % 900 != 0) return MoveEnd::Go;
  for (Unit& k : g.battle.单位) {
    if (k.side <= 0 && k.name == "阎罗王") heal(k, 1000);
  }
  static constexpr std::array<std::string_view, 8> kGhosts = {
      "牛头头", "牛头头", "牛头头", "马面面", "马面面", "马面面", "白无常", "黑无常"};
  const std::string_view kind = kGhosts[static_cast<std::size_t>(g.randint(1, 8) - 1)];
  summon(g, unit_ref(g, l).x, kind, 1);
  return MoveEnd::Go;
}

// --- 夜叉 ------------------------------------------------------------------------------------

MoveEnd 夜叉(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  if (u.hp > 150000) return MoveEnd::Go;
  // Wounded, it turns invisible and rushes about.
  u.vx = u.facing == 1 ? 6 : -6;
  add_status(u, "隐身", 1);
  if (g.battle.shijian % 15 == 0) {
    const std::int64_t t = target_hero(g, l);
    if (t >= 0) {
      const Unit& h = unit_ref(g, t);
      if (jdz(h.x - u.x) < 90 && h.height > u.height - 60 && h.height < u.height + 120) {
        怪打(g, t, l, 300);
      }
    }
  }
  // The leap: a soul-taking slash when a hero stands close, which feeds it.
  if (move_ready(unit_ref(g, l), "不跳", 240)) {
    unit_ref(g, l).vy = 6;
    const std::int64_t t = hero_in_reach(g, l, 160, 0, 60, 120);
    if (t >= 0 && !has_status(unit_ref(g, l), "不斩")) {
      Unit& m = unit_ref(g, l);
      add_status(m, "顿", 20);
      heal(m, 5000);
      add_status(m, "不斩", 360);
      怪打(g, t, l, 800);
      const Unit& s = unit_ref(g, l);
      add_effect(g, s.height + 120, s.x - 90, "夺魂斩", s.facing, l, 20, 0);
    }
  }
  if (move_ready(unit_ref(g, l), "不跑", 60)) {
    add_status(unit_ref(g, l), "跑", 60, {g.randint(0, 1)});
  }
  return MoveEnd::Go;
}

// --- 孟婆 and the past lives ------------------------------------------------------------------

bool any_named(const Game& g, std::string_view a, std::string_view b) {
  return std::ranges::any_of(
      g.battle.单位, [&](const Unit& u) { return u.side <= 0 && (u.name == a || u.name == b); });
}

MoveEnd 孟婆(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  if (u.hp <= 150000 && has_status(u, "梦境")) {
    // She dreams, and two past lives fight for her.
    add_status(u, "做梦", 0);
    remove_statuses(u, "梦境");
    const double x = u.x;
    summon(g, x, "悟空前世", 100000);
    summon(g, x, "唐僧前世", 100000);
  }
  Unit& m = unit_ref(g, l);
  if (has_status(m, "做梦")) {
    add_status(m, "无敌", 2);
    add_status(m, "顿", 2);
    if (!any_named(g, "悟空前世", "唐僧前世")) remove_statuses(unit_ref(g, l), "做梦");
    return MoveEnd::Go;
  }
  if (move_ready(m, "不球", 360))
    add_effect(g, m.height, m.x, "弹球", m.facing, -1, 1800, 5, {0.0});
  Unit& d = unit_ref(g, l);
  if (move_ready(d, "不耗", 720)) {
    d.vy = 5;
    add_status(d, "顿", 20);
    every_hero(g, "法力消耗", 120);
  }
  return MoveEnd::Go;
}

MoveEnd 唐僧前世(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  if (!move_ready(u, "不", 100)) return MoveEnd::Go;
  // The monk's past life casts the monk's own wave, with his swing.
  play(g, "唐三藏普攻1");
  add_status(u, "顿", 30);
  add_effect(g, u.height, u.x, "魔法波", u.facing, -1, 180, 6);
  return MoveEnd::Go;
}

// --- 转轮王 in three forms ----------------------------------------------------------------------

MoveEnd 转轮王壹(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  if (!move_ready(u, "不", 150)) return MoveEnd::Go;
  const std::int64_t n = g.randint(2, 7);
  for (std::int64_t i = 0; i < n; ++i) {
    const Unit& s = unit_ref(g, l);
    add_effect(g, s.height, s.x, "小转轮", s.facing, -1, 180, static_cast<double>(g.randint(1, 8)));
  }
  return MoveEnd::Go;
}

// A wheel aimed at where the nearest hero stands; none with no hero.
void wheel_at_hero(Game& g, std::int64_t l, std::string_view kind, std::int64_t owner,
                   std::int64_t life) {
  const std::int64_t t = target_hero(g, l);
  if (t < 0) return;
  const Unit& h = unit_ref(g, t);
  const Unit& u = unit_ref(g, l);
  add_effect(g, u.height, u.x, kind, u.facing, owner, life, 0, {h.height, h.x});
}

MoveEnd 转轮王贰(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  if (move_ready(u, "不举", 600)) {
    add_status(u, "顿", 90);
    add_status(u, "准备", 90);
  }
  if (shows(unit_ref(g, l), "准备")) {
    // A storm of wheels, each spinning on its own spot.
    for (int i = 0; i <= 12; ++i) {
      for (int j = 0; j <= 2; ++j) {
        const Unit& s = unit_ref(g, l);
        const double h = s.height + static_cast<double>(g.randint(-30, 30)) + 60 * j;
        const double x = s.x - 400 + 60 * i;
        add_effect(g, h, x, "转轮", static_cast<int>(g.randint(0, 1)), l, 60, 0, {h, x});
      }
    }
  }
  if (move_ready(unit_ref(g, l), "不", 80)) {
    add_status(unit_ref(g, l), "顿", 10);
    wheel_at_hero(g, l, "转轮", -1, 480);
  }
  return MoveEnd::Go;
}

MoveEnd 转轮王叁(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  if (!move_ready(u, "不", 160)) return MoveEnd::Go;
  add_status(u, "顿", 10);
  wheel_at_hero(g, l, "大转轮", l, 960);
  return MoveEnd::Go;
}

// --- 五官王 and the snake staff ------------------------------------------------------------------

void green_ball(Game& g, std::int64_t l) {
  const Unit& u = unit_ref(g, l);
  add_effect(g, u.height, u.x, "绿球", u.facing, l, 150, 10);
}

MoveEnd 五官王(Game& g, std::int64_t& l) {
  if (move_ready(unit_ref(g, l), "不球", 150)) {
    add_status(unit_ref(g, l), "顿", 20);
    green_ball(g, l);
  }
  if (move_ready(unit_ref(g, l), "不杖", 1300)) {
    add_status(unit_ref(g, l), "顿", 30);
    summon(g, unit_ref(g, l).x, "蛇杖", 70000, 2);
  }
  if (move_ready(unit_ref(g, l), "不毒", 600)) {
    Unit& u = unit_ref(g, l);
    add_status(u, "顿", 30);
    // Two poison bubbles rolling outward.
    add_effect(g, u.height, u.x + 30, "毒泡", 1, -1, 560, 6, {2.0, 1.0});
    add_effect(g, u.height, u.x - 30, "毒泡", 0, -1, 560, 6, {2.0, 1.0});
  }
  return MoveEnd::Go;
}

// The staff stands where it was planted and never touches anyone; it only shoots.
MoveEnd 蛇杖(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  add_status(u, "顿", 2);
  u.vx = 0;
  if (move_ready(u, "不", 110)) green_ball(g, l);
  return MoveEnd::Go;
}

// --- 卞城王 ----------------------------------------------------------------------------------

MoveEnd 卞城王(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  // Struck by blow after blow, it splits in two.
  if (g.battle.shijian % 5 == 0 && !has_status(u, "不分") && count_statuses(u, "顿") >= 4 &&
      room_for_more(g)) {
    add_status(u, "不分", 160);
    add_status(u, "顿", 40);
    add_status(u, "无敌", 40);
    const std::int64_t life = u.hp, max = u.max_hp;
    const double x = u.x;
    if (const std::int64_t k = summon(g, x, "卞城王", life, 2); k >= 0) {
      Unit& twin = unit_ref(g, k);
      twin.hp = life;
      twin.max_hp = max;
      add_status(twin, "不分", 160);
    }
  }
  // The whirlwind when a hero comes close.
  {
    Unit& m = unit_ref(g, l);
    const std::int64_t t = target_hero(g, l);
    if (!has_status(m, "不转") && t >= 0 && jdz(unit_ref(g, t).x - m.x) < 140) {
      for (const char* s : {"转风", "顿", "无敌", "怪霸体"}) add_status(m, s, 240);
      add_status(m, "不转", 900);
    }
  }
  Unit& m = unit_ref(g, l);
  if (has_status(m, "转风")) return MoveEnd::Go;
  if (move_ready(m, "不枪", 240)) {
    add_status(m, "顿", 50);
    add_status(m, "丢枪", 40);
  }
  if (has_status(m, "丢枪") && g.battle.shijian % 10 == 0) {
    recoil(m, 2);
    const auto dh = static_cast<double>(60 + g.randint(-40, 40));
    const auto dx = static_cast<double>(g.randint(-30, 30));
    add_effect(g, m.height + dh, m.x + dx, "卞城枪", m.facing, l, 150, 13);
  }
  return MoveEnd::Go;
}

// --- 泰山王 ----------------------------------------------------------------------------------

MoveEnd 泰山王(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  const bool giant = u.hp <= 300000;
  if (giant) {
    if (!has_status(u, "巨大化")) add_status(u, "巨大化", 2);
    u.size = 4;
  } else {
    u.size = 2;
  }
  if (move_ready(u, "不冲", giant ? 240 : 320)) {
    add_status(u, "冲", 60);
    add_status(u, "不转向", 70);
  }
  if (has_status(u, "冲")) u.vx += u.facing == 1 ? 0.5 : -0.5;
  if (move_ready(u, "不石", 1800)) {
    add_status(u, "顿", 30);
    add_status(u, "石化", 600);
  }
  if (!has_status(u, "冲") && move_ready(u, "不风", 180)) {
    add_status(u, "顿", 30);
    if (giant) {
      add_effect(g, u.height + 30, u.x, "妖风", 0, l, 180, 12);
      add_effect(g, unit_ref(g, l).height + 30, unit_ref(g, l).x, "妖风", 1, l, 180, 12);
    } else {
      add_effect(g, u.height + 30, u.x, "妖风", u.facing, l, 180, 12);
    }
  }
  return MoveEnd::Go;
}

// --- 都市王 ----------------------------------------------------------------------------------

// The spider king climbs its thread and drops onto the first hero; low down it spins webs.
MoveEnd 都市王(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  if (move_ready(u, "不丝", 530)) {
    add_status(u, "蛛丝", 90);
    add_status(u, "顿", 90);
    add_status(u, "固定", 0);
  }
  if (has_status(u, "蛛丝")) u.height += 15;
  if (shows(u, "蛛丝") || (has_status(u, "固定") && !has_status(u, "蛛丝"))) {
    remove_statuses(u, "固定");
    const auto& units = g.battle.单位;
    if (!units.empty() && units.front().hero()) u.x = units.front().x;
  }
  Unit& m = unit_ref(g, l);
  if (m.height <= 300 && move_ready(m, "不网", 300)) {
    add_status(m, "顿", 30);
    add_effect(g, m.height, m.x, "蛛网", m.facing, l, 600, 0);
  }
  return MoveEnd::Go;
}

// --- 平等王 and the tombs ------------------------------------------------------------------------

// `value` × num / den without overflow, rounded down (all three non-negative, den above 0).
std::int64_t scaled(std::int64_t value, std::int64_t num, std::int64_t den) {
  return static_cast<std::int64_t>(static_cast<__int128>(value) * num / den);
}

// The life swap: the hero takes the king's share of life and the king the hero's.
void swap_lives(Game& g, std::int64_t l) {
  const Reach r = 给范围(g, l);
  const std::int64_t t = nearest_in(g, l, {r.left - 120, r.right + 120}, 60, 90);
  if (t < 0) return;
  Unit& h = unit_ref(g, t);
  Unit& u = unit_ref(g, l);
  if (h.hp <= 0 || h.max_hp <= 0 || u.max_hp <= 0 || has_status(h, "无敌")) return;
  const std::int64_t hero_hp = std::clamp<std::int64_t>(h.hp, 0, h.max_hp);
  const std::int64_t own_hp = std::clamp<std::int64_t>(u.hp, 0, u.max_hp);
  const std::int64_t hero_after = std::max<std::int64_t>(1, scaled(h.max_hp, own_hp, u.max_hp));
  const std::int64_t own_after = std::max<std::int64_t>(1, scaled(u.max_hp, hero_hp, h.max_hp));
  // The blow of no damage still knocks the hero back, yet every blow takes at least 1 life: the
  // hero holds one more for it, so the swap alone never fells a hero and the shares stay exact.
  h.hp = hero_after + 1;
  u.hp = own_after;
  怪打(g, t, l, 0);
  if (Unit& after = unit_ref(g, t); after.hero() && after.hp > 0) after.hp = hero_after;
}

MoveEnd 平等王(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  if (u.hp <= 100000 && move_ready(u, "不换", 510)) {
    add_status(u, "顿", 20);
    add_status(u, "镭射眼", 20);
  }
  if (shows(unit_ref(g, l), "镭射眼") && unit_ref(g, l).hp > 0) swap_lives(g, l);
  if (move_ready(unit_ref(g, l), "不墓", 1300)) {
    add_status(unit_ref(g, l), "顿", 30);
    summon(g, unit_ref(g, l).x, "死亡之墓", 80000, 2);
  }
  Unit& m = unit_ref(g, l);
  if (move_ready(m, "不剑阵", 430)) {
    add_status(m, "地刺剑", 61);
    add_status(m, "怪霸体", 61);
    add_status(m, "顿", 61);
  }
  if (has_status(m, "地刺剑") && g.battle.shijian % 20 == 0) {
    for (int i = 0; i <= 8; ++i) {
      const Unit& s = unit_ref(g, l);
      add_effect(g, s.height - 130, s.x - 360 + 90 * i, "地刺剑", static_cast<int>(g.randint(0, 1)),
                 -1, 21, 0.0001, {80.0});
    }
  }
  Unit& s = unit_ref(g, l);
  if (!has_status(s, "地刺剑") && move_ready(s, "不剑", 180)) {
    add_status(s, "顿", 30);
    recoil(s, 6);
    add_effect(g, s.height, s.x, "平等剑", s.facing, l, 180, 12);
  }
  return MoveEnd::Go;
}

// A tomb wears every hero down by a hundredth every 50 frames.
MoveEnd 死亡之墓(Game& g, std::int64_t&) {
  if (g.battle.shijian % 50 != 0) return MoveEnd::Go;
  for (Unit& h : g.battle.单位) {
    if (!h.hero()) continue;
    h.hp = std::max<std::int64_t>(1, h.hp * 99 / 100);
    h.mp = h.mp * 99 / 100;
  }
  return MoveEnd::Go;
}

// --- 宋帝王 ----------------------------------------------------------------------------------

MoveEnd 宋帝王(Game& g, std::int64_t& l) {
  if (move_ready(unit_ref(g, l), "不刀", 300)) {
    Unit& u = unit_ref(g, l);
    add_status(u, "丢", 40);
    add_status(u, "顿", 40);
    for (const double vy : {7.0, 5.0, 0.0}) {
      const Unit& s = unit_ref(g, l);
      add_effect(g, s.height, s.x, "宋刀", s.facing, -1, 200, 13, {vy});
    }
  }
  if (move_ready(unit_ref(g, l), "不烟", 300)) {
    add_status(unit_ref(g, l), "顿", 30);
    for (const double vy : {4.5, 3.0, 0.0}) {
      const Unit& s = unit_ref(g, l);
      add_effect(g, s.height - 30, s.x, "黑烟", s.facing, -1, 900, 0.001, {vy});
    }
  }
  return MoveEnd::Go;
}

// --- 楚江王 ----------------------------------------------------------------------------------

MoveEnd 楚江王(Game& g, std::int64_t& l) {
  if (move_ready(unit_ref(g, l), "不蛭", 750)) {
    add_status(unit_ref(g, l), "顿", 50);
    summon(g, unit_ref(g, l).x, "水蛭", 50000);
  }
  if (move_ready(unit_ref(g, l), "不柱", 600)) {
    add_status(unit_ref(g, l), "顿", 50);
    const auto floor = static_cast<double>(g.battle.dbb - 20);
    for (int i = 0; i <= 8; ++i) {
      const Unit& s = unit_ref(g, l);
      add_effect(g, floor, s.x - 960 + 240 * i, "水柱源", s.facing, -1, 50, 0.0001);
    }
  }
  return MoveEnd::Go;
}

}  // namespace

void add_hall_kings(MonsterRows& r) {
  auto& m = r.move;
  m.insert_or_assign("秦广王", 秦广王);
  m.insert_or_assign("判官", 判官);
  m.insert_or_assign("阎罗王", 阎罗王);
  m.insert_or_assign("鬼门", 鬼门);
  m.insert_or_assign("夜叉", 夜叉);
  m.insert_or_assign("孟婆", 孟婆);
  m.insert_or_assign("唐僧前世", 唐僧前世);
  m.insert_or_assign("转轮王·壹", 转轮王壹);
  m.insert_or_assign("转轮王·贰", 转轮王贰);
  m.insert_or_assign("转轮王·叁", 转轮王叁);
  m.insert_or_assign("五官王", 五官王);
  m.insert_or_assign("蛇杖", 蛇杖);
  m.insert_or_assign("卞城王", 卞城王);
  m.insert_or_assign("泰山王", 泰山王);
  m.insert_or_assign("都市王", 都市王);
  m.insert_or_assign("平等王", 平等王);
  m.insert_or_assign("死亡之墓", 死亡之墓);
  m.insert_or_assign("宋帝王", 宋帝王);
  m.insert_or_assign("楚江王", 楚江王);
}

}  // namespace vk::underworld
