#include "battle/control.h"

#include <array>

#include "app/game.h"
#include "battle/attacks.h"
#include "battle/skills.h"
#include "battle/treasures.h"
#include "battle/units.h"
#include "progression/screens.h"
#include "stages/stage_setup.h"

namespace vk {

namespace {

struct PlayerKeys {
  Key left, right, attack, jump, treasure, musou;
  const std::array<Key, 10>& skills;
  bool musou_without_hero;  // the 无双 key works even while the player steers no hero
};
const PlayerKeys kKeys1{Key::A, Key::D, Key::J, Key::K, Key::H, Key::Space, kSkillKeys1, false};
const PlayerKeys kKeys2{Key::Left, Key::Right, Key::Kp1,    Key::Kp2,
                        Key::Kp7,  Key::Kp0,   kSkillKeys2, true};

// The unit player 1's keys steer, or -1.
std::int64_t player1_unit(const Game& g) {
  const auto& units = g.battle.单位;
  if (units.empty()) return -1;
  if (units.front().side == 1 || (g.session.噩梦模式 && units.front().hero())) return 0;
  return -1;
}

// The unit player 2's keys steer, or -1.
std::int64_t player2_unit(const Game& g) {
  const auto& units = g.battle.单位;
  if (g.session.噩梦模式 || units.empty()) return -1;
  const auto i = static_cast<std::size_t>(g.battle.贰);
  if ((g.battle.贰 == 1 || units.front().side == 2) && i < units.size() && units[i].hero()) {
    return g.battle.贰;
  }
  return -1;
}

// Space starts 无双 mode when the gauge is full; the icon hops every time.
void start_musou(Game& g, int player) {
  if (player < 0 || static_cast<std::size_t>(player) >= g.battle.玩.size()) return;
  PlayerState& s = g.battle.玩[static_cast<std::size_t>(player)];
  if (s.musou_gauge != 30) return;
  s.musou_active = 1;
  g.battle.飞技能[static_cast<std::size_t>(player)][kMusouHop] = -20;
}

bool handle_player_key(Game& g, const PlayerKeys& keys, std::int64_t l, int musou_player, Key k) {
  if (k == keys.attack) {
    if (l >= 0) 攻击(g, l);
  } else if (k == keys.jump) {
    if (l >= 0) 跳(g, l);
  } else if (k == keys.treasure) {
    if (l >= 0) 用法宝(g, l);
  } else if (k == keys.musou) {
    if (l >= 0 || keys.musou_without_hero) start_musou(g, musou_player);
  } else {
    for (int s = 0; s < 10; ++s) {
      if (k == keys.skills[static_cast<std::size_t>(s)]) {
        if (l >= 0) 放技能(g, l, s);
        return true;
      }
    }
    return false;
  }
  return true;
}

// W: leave at the exit sign, or go through a hidden door.  True when the battle ends.
bool press_w(Game& g) {
  Battle& b = g.battle;
  if (b.单位.empty() || !b.单位.front().hero()) return false;
  if (b.at_exit) {
    b.ending = BattleEnd::Exit;
    return true;
  }
  const Unit& u = b.单位.front();
  for (const auto& door : b.隐藏) {
    if (u.height >= door.height_low && u.height <= door.height_high && u.x >= door.x_low &&
        u.x <= door.x_high) {
      const HiddenDoor chosen = door;
      enter_hidden_door(g, chosen);
      break;
    }
  }
  return false;
}

}  // namespace

void 移动(Game& g, std::int64_t l, int direction) {
  Unit* u = unit_at(g, l);
  if (!u || l < 0) return;
  double cap = kWjsu;
  double step = 0.5;
  if (const PlayerState* ps = player_state_or_null(g, *u); ps && ps->musou_active == 1) cap += 2;
  if (has_status(*u, "神行")) {
    cap += 4;
    step = 2;
  }
  if (has_status(*u, "顿")) return;
  if (!has_status(*u, "不转向")) u->facing = direction;
  if (u->facing == 1 && u->vx < cap) u->vx += step;
  if (u->facing == 0 && u->vx > -cap) u->vx -= step;
}

void 跳(Game& g, std::int64_t l) {
  Unit* u = unit_at(g, l);
  if (!u || l < 0) return;
  if (has_status(*u, "顿") || has_status(*u, "不转向")) return;
  PlayerState* s = player_state_or_null(g, *u);
  if (!s) {
    u->vy = 12;
    return;
  }
  if (s->jump_count >= 2) return;
  u->vy = has_status(*u, "神行") ? 15 : 12;
  ++s->jump_count;
  if (s->jump_count == 2) s->flip_frame = 1;
}

void battle_input(Game& g) {
  const InputState& in = g.input;
  // Held walking keys, from the first frame on.
  if (const auto l = player1_unit(g); l >= 0) {
    if (in.down(kKeys1.left)) 移动(g, l, 0);
    if (in.down(kKeys1.right)) 移动(g, l, 1);
  }
  if (const auto l = player2_unit(g); l >= 0) {
    if (in.down(kKeys2.left)) 移动(g, l, 0);
    if (in.down(kKeys2.right)) 移动(g, l, 1);
  }
  if (!g.battle.sjshi) return;
  // Key presses, in order of arrival.  The steered units are found again for every key, since a
  // key may change the list; the presses are copied because a modal screen reads input of its
  // own into the same place.
  const std::vector<Key> presses = in.presses;
  for (const Key k : presses) {
    if (g.battle.ending != BattleEnd::None) break;
    const auto l1 = player1_unit(g);
    const auto l2 = player2_unit(g);
    // In nightmare mode Space serves the hero on the field.
    int musou1 = 0;
    if (g.session.噩梦模式 && !g.battle.单位.empty() && g.battle.单位.front().side == 2) musou1 = 1;
    if (k == Key::W) {
      if (press_w(g)) break;
      continue;
    }
    // The screens are menus: while one is open, pads play them with the menus' layout.
    if (k == Key::C) {
      if (!g.battle.单位.empty() && g.battle.单位.front().hero()) {
        LoopScope screen(g, "bag");
        open_bag_screen(g);
      }
      continue;
    }
    if (k == Key::V) {
      LoopScope screen(g, "skills");
      open_skill_screen(g);
      continue;
    }
    if (k == Key::Z) {
      LoopScope screen(g, "settings");
      open_settings_screen(g);
      continue;
    }
    if (k == Key::F) {
      if (g.session.噩梦模式) swap_nightmare_hero(g);
      continue;
    }
    if (handle_player_key(g, kKeys1, l1, musou1, k)) continue;
    handle_player_key(g, kKeys2, l2, 1, k);
  }
}

}  // namespace vk
