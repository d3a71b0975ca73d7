#include "stages/boss_phases.h"

#include <cmath>
#include <initializer_list>

#include "app/game.h"
#include "battle/arith.h"
#include "battle/units.h"
#include "effects/effects.h"
#include "shell/settings.h"
#include "stages/spawning.h"

namespace vk {

namespace {

constexpr double kW = k总宽;

// A phase rule: true when unit `l` lives on; it may move `l`.
using PhaseRule = bool (*)(Game& g, std::int64_t& l);
// A boss's answer to a blow on unit `l`.
using BlowReaction = void (*)(Game& g, std::int64_t l);

Unit& unit(Game& g, std::int64_t l) {
  return g.battle.单位[static_cast<std::size_t>(l)];
}

// The new phase gets a life bar of its own.
void register_boss(Game& g, std::int64_t l) {
  g.battle.boss.push_back({unit(g, l).name, l});
}

struct Timed {
  std::string_view name;
  std::int64_t frames;
};

// The status list of a new phase replaces everything, a stagger included.
void replace_statuses(Unit& u, std::initializer_list<Timed> list) {
  u.statuses.clear();
  for (const auto& s : list) add_status(u, s.name, s.frames);
}

void set_life(Unit& u, std::int64_t life) {
  u.hp = life;
  u.max_hp = life;
}

// Whether another boss of the boss list still lives besides unit `l`.
bool another_live_boss(const Game& g, std::int64_t l) {
  const auto& units = g.battle.单位;
  for (const auto& e : g.battle.boss) {
    if (e.index == l || e.index < 0 || e.index >= static_cast<std::int64_t>(units.size())) {
      continue;
    }
    const Unit& u = units[static_cast<std::size_t>(e.index)];
    if (u.side <= 0 && u.name == e.name && u.hp > 0) return true;
  }
  return false;
}

// --- Deaths that change a boss ----------------------------------------------------------

// The bird falls back into its egg; the egg must be broken before it hatches again.  The egg
// is the boss now, so it gets a bar of its own (the bird's bar finds no bird and goes).
bool 鹏魔王_phase(Game& g, std::int64_t& l) {
  Unit& u = unit(g, l);
  u.name = "凤凰蛋";
  u.hp = 3200;
  add_status(u, "破壳重生", 360);
  add_status(u, "固定", 0);
  register_boss(g, l);
  return true;
}

// The last evil disciple's fall calls up the other four, one after another.
bool 邪沙僧_phase(Game& g, std::int64_t& l) {
  if (another_live_boss(g, l)) return false;
  Unit* h = unit_at(g, 0);
  if (h && h->hero()) {
    add_status(*h, "邪王悟空", 500);
    add_status(*h, "邪王唐僧", 600);
    add_status(*h, "邪王八戒", 900);
    add_status(*h, "邪王白龙", 1200);
  }
  return false;
}

// The glutton splits off one of the four young beasts, at a third of its life.
bool 饕餮_phase(Game& g, std::int64_t& l) {
  static constexpr std::string_view kYoung[] = {"龟布", "雀蛋", "龙仔", "虎丸"};
  Unit& u = unit(g, l);
  u.size = 1;
  u.vy = 9;
  u.vx = static_cast<double>(g.randint(-9, 9));
  u.max_hp = fdiv(u.max_hp, 3);
  u.hp = u.max_hp;
  u.name = std::string(kYoung[g.randint(0, 3)]);
  register_boss(g, l);
  return true;
}

// The king cannot die while a leech lives: he takes the first one's place and its life.
bool 楚江王_phase(Game& g, std::int64_t& l) {
  auto& units = g.battle.单位;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const Unit& leech = units[i];
    if (static_cast<std::int64_t>(i) == l || leech.side != 0 || leech.name != "水蛭" ||
        leech.hp <= 0) {
      continue;
    }
    const double height = leech.height, x = leech.x;
    remove_unit(g, static_cast<std::int64_t>(i));
    if (static_cast<std::int64_t>(i) < l) --l;
    Unit& u = unit(g, l);
    u.height = height;
    u.x = x;
    u.hp = u.max_hp;
    return true;
  }
  return false;
}

// The bone demon's first two forms lie as bones until the next form rises.
bool 白骨精_phase(Game& g, std::int64_t& l) {
  Unit& u = unit(g, l);
  u.hp = 1;
  add_status(u, "重生", 360);
  add_status(u, "无敌", 999);
  return true;
}

bool 牛魔王壹_phase(Game& g, std::int64_t& l) {
  Unit& u = unit(g, l);
  u.name = "牛魔王·贰";
  set_life(u, 30000);
  register_boss(g, l);
  replace_statuses(u, {{"牛魔准备", 300}, {"黑雾", 480}, {"顿", 60}});
  return true;
}

// The bull's heart: the giant body stands behind it, its two hands hover over the field.
bool 牛魔王贰_phase(Game& g, std::int64_t& l) {
  const double cam = g.battle.zsj.x;
  Unit& u = unit(g, l);
  u.height = 200;
  u.x = cam + kW / 2 + 60;
  u.name = "牛魔王·叁";
  set_life(u, 150000);
  register_boss(g, l);
  u.statuses.clear();
  // Each hand: [x, lift, sway counter, slam flag, vertical speed].
  const std::int64_t lift = 240, sway = 120, slam = 0, speed = 0;
  add_status(u, "左手", 150, {cam + kW / 2 - 360, lift, sway, slam, speed});
  add_status(u, "右手", 150, {cam + kW / 2 + 360, lift, sway, slam, speed});
  add_status(u, "喷火", 600);
  add_status(u, "顿", 60);
  add_status(u, "固定", 0);
  add_status(u, "保护心脏", 600);
  return true;
}

// The hound turns evil under a new name, and so with a bar of its own.
bool 哮天犬_phase(Game& g, std::int64_t& l) {
  Unit& u = unit(g, l);
  u.name = "邪·哮天犬";
  u.max_hp *= 2;
  u.hp = u.max_hp;
  register_boss(g, l);
  return true;
}

bool 黑衣人_phase(Game& g, std::int64_t& l) {
  Unit& u = unit(g, l);
  u.name = "通天教主";
  u.size = 2;
  u.hp = 2 * u.max_hp;
  register_boss(g, l);
  return true;
}

bool 二郎神_phase(Game& g, std::int64_t& l) {
  Unit& u = unit(g, l);
  u.name = "邪·二郎神";
  u.hp = u.max_hp;
  register_boss(g, l);
  return true;
}

bool Pellimo困_phase(Game& g, std::int64_t& l) {
  Unit& u = unit(g, l);
  u.name = "Pellimo·解";
  u.hp = 1;
  u.max_hp = 5000000;
  register_boss(g, l);
  replace_statuses(u, {{"飞", 1}, {"无敌", 5}, {"Pellimo隐", 1810}, {"愤怒", 0}});
  change_scenery(g, "空.png", "Pellimo   重置17.png", "");
  return true;
}

bool Pellimo解_phase(Game& g, std::int64_t& l) {
  Unit& u = unit(g, l);
  if (!has_status(u, "梦境")) {
    u.hp = 1;
    replace_statuses(u, {{"梦境", 999}, {"自残", 999}});
    change_scenery(g, "", "", "良夜.mp3");
    return true;
  }
  if (has_status(u, "自残")) return false;
  u.hp = 1;
  // The dream turns into a nightmare: the beast of the underworld, and a curse on every hero.
  auto& units = g.battle.单位;
  const std::size_t first = units.size();
  造boss(g, {Status{"愤怒", 0, {}, 0}}, 0, 900000, 0, "Grelvik", 0, 1);
  for (std::size_t i = first; i < units.size(); ++i) units[i].height = 1200;
  change_scenery(g, "Pellimo试炼1.png", "废墟.png", "");
  for (auto& h : units) {
    if (h.hero()) add_status(h, "黑衣诅咒", 0, {std::int64_t{900}});
  }
  return true;
}

bool 转轮王壹_phase(Game& g, std::int64_t& l) {
  Unit& u = unit(g, l);
  u.name = "转轮王·贰";
  u.size = 2;
  set_life(u, 200000);
  register_boss(g, l);
  replace_statuses(u, {{"不举", 360}});
  return true;
}

// The wheel king rises high above the field; two wheel platforms carry the heroes up to it.
bool 转轮王贰_phase(Game& g, std::int64_t& l) {
  Battle& b = g.battle;
  const double cam = b.zsj.x;
  Unit& u = unit(g, l);
  u.height = 640;
  u.x = 2076;
  u.name = "转轮王·叁";
  set_life(u, 400000);
  register_boss(g, l);
  replace_statuses(u, {{"固定", 0}});
  // Each platform starts outside the view and moves into it.
  b.pt.push_back({400, cam - 300, "转轮台", 240, 1, 0});
  b.pt.push_back({600, cam + kW + 60, "转轮台", 240, 0, 0});
  return true;
}

const NameMap<PhaseRule>& phase_rules() {
  static const NameMap<PhaseRule> rules = [] {
    NameMap<PhaseRule> r;
    r.emplace("鹏魔王", 鹏魔王_phase);
    r.emplace("邪·沙僧", 邪沙僧_phase);
    r.emplace("饕餮", 饕餮_phase);
    r.emplace("楚江王", 楚江王_phase);
    r.emplace("白骨精·壹", 白骨精_phase);
    r.emplace("白骨精·贰", 白骨精_phase);
    r.emplace("牛魔王·壹", 牛魔王壹_phase);
    r.emplace("哮天犬", 哮天犬_phase);
    r.emplace("黑衣人", 黑衣人_phase);
    r.emplace("二郎神", 二郎神_phase);
    r.emplace("Pellimo·困", Pellimo困_phase);
    r.emplace("Pellimo·解", Pellimo解_phase);
    r.emplace("牛魔王·贰", 牛魔王贰_phase);
    r.emplace("转轮王·壹", 转轮王壹_phase);
    r.emplace("转轮王·贰", 转轮王贰_phase);
    return r;
  }();
  return rules;
}

// --- Answers to every blow ----------------------------------------------------------------

// Every blow on the arena's reaper opens a rift somewhere in view.
void Tovrane_reaction(Game& g, std::int64_t) {
  const Camera cam = g.battle.zsj;
  const auto top = static_cast<std::int64_t>(std::floor(cam.offset));
  const auto left = static_cast<std::int64_t>(std::floor(cam.x));
  const auto height = static_cast<double>(g.randint(top + 200, top + k总高));
  const auto x = static_cast<double>(g.randint(left, left + k总宽));
  add_effect(g, height, x, "裂隙", 0, -1, 300, 0.0001);
}

void 小猴_reaction(Game& g, std::int64_t l) {
  Unit& u = unit(g, l);
  if (!has_status(u, "愤怒")) add_status(u, "愤怒", 0);
}

void Pellimo解_reaction(Game& g, std::int64_t l) {
  Unit& u = unit(g, l);
  if (!has_status(u, "梦境") && !has_status(u, "自残")) add_status(u, "梦境", 0);
}

// The bull's first form flies into a rage one blow in ten.
void 牛魔王壹_reaction(Game& g, std::int64_t l) {
  if (g.randint(1, 10) == 1) add_status(unit(g, l), "无敌", 120);
}

const NameMap<BlowReaction>& blow_reactions() {
  static const NameMap<BlowReaction> reactions = [] {
    NameMap<BlowReaction> r;
    r.emplace("Tovrane", Tovrane_reaction);
    r.emplace("小猴", 小猴_reaction);
    r.emplace("Pellimo·解", Pellimo解_reaction);
    r.emplace("牛魔王·壹", 牛魔王壹_reaction);
    return r;
  }();
  return reactions;
}

}  // namespace

bool boss_phase_on_death(Game& g, std::int64_t& l) {
  const Unit* u = unit_at(g, l);
  if (!u || l < 0) return false;
  const auto& rules = phase_rules();
  const auto it = rules.find(u->name);
  return it != rules.end() && it->second(g, l);
}

void boss_reaction_on_blow(Game& g, std::int64_t l) {
  const Unit* u = unit_at(g, l);
  if (!u || l < 0) return;
  const auto& reactions = blow_reactions();
  if (const auto it = reactions.find(u->name); it != reactions.end()) it->second(g, l);
}

}  // namespace vk
