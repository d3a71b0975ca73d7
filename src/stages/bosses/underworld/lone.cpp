// The underworld's bosses outside the ten halls: the red boy of the bull's valley, the puppet
// body of the ghost gate, the white-bone demon, the headless giant in both prisons, and the two
// beasts behind the hidden doors.
#include <algorithm>
#include <utility>

#include "app/game.h"
#include "battle/damage.h"
#include "battle/units.h"
#include "effects/effects.h"
#include "progression/records.h"
#include "shell/assets.h"
#include "shell/feedback.h"
#include "stages/bosses/underworld/common.h"
#include "stages/monsters/moves.h"

namespace vk::underworld {

namespace {

// --- 红孩儿 ----------------------------------------------------------------------------------

// Fire from the mouth, planted in front of him, and a thrown spear.
MoveEnd 红孩儿(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  if (move_ready(u, "喷火", 400)) {
    add_status(u, "怪霸体", 60);
    add_effect(g, u.height + 60, u.x + (u.facing == 1 ? 210 : -210), "特喷火", u.facing, l, 60, 0);
    add_status(u, "顿", 60);
  }
  Unit& m = unit_ref(g, l);
  if (move_ready(m, "不丢", 300)) {
    recoil(m, 4);
    add_status(m, "丢枪", 30);
    add_status(m, "顿", 30);
    add_effect(g, m.height, m.x, "红缨枪", m.facing, -1, 180, 13);
  }
  return MoveEnd::Go;
}

// --- 真傀儡 ----------------------------------------------------------------------------------

// The puppet body lashes a chain along the ground and tosses four potion bottles at the hero.
MoveEnd 真傀儡(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  if (move_ready(u, "不链", 230)) {
    add_status(u, "顿", 100);
    add_status(u, "怪霸体", 100);
    add_effect(g, u.height, u.x, "锁链", u.facing, -1, 100, 21.6, {8.0, 1.0});
  }
  Unit& m = unit_ref(g, l);
  if (move_ready(m, "不药", 620)) {
    add_status(m, "顿", 30);
    add_status(m, "药瓶飞", 30);
    const std::int64_t t = target_hero(g, l);
    if (t < 0) return MoveEnd::Go;  // nobody to throw at
    const double hx = unit_ref(g, t).x;
    for (int z = 0; z < 4; ++z) {
      const Unit& p = unit_ref(g, l);
      const double x = p.x - 45 + 30 * z;
      const auto dh = static_cast<double>(g.randint(-10, 10));
      add_effect(g, p.height + dh, x, "药瓶", x < hx ? 1 : 0, -1, 180, 0, {0.0, -0.03, 30.0, 6.0});
    }
  }
  return MoveEnd::Go;
}

// --- 白骨精 ----------------------------------------------------------------------------------

struct BoneForm {
  std::string_view name, next;
  std::int64_t next_life;
  std::string_view spike;
  double stride;  // how far each new spike stands beyond the one before
};
constexpr BoneForm kBoneForms[] = {{"白骨精·壹", "白骨精·贰", 80000, "骨刺", 5},
                                   {"白骨精·贰", "白骨精·叁", 120000, "中骨刺", 7},
                                   {"白骨精·叁", "", 0, "大骨刺", 9}};

const BoneForm& bone_form(std::string_view name) {
  for (const BoneForm& f : kBoneForms) {
    if (f.name == name) return f;
  }
  return kBoneForms[0];
}

// The heap of bones rises as the next form; it runs under a stun too.
MoveEnd 白骨精_rebirth(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  if (!shows(u, "重生")) return MoveEnd::Go;
  const BoneForm& f = bone_form(u.name);
  if (f.next.empty()) return MoveEnd::Go;
  u.name = std::string(f.next);
  u.hp = u.max_hp = f.next_life;
  remove_statuses(u, "无敌");
  add_boss_entry(g, l);
  return MoveEnd::Go;
}

// A kiss that charms, and rows of bone spikes marching away from her.
MoveEnd 白骨精(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  if (has_status(u, "重生")) return MoveEnd::Go;
  if (!has_status(u, "不") && move_ready(u, "不吻", 400)) {
    add_status(u, "顿", 30);
    add_status(u, "不", 30);
    add_effect(g, u.height, u.x, "爱心", u.facing, -1, 30, 0.001);
    add_effect(g, u.height, u.x, "爱心心", u.facing, -1, 2, 1);
  }
  Unit& m = unit_ref(g, l);
  if (!has_status(m, "不")) {
    add_status(m, "不", 200);
    add_status(m, "怪霸体", 90);
    add_status(m, "骨刺", 90);
    add_status(m, "顿", 120);
  }
  const Unit& s = unit_ref(g, l);
  const int k = find_status(s, "骨刺");
  if (k >= 0 && g.battle.shijian % 15 == 0) {
    const BoneForm& f = bone_form(s.name);
    const double ahead =
        static_cast<double>(90 - s.statuses[static_cast<std::size_t>(k)].frames) * f.stride;
    add_effect(g, s.height - 100, s.x + (s.facing == 1 ? ahead : -ahead), f.spike, s.facing, l, 40,
               0.01, {8.0});
  }
  return MoveEnd::Go;
}

// --- 刑天 ------------------------------------------------------------------------------------

// Black pillars that run along the ground from where it stands.
void pillars(Game& g, const Unit& u, double dh, std::int64_t life, double links) {
  add_effect(g, u.height + dh, u.x + 60, "黑柱", 0, -1, life, 21.6, {links, 1.0});
  add_effect(g, u.height + dh, u.x - 60, "黑柱", 1, -1, life, 21.6, {links, 1.0});
}

MoveEnd 刑天(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  // The pull: it sucks the heroes in and holds them a moment.
  if (!has_status(u, "坠地") && move_ready(u, "不吸", 400)) {
    add_status(u, "刑天吸", 50);
    add_status(u, "顿", 20);
  }
  if (shows(unit_ref(g, l), "刑天吸")) {
    pull_heroes(g, l);
    for (Unit& h : g.battle.单位) {
      if (h.hero()) add_status(h, "顿", 10);
    }
  }
  // The sky drop: up high, then down hard.  It lands only on the way down.
  Unit& d = unit_ref(g, l);
  if (move_ready(d, "不坠", 900)) {
    add_status(d, "坠地", 240);
    d.vy = 50;
  }
  if (has_status(d, "坠地") && d.height <= 230 && d.vy < 0) {
    remove_statuses(d, "坠地");
    // The landing slam sounds as the hero's fire chop does when it lands.
    play(g, "火魔斩三段");
    d.vy -= 10;
    add_status(d, "顿", 90);
    d.vx = 0;
    pillars(g, d, 0, 40, 2);
  }
  // The fists (struck by the drawing while "军体拳" lasts).
  Unit& f = unit_ref(g, l);
  if (!has_status(f, "坠地") && move_ready(f, "不拳", 500)) {
    add_status(f, "军体拳", 90);
    add_status(f, "顿", 90);
  }
  return MoveEnd::Go;
}

// --- 战神刑天 --------------------------------------------------------------------------------

// How long each move holds the others back.
constexpr std::int64_t kDashLock = 70;
constexpr std::int64_t kPullLock = 60;
constexpr std::int64_t kFistsLock = 90;
constexpr std::int64_t kShieldLock = 110;

MoveEnd 战神刑天(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  const auto locked = [&] { return has_status(u, "正在放"); };
  if (!locked() && move_ready(u, "不冲", 320)) {
    add_status(u, "冲", 60);
    add_status(u, "不转向", 70);
    add_status(u, "正在放", kDashLock);
  }
  if (!locked() && move_ready(u, "不吸", 610)) {
    add_status(u, "顿", 60);
    add_status(u, "刑天吸", 60);
    add_status(u, "正在放", kPullLock);
  }
  if (!locked() && !has_status(u, "丢斧") && move_ready(u, "不拳", 415)) {
    add_status(u, "顿", 90);
    add_status(u, "军体拳", 90);
    add_status(u, "正在放", kFistsLock);
  }
  if (!locked() && move_ready(u, "不盾", 400)) {
    add_status(u, "顿", 110);
    add_status(u, "举盾", 50);
    add_status(u, "正在放", kShieldLock);
  }
  if (has_status(u, "冲")) u.vx += u.facing == 1 ? 0.5 : -0.5;
  if (shows(u, "举盾")) {
    pillars(g, u, 0, 60, 4);
    pillars(g, u, 120, 60, 4);
  }
  // The axe flies by itself for a while, then comes back to hand.
  if (move_ready(u, "不丢", 1500)) {
    add_status(u, "丢斧", 600);
    add_status(u, "顿", 50);
    summon(g, u.x, "劈天斧", 999'999'999, 5);
  }
  if (shows(unit_ref(g, l), "丢斧")) remove_first(g, "劈天斧", l);
  return MoveEnd::Go;
}

// The thrown axe dies with its master.
MoveEnd 劈天斧(Game& g, std::int64_t& l) {
  const auto& units = g.battle.单位;
  const bool master = std::ranges::any_of(
      units, [](const Unit& m) { return m.side <= 0 && m.name == "战神刑天" && m.hp > 0; });
  if (master) return MoveEnd::Go;
  remove_unit(g, l);
  return MoveEnd::Removed;
}

// --- Grelvik ---------------------------------------------------------------------------------

// Each hero's skill keys: twenty swaps of two random entries, kept for good.
void scramble_skills(Game& g) {
  for (Unit& h : g.battle.单位) {
    if (!h.hero()) continue;
    auto& skills = record_of(g, h).skills;
    if (skills.size() < 2) continue;
    const auto last = static_cast<std::int64_t>(skills.size()) - 1;
    for (int i = 0; i < 20; ++i) {
      std::swap(skills[static_cast<std::size_t>(g.randint(0, last))],
                skills[static_cast<std::size_t>(g.randint(0, last))]);
    }
  }
}

MoveEnd Grelvik(Game& g, std::int64_t& l) {
  Battle& b = g.battle;
  if (b.shijian % 30 == 0) {
    const auto x = static_cast<double>(g.randint(-30, kW + 150));
    add_effect(g, 800, x, "感叹号", unit_ref(g, l).facing, -1, 180, 0);
  }
  if (has_status(unit_ref(g, l), "精神攻击")) {
    g.settings.别抖 = false;
    b.打击感 = 1000;
  }
  Unit& u = unit_ref(g, l);
  if (move_ready(u, "不", 630)) {
    add_status(u, "顿", 30);
    const double x = u.x;
    switch (g.randint(1, 4)) {
      case 1: {
        b.ka = 60;
        show_tip(g, "Grelvik马孙们上！", 40);
        const std::int64_t n = g.randint(6, 8);
        for (std::int64_t i = 0; i < n; ++i) summon(g, x, "Grelvik子", 100000);
        break;
      }
      case 2: {
        show_tip(g, "头儿们上！", 40);
        const std::int64_t n = g.randint(4, 6);
        for (std::int64_t i = 0; i < n; ++i) summon(g, x, "Vexmor", 80000);
        break;
      }
      case 3:
        scramble_skills(g);
        show_tip(g, "技能错乱", 40);
        break;
      default:
        show_tip(g, "精神攻击", 60);
        add_status(unit_ref(g, l), "精神攻击", 240);
        break;
    }
  }
  // Risen out of the cameo's dream, it takes the dreamer's place.
  if (Unit& a = unit_ref(g, l); has_status(a, "愤怒")) {
    remove_statuses(a, "愤怒");
    remove_first(g, "Pellimo·解", l);
  }
  return MoveEnd::Go;
}

// --- Brindlow ------------------------------------------------------------------------------

// It silences every hero and drops a roast pig every 20 frames.
MoveEnd Brindlow(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  if (!move_ready(u, "不", 20)) return MoveEnd::Go;
  for (Unit& h : g.battle.单位) {
    if (!h.hero()) continue;
    add_status(h, "沉默", 200);
    add_status(h, "沉默符号", 200);
  }
  g.battle.地震 = std::max<std::int64_t>(g.battle.地震, 1);
  add_status(u, "顿", 19);
  // A pig of no life would fall the moment it stood.
  const std::int64_t life = std::max<std::int64_t>(1, u.max_hp / 5);
  summon(g, u.x, "烤猪", life);
  return MoveEnd::Go;
}

}  // namespace

void add_lone_bosses(MonsterRows& r) {
  auto& m = r.move;
  m.insert_or_assign("红孩儿", 红孩儿);
  m.insert_or_assign("真傀儡", 真傀儡);
  for (const BoneForm& f : kBoneForms) {
    m.insert_or_assign(std::string(f.name), 白骨精);
    r.timer.insert_or_assign(std::string(f.name), 白骨精_rebirth);
  }
  m.insert_or_assign("刑天", 刑天);
  m.insert_or_assign("战神刑天", 战神刑天);
  r.timer.insert_or_assign("劈天斧", 劈天斧);
  m.insert_or_assign("Grelvik", Grelvik);
  m.insert_or_assign("Brindlow", Brindlow);
}

}  // namespace vk::underworld
