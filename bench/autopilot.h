// A player at the keyboard for scripted battles: each frame it looks at the field and presses
// or releases keys, nothing else, so a piloted run is as deterministic as a scripted one and can
// be recorded and replayed.  Each hero a player steers walks to the nearest unit it may strike,
// turns to face it, swings when it is in reach, jumps to reach what flies, casts its skills in
// turn, starts 无双 mode when the gauge is full, and once the field is clear walks right and
// takes the exit.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/game.h"
#include "app/script.h"
#include "battle/frame_loop.h"
#include "battle/quick_battle.h"
#include "platform/null_platform.h"

namespace bench {

class Autopilot {
 public:
  // Swap the two heroes with F every `period` frames in nightmare mode (0: never).
  std::int64_t swap_period = 0;

  // The key events of the coming frame, from the field as the last frame left it.
  void keys(const vk::Game& g, std::vector<vk::KeyEvent>& out) {
    want_.fill(false);
    taps_.clear();
    const vk::Battle& b = g.battle;
    const auto& units = b.单位;
    ++frame_;
    if (!units.empty()) {
      // Player 1 steers unit 0 (either hero in nightmare mode), player 2 the unit `贰` names.
      if (units.front().hero()) steer(g, 0, units.front().side == 2 && !g.session.噩梦模式);
      if (b.贰 == 1 && units.size() > 1 && units[1].hero() && !g.session.噩梦模式)
        steer(g, 1, true);
      if (b.at_exit) taps_.push_back(vk::Key::W);
      if (g.session.噩梦模式 && swap_period > 0 && frame_ % swap_period == 0) {
        taps_.push_back(vk::Key::F);
      }
    }
    emit(out);
  }

 private:
  static constexpr std::size_t kKeys = vk::kKeyCount;

  struct Layout {
    vk::Key left, right, attack, jump, musou;
    const std::array<vk::Key, 10>* skills;
  };
  static Layout layout(bool second) {
    if (second) {
      return {vk::Key::Left, vk::Key::Right, vk::Key::Kp1,
              vk::Key::Kp2,  vk::Key::Kp0,   &vk::kSkillKeys2};
    }
    return {vk::Key::A, vk::Key::D, vk::Key::J, vk::Key::K, vk::Key::Space, &vk::kSkillKeys1};
  }

  static bool has(const vk::Unit& u, const char* status) {
    for (const auto& s : u.statuses) {
      if (s.name == status) return true;
    }
    return false;
  }

  // A unit the hero's blows can land on: the monster side, or in the arena the other player's
  // stand-in.
  static bool foe(const vk::Unit& hero, const vk::Unit& u) {
    return u.side <= 0 && std::abs(u.side) != hero.side && u.hp > 0;
  }

  void steer(const vk::Game& g, std::size_t l, bool second) {
    const vk::Battle& b = g.battle;
    const vk::Unit& h = b.单位[l];
    const Layout k = layout(second);
    const std::size_t player = second ? 1 : 0;
    const vk::PlayerState* ps = static_cast<std::size_t>(h.side - 1) < b.玩.size()
                                    ? &b.玩[static_cast<std::size_t>(h.side - 1)]
                                    : nullptr;
    // The nearest foe, by distance along the ground.
    const vk::Unit* target = nullptr;
    double best = 1e18;
    for (std::size_t i = 0; i < b.单位.size(); ++i) {
      const vk::Unit& u = b.单位[i];
      if (i == l || !foe(h, u)) continue;
      const double d = std::fabs(u.x - h.x) + 0.25 * std::fabs(u.height - h.height);
      if (d < best) {
        best = d;
        target = &u;
      }
    }
    const bool locked = has(h, "顿") || has(h, "不转向");
    if (!target) {
      // The field is clear: to the exit sign once it stands, else on to the right, hopping now
      // and then over what stands in the way.
      if (b.exit_shown) {
        const auto screens = std::max<std::int64_t>(b.波.screens(), 1);
        const double sign = static_cast<double>(screens - 1) * 1344 + 1072 + 60;
        if (std::fabs(h.x - sign) > 30) want(h.x < sign ? k.right : k.left);
      } else {
        want(k.right);
      }
      if (!b.sjshi) return;
      if (h.x <= last_x_[player] + 0.5) {
        if (++still_[player] % 40 == 0) taps_.push_back(k.jump);
      } else {
        still_[player] = 0;
      }
      last_x_[player] = h.x;
      return;
    }
    still_[player] = 0;
    last_x_[player] = h.x;
    const int toward = target->x >= h.x ? 1 : 0;
    const double left = h.facing == 1 ? h.x - 20 : h.x - 100;
    const double right = h.facing == 1 ? h.x + 110 : h.x + 30;
    const bool level = target->height > h.height - 90 && target->height < h.height + 60;
    const bool in_reach = target->x >= left && target->x <= right && level;
    const bool close = std::fabs(target->x - h.x) < 70;
    if (!in_reach || h.facing != toward) {
      // Walk up to it; turning round is one step of walking the other way.
      if (!close || h.facing != toward) want(toward == 1 ? k.right : k.left);
    }
    if (!b.sjshi || locked) return;
    if (target->height >= h.height + 60 && ps && ps->jump_count < 2 && frame_ % 12 == 0) {
      taps_.push_back(k.jump);
    }
    if (ps && ps->musou_gauge == 30 && ps->musou_active == 0) taps_.push_back(k.musou);
    if (!in_reach && std::fabs(target->x - h.x) > 400) return;
    // A skill in turn every so often while mana lasts; the plain swing otherwise.
    if (h.mp > 0 && frame_ % 25 == static_cast<std::int64_t>(player) * 12) {
      taps_.push_back((*k.skills)[next_skill_[player]]);
      next_skill_[player] = (next_skill_[player] + 1) % k.skills->size();
      return;
    }
    if (in_reach && ps && ps->attack_timer == 0) taps_.push_back(k.attack);
  }

  void want(vk::Key key) { want_[static_cast<std::size_t>(key)] = true; }

  // Turns the wanted holds and taps into press and release events.
  void emit(std::vector<vk::KeyEvent>& out) {
    for (std::size_t i = 0; i < kKeys; ++i) {
      if (held_[i] && !want_[i]) {
        out.push_back({static_cast<vk::Key>(i), false});
        held_[i] = false;
      }
    }
    for (const vk::Key t : taps_) {
      const auto i = static_cast<std::size_t>(t);
      if (held_[i]) out.push_back({t, false});
      out.push_back({t, true});
      held_[i] = true;  // released next frame unless held on purpose
    }
    for (std::size_t i = 0; i < kKeys; ++i) {
      if (want_[i] && !held_[i]) {
        out.push_back({static_cast<vk::Key>(i), true});
        held_[i] = true;
      }
    }
  }

  std::array<bool, kKeys> held_{};
  std::array<bool, kKeys> want_{};
  std::vector<vk::Key> taps_;
  std::int64_t frame_ = 0;
  std::array<std::size_t, 2> next_skill_{};
  std::array<double, 2> last_x_{};
  std::array<std::int64_t, 2> still_{};
};

// The null backend with the autopilot at the keyboard.
class PilotedPlatform final : public vk::NullPlatform {
 public:
  PilotedPlatform(vk::PlatformOptions o, const vk::Game& g, Autopilot& pilot)
      : NullPlatform(std::move(o)), g_(g), pilot_(pilot) {}
  void poll(vk::FrameInput& out) override {
    if (g_.run.loop == "battle") pilot_.keys(g_, out.events);
  }

 private:
  const vk::Game& g_;
  Autopilot& pilot_;
};

// Battle options for a party that can clear most stages: both fighters at the level cap with every
// skill, the heavens' weapon, armour and bracelet of each, and the three keepsakes that raise a
// fallen hero once (a hero of the no-damage mode has one life and needs them).
inline std::vector<std::string> strong_party(bool one_hero = false) {
  struct Member {
    const char* hero;
    std::vector<const char*> gear;
  };
  const Member members[] = {
      {"孙悟空:100", {"尾火棍", "紫金轻甲", "青云手镯"}},
      {"唐三藏:100", {"混元灵杖", "红莲教皇", "青云手镯"}},
  };
  std::vector<std::string> a = {"--skills", "all"};
  for (const auto& m : members) {
    a.insert(a.end(), {"--hero", m.hero});
    for (const char* item : m.gear) a.insert(a.end(), {"--equip", item});
    a.insert(a.end(), {"--equip", "山河社稷图", "--equip", "太极八卦", "--pet", "炎皇雀"});
    if (one_hero) break;
  }
  return a;
}

// A party as a player who has finished the heavens fields it: the pieces the last boss drops and
// the furnace's best accessory and diagram, with the numbers the game gives them (the drop table
// of 通天教主, the fivefold feast, the diagram's recipe), worn by two heroes at the level cap.
inline std::vector<std::string> late_party(bool one_hero = false) {
  struct Member {
    const char* hero;
    std::vector<const char*> gear;
  };
  const char* feast = "五重花宴:800000:80000:80000:40000:20";
  const char* diagram = "太极八卦:30000:8000:2500:500:10:10:10";
  const Member members[] = {
      {"孙悟空:100", {"祁水:0:0:25000:0:20", "斗战:120000:50000:0:11000:20", feast, diagram}},
      {"唐三藏:100", {"若禅:0:0:25000:0:0:0:30", "旃檀:50000:100000:5000:10000", feast, diagram}},
  };
  std::vector<std::string> a = {"--skills", "all"};
  for (const auto& m : members) {
    a.insert(a.end(), {"--hero", m.hero});
    for (const char* item : m.gear) a.insert(a.end(), {"--equip", item});
    a.insert(a.end(), {"--equip", "山河社稷图", "--pet", "炎皇雀"});
    if (one_hero) break;
  }
  return a;
}

struct PlayResult {
  bool won = false;   // the party left by the exit sign
  bool lost = false;  // every hero fell
  std::int64_t frames = 0;
  std::string ended_in;  // the place the party stood in at the end
  std::int64_t screen = 0;
  std::size_t foes_left = 0;
  std::vector<std::string> foes;    // "NAME LIFE/MAX" of each monster left at the end
  std::vector<std::string> heroes;  // "NAME LIFE/MAX attack N" of each hero left
  std::int64_t swaps = 0;           // times unit 0 became the other player's hero
  // Each boss entry as it first appeared: the frame, and the boss's name.
  std::vector<std::pair<std::int64_t, std::string>> bosses;
  std::string error;  // set up failed
};

// One piloted battle, set up from battle options (as --battle takes them), until the party
// leaves, falls, or `frame_cap` frames have run.
// `record`, when given, is a demo file the game's --replay plays back the same (for screenshots).
inline PlayResult play_battle(const std::vector<std::string>& args, const std::string& assets,
                              std::int64_t frame_cap, std::uint64_t seed = 7,
                              std::int64_t swap_period = 0, const std::string& record = "") {
  PlayResult r;
  auto g = std::make_unique<vk::Game>();
  Autopilot pilot;
  pilot.swap_period = swap_period;
  vk::PlatformOptions po;
  po.asset_dir = assets;
  PilotedPlatform platform(po, *g, pilot);
  g->plat = &platform;
  try {
    g->opts = vk::parse_options(args);
  } catch (const vk::OptionError& e) {
    r.error = e.message;
    return r;
  }
  g->opts.assets_dir = assets;
  g->opts.headless = true;
  g->rng.reseed(seed);
  g->run.frame_limit = frame_cap;
  g->run.recording = !record.empty();
  try {
    vk::prepare_quick_battle(*g);
  } catch (const vk::BattleOptionError& e) {
    r.error = e.message;
    return r;
  }
  {
    vk::LoopScope scope(*g, "battle");
    g->battle.running = true;
    try {
      int on_field = 0;
      while (g->battle.ending == vk::BattleEnd::None) {
        vk::battle_frame(*g);
        const auto& units = g->battle.单位;
        const int side = !units.empty() && units.front().hero() ? units.front().side : on_field;
        if (on_field != 0 && side != on_field) ++r.swaps;
        on_field = side;
        for (const auto& e : g->battle.boss) {
          if (r.bosses.empty() || r.bosses.back().second != e.name) {
            bool seen = false;
            for (const auto& [f, n] : r.bosses) seen = seen || n == e.name;
            if (!seen) r.bosses.emplace_back(g->run.frame, e.name);
          }
        }
      }
    } catch (const vk::QuitGame&) {
    }
    g->battle.running = false;
  }
  if (g->run.recording) {
    vk::Demo header;
    header.seed = seed;
    header.args = args;
    header.end_frame = g->run.frame;
    if (!vk::write_demo(record, header, g->run.demo_lines)) r.error = "cannot write " + record;
  }
  r.won = g->battle.ending == vk::BattleEnd::Exit;
  r.lost = g->battle.ending == vk::BattleEnd::Lost;
  r.frames = g->run.frame;
  r.ended_in = g->session.去;
  r.screen = g->battle.波.current_screen;
  for (const auto& u : g->battle.单位) {
    if (u.side != 0) continue;
    ++r.foes_left;
    r.foes.push_back(u.name + " " + std::to_string(u.hp) + "/" + std::to_string(u.max_hp));
  }
  for (const auto& u : g->battle.单位) {
    if (u.hero())
      r.heroes.push_back(u.name + " " + std::to_string(u.hp) + "/" + std::to_string(u.max_hp) +
                         " attack " + std::to_string(u.attack));
  }
  return r;
}

}  // namespace bench
