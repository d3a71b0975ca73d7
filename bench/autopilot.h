// A player at the keyboard for scripted battles: each frame it looks at the field and presses
// or releases keys, nothing else, so a piloted run is as deterministic as a scripted one and can
// be recorded and replayed.  Each hero a player steers walks to the nearest unit it may strike,
// turns to face it, swings when it is in reach, jumps to reach what flies, casts its skills in
// turn, starts 无双 mode when the gauge is full, and once the field is clear walks right and
// takes the exit.  Stages that are not won by walking right have steps of their own: the hub
// left by its door, the sky stage and the stairs climbed, the boats ridden.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/game.h"
#include "app/script.h"
#include "battle/frame_loop.h"
#include "battle/quick_battle.h"
#include "platform/null_platform.h"
#include "stages/bosses/heaven/common.h"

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

  // A foe under the lotus guard ("莲花护体"), which blows heal rather than hurt.
  static bool guarded(const vk::Unit& u) { return has(u, "莲花护体"); }

  // The unit some screens keep out of sight, fixed high above the stage, so that the screen does
  // not count as clear while the heroes climb: nothing to fight, only a sign to climb.
  static bool stand_in(const vk::Unit& u) {
    return u.side == 0 && u.name == "空" && has(u, "固定");
  }

  static const vk::PlatformEntry* platform(const vk::Battle& b, const char* image) {
    for (const auto& p : b.pt) {
      if (p.image == image) return &p;
    }
    return nullptr;
  }

  // What one steered hero's steps look at.
  struct Pilot {
    const vk::Game& g;
    const vk::Battle& b;
    const vk::Unit& h;
    std::size_t index;  // in the unit list
    Layout k;
    std::size_t player;
    const vk::PlayerState* ps;
    const vk::Unit* target;  // the nearest foe worth a blow
    bool stand_in_left;      // a stand-in holds the screen
    bool locked;             // stunned or unable to turn
  };

  void steer(const vk::Game& g, std::size_t l, bool second) {
    const vk::Battle& b = g.battle;
    const vk::Unit& h = b.单位[l];
    const vk::PlayerState* ps = static_cast<std::size_t>(h.side - 1) < b.玩.size()
                                    ? &b.玩[static_cast<std::size_t>(h.side - 1)]
                                    : nullptr;
    // The nearest foe, by distance along the ground.
    const vk::Unit* target = nullptr;
    const vk::Unit* guard = nullptr;
    bool held = false;
    double best = 1e18;
    for (std::size_t i = 0; i < b.单位.size(); ++i) {
      const vk::Unit& u = b.单位[i];
      if (i == l || !foe(h, u)) continue;
      if (stand_in(u)) {
        held = true;
        continue;
      }
      if (guarded(u)) {
        guard = &u;
        continue;
      }
      const double d = std::fabs(u.x - h.x) + 0.25 * std::fabs(u.height - h.height);
      if (d < best) {
        best = d;
        target = &u;
      }
    }
    Pilot p{g,
            b,
            h,
            l,
            layout(second),
            second ? std::size_t{1} : std::size_t{0},
            ps,
            target,
            held,
            has(h, "顿") || has(h, "不转向")};
    if (take_hub_door(p)) return;
    if (climb_sky(p)) return;
    if (climb_stair(p)) return;
    if (ride_boat(p)) return;
    if (!p.target && guard) {
      hold_off(p, *guard);
      return;
    }
    if (!p.target) {
      walk_on(p);
      return;
    }
    // Against a foe that raises the lotus guard now and then, summons that outlast the gap
    // between guards would heal it: they are left unused.
    fight(p, true, true, has(*p.target, "不莲") ? lingering_skills(h) : std::vector<std::size_t>{});
  }

  // Blows on a foe under the lotus guard heal it: while it lasts, keep just out of its reach,
  // ready for when it drops, and strike nothing.
  void hold_off(Pilot& p, const vk::Unit& guard) {
    still_[p.player] = 0;
    last_x_[p.player] = p.h.x;
    if (std::fabs(guard.x - p.h.x) < 120) want(guard.x > p.h.x ? p.k.left : p.k.right);
  }

  // The field is clear: to the exit sign once it stands, else on to the right, hopping now and
  // then over what stands in the way.
  void walk_on(Pilot& p) {
    const vk::Battle& b = p.b;
    const vk::Unit& h = p.h;
    if (b.exit_shown) {
      const double sign = vk::exit_spot_x(b);
      if (std::fabs(h.x - sign) > 30) want(h.x < sign ? p.k.right : p.k.left);
    } else {
      want(p.k.right);
    }
    if (!b.sjshi) return;
    if (h.x <= last_x_[p.player] + 0.5) {
      if (++still_[p.player] % 40 == 0) taps_.push_back(p.k.jump);
    } else {
      still_[p.player] = 0;
    }
    last_x_[p.player] = h.x;
  }

  // Walk up to the target and jump for what flies (unless `walk` is off: another step moves
  // the hero), face it, and strike.  `spare` holds skills (by key position) the hero should
  // not cast where it stands.
  void fight(Pilot& p, bool walk = true, bool jump = true,
             const std::vector<std::size_t>& spare = {}) {
    const vk::Battle& b = p.b;
    const vk::Unit& h = p.h;
    const vk::Unit* target = p.target;
    still_[p.player] = 0;
    last_x_[p.player] = h.x;
    const int toward = target->x >= h.x ? 1 : 0;
    const bool in_reach = reaches(h, *target);
    const bool close = std::fabs(target->x - h.x) < 70;
    if (walk && (!in_reach || h.facing != toward)) {
      // Walk up to it; turning round is one step of walking the other way.
      if (!close || h.facing != toward) want(toward == 1 ? p.k.right : p.k.left);
    }
    if (!b.sjshi || p.locked) return;
    if (jump && target->height >= h.height + 60 && p.ps && p.ps->jump_count < 2 &&
        frame_ % 12 == 0) {
      taps_.push_back(p.k.jump);
    }
    strike(p, in_reach, spare);
  }

  // The blow of the hero facing right reaches from 20 behind to 110 ahead (mirrored, 100 ahead
  // and 30 behind, facing left), at about its own height.
  static bool reaches(const vk::Unit& h, const vk::Unit& t) {
    const double left = h.facing == 1 ? h.x - 20 : h.x - 100;
    const double right = h.facing == 1 ? h.x + 110 : h.x + 30;
    const bool level = t.height > h.height - 90 && t.height < h.height + 60;
    return t.x >= left && t.x <= right && level;
  }

  // 无双 mode when the gauge is full; a skill in turn every so often while mana lasts; the plain
  // swing otherwise.
  void strike(Pilot& p, bool in_reach, const std::vector<std::size_t>& spare) {
    const vk::Unit& h = p.h;
    const vk::PlayerState* ps = p.ps;
    if (ps && ps->musou_gauge == 30 && ps->musou_active == 0) taps_.push_back(p.k.musou);
    if (!in_reach && std::fabs(p.target->x - h.x) > 400) return;
    // A foe that raises the lotus guard now and then must be brought down between guards: it
    // is swept with the hero's widest sweep while mana lasts, rather than swung at, since a
    // sweep deals some three times the swing's damage in the time the swing locks the hero.
    const int sweep = sweep_skill(h);
    const bool sweep_spared = std::find(spare.begin(), spare.end(), sweep) != spare.end();
    const bool worth = has(*p.target, "不莲");
    if (sweep >= 0 && !sweep_spared && in_reach && worth && h.mp >= 50 && !has(h, "沉默")) {
      taps_.push_back((*p.k.skills)[static_cast<std::size_t>(sweep)]);
      return;
    }
    if (h.mp > 0 && frame_ % 25 == static_cast<std::int64_t>(p.player) * 12) {
      std::size_t& next = next_skill_[p.player];
      for (std::size_t tries = 0; tries < p.k.skills->size(); ++tries) {
        const bool spared = std::find(spare.begin(), spare.end(), next) != spare.end();
        const std::size_t slot = next;
        next = (next + 1) % p.k.skills->size();
        if (spared) continue;
        taps_.push_back((*p.k.skills)[slot]);
        return;
      }
    }
    if (in_reach && ps && ps->attack_timer == 0) taps_.push_back(p.k.attack);
  }

  // The key positions of the hero's skills that leave something fighting on for many seconds
  // (the monk's orbs, Buddha and guardian).
  static std::vector<std::size_t> lingering_skills(const vk::Unit& h) {
    if (h.name == "唐三藏") return {5, 8, 9};
    return {};
  }

  // The key position of the hero's widest sweep: the monkey's 烈焰风暴, the monk's 九环圣经.
  static int sweep_skill(const vk::Unit& h) {
    if (h.name == "孙悟空") return 3;
    if (h.name == "唐三藏") return 7;
    return -1;
  }

  // Walks to `goal` and stops on it, moving along at `carry` (the speed of what the hero stands
  // on): the key is pressed against the hero's speed, since a hero let go coasts some 90 pixels,
  // enough to walk off a boat.
  void drive(const Pilot& p, double goal, double carry = 0) {
    const double speed = std::clamp(0.12 * (goal - p.h.x) + carry, -6.0, 6.0);
    if (p.h.vx < speed - 0.3) {
      want(p.k.right);
    } else if (p.h.vx > speed + 0.3) {
      want(p.k.left);
    }
  }

  // The spiral hub has no exit sign and no monsters: the way on is its door, which the arrow
  // turns every half second towards one of the five kings' halls.  Only player 1's hero opens
  // doors; the other keeps it company.
  bool take_hub_door(Pilot& p) {
    if (p.target || p.b.隐藏.empty() || p.g.session.去 != "螺旋地狱") return false;
    const vk::HiddenDoor& d = p.b.隐藏.back();
    drive(p, (d.x_low + d.x_high) / 2);
    const vk::Unit& h = p.h;
    // The arrow on the way stings whoever walks into it, and one sting in 200 sends the door
    // to a far harder hall: hop over it.
    for (const auto& e : p.b.ufo) {
      const bool ahead = e.x - h.x > 60 && e.x - h.x < 130;
      if (e.kind == "螺旋箭头" && ahead && p.b.sjshi && !p.locked && p.ps &&
          p.ps->jump_count == 0) {
        taps_.push_back(p.k.jump);
      }
    }
    if (p.index == 0 && p.b.sjshi && h.x >= d.x_low && h.x <= d.x_high &&
        h.height >= d.height_low && h.height <= d.height_high) {
      taps_.push_back(vk::Key::W);
    }
    return true;
  }

  // Between the pagoda's floors, and on the rainbow tower's last screen, a stand-in holds the
  // screen and a stair of platforms slides in from the right: the way on is up the stair and
  // off its top.  Stand under it and jump twice each time, the second jump at the top of the
  // first; the fall lands on the next step up (or one further).
  bool climb_stair(Pilot& p) {
    if (p.target || !p.stand_in_left) return false;
    const vk::PlatformEntry* step = platform(p.b, "玲珑台");
    if (!step) step = platform(p.b, "彩虹台");
    if (!step) return false;
    // The steps slide in from the right, slowing as they come (their pending shift grows by 2
    // a frame to 0): walk to where they stop.
    double stop = step->x;
    for (double e = step->extra; e < 0; e += 2) stop += e;
    const double goal = stop + step->width / 2;
    if (step->extra < 0) {
      drive(p, goal);
      return true;
    }
    drive(p, goal);
    const vk::Unit& h = p.h;
    if (!p.b.sjshi || p.locked || !p.ps || std::fabs(h.x - goal) > 60) return true;
    const bool standing = p.ps->jump_count == 0;
    if (standing || (p.ps->jump_count == 1 && h.vy <= 0)) taps_.push_back(p.k.jump);
    return true;
  }

  // A stretch of standing ground: a platform's top, or the floor line (everywhere).
  struct Ledge {
    double height = 0, lo = -1e9, hi = 1e9;
    double mid() const { return (lo + hi) / 2; }
  };

  // What the hero stands on, or would land on falling straight down.
  static Ledge ledge_under(const vk::Battle& b, const vk::Unit& h) {
    Ledge l{static_cast<double>(b.dbb)};
    for (const auto& p : b.pt) {
      if (h.x >= p.x && h.x <= p.x + p.width && p.height <= h.height + 0.5 && p.height > l.height) {
        l = {p.height, p.x, p.x + p.width};
      }
    }
    return l;
  }

  // The lowest platform above `height`: the next step of a climb.
  static const vk::PlatformEntry* step_above(const vk::Battle& b, double height) {
    const vk::PlatformEntry* best = nullptr;
    for (const auto& p : b.pt) {
      if (p.height > height + 10 && (!best || p.height < best->height)) best = &p;
    }
    return best;
  }

  // A climb from one ledge to the next, planned on the ground and flown in the air.
  struct Climb {
    bool planned = false;
    Ledge to;             // the ledge aimed at
    double launch = 0;    // where the hero takes off
    int dir = 1;          // the way it faces for its skills
    bool rise = false;    // the ledge is higher than two jumps reach
    bool across = false;  // the ledge is not over the one the monk leaves
    bool lifted = false;  // the monk's 水魔爆 was cast
    bool cast = false;    // the monkey's 火魔斩, or the monk's phantom, was cast
    double apex = 0;      // where the hero should be at the top of its jumps
    double aim = 0;       // where the flashes should leave it
  };

  // How far the monkey drifts on in the hop and hover of 火魔斩 (forward 8, slowing by 0.2 a
  // frame), and how far one 烈焰闪 carries it (forward 15 for 20 frames).
  static constexpr double kHopDrift = 158;
  static constexpr double kFlashReach = 258;
  // A flash leaves the monkey at 11 a frame; braking at once it stops some 90 further on.
  static constexpr double kCoast = 90;
  // A flash is cast while its end would fall no further than this short of the aim.
  static constexpr double kFlashSlack = 70;
  // How far the monkey can carry itself by walking through two jumps (48 frames at 6).
  static constexpr double kJumpsCarry = 250;
  // Two jumps, the second at the top of the first, rise about 310; a ledge higher than this
  // needs a skill's lift besides (火魔斩's hop, 水魔爆's slow rise).
  static constexpr double kTwoJumps = 290;

  // The sky stage is climbed, not walked: its ledges rise in turn from the left and the right
  // side of the view, 200 and 400 apart, then straight up the middle, and the boss comes only
  // when the view has risen above the last.  Two jumps do not reach 400, nor cross the view, so
  // each hero climbs with its own skills: the monkey chains 烈焰闪 (each one holds it in the air
  // and carries it 250 on) and hops the last 120 with 火魔斩; the monk rises with 水魔爆 and
  // crosses by sending his water phantom over and trading places with it.  On the top ledge
  // both heroes jump until the view rises and the boss comes.  An eagle in reach of a hero
  // standing still gets a blow; other fighting waits.
  bool climb_sky(Pilot& p) {
    const vk::Battle& b = p.b;
    const vk::Unit& h = p.h;
    if (!b.flags.九重天 || b.波.waves_left.empty() || b.波.waves_left.front() != 1 || !p.ps) {
      return false;
    }
    const bool monkey = h.name == "孙悟空";
    const bool monk = h.name == "唐三藏";
    if (!monkey && !monk) return false;
    still_[p.player] = 0;
    last_x_[p.player] = h.x;
    Climb& c = climb_[p.player];
    if (!b.sjshi) return true;
    const bool standing = p.ps->jump_count == 0;
    const vk::Effect* phantom = monk ? own_effect(b, p.index, "特水幻影") : nullptr;
    if (monk && c.planned && c.cast && phantom) {
      // The phantom flies over to the ledge: trade places with it once it is above.
      if (phantom->x >= c.to.lo + 40 && phantom->x <= c.to.hi - 40 &&
          phantom->height > c.to.height && !p.locked) {
        taps_.push_back((*p.k.skills)[2]);
      }
      if (standing) drive(p, h.x);
      return true;
    }
    if (standing) {
      c = plan_climb(b, h, monkey);
      if (!c.planned) {
        // The top: jump to raise the view.
        if (!p.locked) taps_.push_back(p.k.jump);
        return true;
      }
      if (p.target && reaches(h, *p.target) && p.ps->attack_timer == 0 && !p.locked) {
        taps_.push_back(p.k.attack);
        return true;
      }
      drive(p, c.launch);
      if (!p.locked && std::fabs(h.x - c.launch) < 12 && std::fabs(h.vx) < 1) {
        taps_.push_back(p.k.jump);
      }
      return true;
    }
    if (!c.planned) {
      if (p.ps->jump_count == 1 && h.vy <= 0 && !p.locked) taps_.push_back(p.k.jump);
      return true;
    }
    if (p.ps->jump_count == 1) {
      // The first jump: the second at its top.
      if (h.vy <= 0 && !p.locked) taps_.push_back(p.k.jump);
      drive(p, c.apex);
      return true;
    }
    if (p.locked) return true;  // inside a skill
    if (h.vy > 0) {
      drive(p, c.apex);
      return true;
    }
    if (monkey) {
      fly_monkey(p, c);
    } else {
      fly_monk(p, c, phantom);
    }
    return true;
  }

  static const vk::Effect* own_effect(const vk::Battle& b, std::size_t owner, const char* kind) {
    for (const auto& e : b.ufo) {
      if (e.kind == kind && e.owner == static_cast<std::int64_t>(owner)) return &e;
    }
    return nullptr;
  }

  // Where to take off for the next ledge up, and how to get there.
  static Climb plan_climb(const vk::Battle& b, const vk::Unit& h, bool monkey) {
    Climb c;
    const Ledge from = ledge_under(b, h);
    const vk::PlatformEntry* next = step_above(b, from.height);
    if (!next) return c;
    c.planned = true;
    c.to = {next->height, next->x, next->x + next->width};
    c.rise = c.to.height - from.height > kTwoJumps;
    const double lo = from.lo + 20, hi = from.hi - 20;
    c.dir = c.to.mid() >= from.mid() ? 1 : -1;
    if (!monkey) {
      // The monk jumps straight up; the phantom does the crossing.
      const double a = std::max(lo, c.to.lo + 20), z = std::min(hi, c.to.hi - 20);
      c.across = z - a < 40;
      c.launch = c.across ? std::clamp(h.x, lo, hi) : (a + z) / 2;
      c.apex = c.launch;
      return c;
    }
    // The monkey ends its flight where 火魔斩's drift, or its fall, leaves it over the ledge's
    // middle; flashes carry it there from the top of its jumps, so the top is that many
    // flashes short of it.
    const double flash = c.rise ? kFlashReach : kFlashReach + kCoast;
    const auto short_of = [&](double x) { return std::fabs(x - std::clamp(x, lo, hi)); };
    for (const int dir : {c.dir, -c.dir}) {
      c.aim = c.to.mid() - (c.rise ? dir * kHopDrift : 0);
      const double edge = dir == 1 ? hi : lo;
      double apex = c.aim;
      while (short_of(apex) > kJumpsCarry && (apex - edge) * dir > 0) apex -= dir * flash;
      if (short_of(apex) > kJumpsCarry) continue;
      c.dir = dir;
      c.apex = apex;
      c.launch = std::clamp(apex, lo, hi);
      return c;
    }
    c.planned = false;
    return c;
  }

  // The monkey past the top of its second jump: flashes on with 烈焰闪 while the aim is a
  // flash or more ahead, then hops with 火魔斩 (for a ledge above two jumps) or falls onto the
  // ledge, braking over its middle.
  void fly_monkey(Pilot& p, Climb& c) {
    const vk::Unit& h = p.h;
    if (c.cast) return;
    const vk::Key ahead = c.dir == 1 ? p.k.right : p.k.left;
    const double flash = c.rise ? kFlashReach : kFlashReach + kCoast;
    const double left = (c.aim - h.x) * c.dir;
    if (left >= flash - kFlashSlack) {
      want(ahead);
      taps_.push_back((*p.k.skills)[2]);  // 烈焰闪
      return;
    }
    if (c.rise) {
      want(ahead);
      taps_.push_back((*p.k.skills)[4]);  // 火魔斩
      c.cast = true;
      return;
    }
    drive(p, c.to.mid());
  }

  // The monk past the top of his second jump: rises with 水魔爆 when the ledge is above two
  // jumps, then, when the ledge is not over him, sends the phantom towards it (the trade is
  // made when it is above the ledge, in `climb_sky`).
  void fly_monk(Pilot& p, Climb& c, const vk::Effect* phantom) {
    const vk::Unit& h = p.h;
    if (has(h, "水魔爆")) return;
    const vk::Key ahead = c.dir == 1 ? p.k.right : p.k.left;
    if (c.rise && !c.lifted && h.height < c.to.height) {
      want(ahead);
      taps_.push_back((*p.k.skills)[4]);  // 水魔爆
      c.lifted = true;
      return;
    }
    if (!c.across || phantom || c.cast) return;
    want(ahead);
    taps_.push_back((*p.k.skills)[2]);  // 水幻影
    c.cast = true;
  }

  // How long each skill of the hero's row (by key position) keeps it from walking, in frames;
  // -1 for a skill that flings it about (forward, or up and down again), or that trades its
  // place for another.  A hero held still on a boat's deck drifts back along it as the boat
  // moves on beneath.  Heroes not listed cast nothing on a deck.
  static std::array<int, 10> deck_holds(const vk::Unit& h) {
    if (h.name == "孙悟空") return {15, -1, -1, 30, -1, -1, 10, -1, 10, -1};
    if (h.name == "唐三藏") return {60, 140, -1, 50, -1, 20, 25, 60, 30, 30};
    return {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  }

  // How far a yank towards `to` carries a hero standing at `x`, and in how many frames: it
  // flies stunned for 10 frames, slowed only by friction, then brakes against it (the yank's
  // speed is that of the immortal's abyss).
  static std::pair<double, int> yank(double x, double to) {
    double v = vk::heaven::abyss_pull(to - x);
    double pos = x;
    int t = 0;
    for (; t < 200 && std::fabs(v) > 0; ++t) {
      const double slow = t < 10 ? 0.2 : 0.7;
      v = v > 0 ? std::max(0.0, v - slow) : std::min(0.0, v + slow);
      pos += v;
    }
    return {pos - x, t};
  }

  // The place on a deck (from `left`, `width` long, moving `carry` a frame) to stand at when a
  // yank towards `to` comes: the nearest to the hero at `x` where the yank ends well on the
  // deck, else the one where it ends furthest from the water.
  static double brace(double x, double to, double left, double width, double carry) {
    double best = x, best_margin = -1e9, best_move = 1e9;
    for (double at = left + 30; at <= left + width - 30; at += 10) {
      const auto [moved, frames] = yank(at, to);
      const double on_deck = at + moved - (left + carry * frames);
      const double margin = std::min(on_deck, width - on_deck);
      const double move = std::fabs(at - x);
      const bool safe = margin >= 80;
      const bool best_safe = best_margin >= 80;
      if ((safe && (!best_safe || move < best_move)) ||
          (!safe && !best_safe && margin > best_margin)) {
        best = at;
        best_margin = margin;
        best_move = move;
      }
    }
    return best;
  }

  // On the boat stages the floor line lies under the water, and a hero who steps off the deck
  // sinks and is lost for the battle.  The hero keeps to the deck, walking along with the boat
  // (the river boat drifts right, the immortals' boat shuttles across the view), keeps well
  // clear of its back end (where blows and the drift push it), waits at its front end so the
  // view and the waves move on, and fights what comes near the deck, with the skills the deck
  // leaves room for.  Once the river boat has docked and the exit stands, the hero jumps the gap
  // to the landing and leaves.
  bool ride_boat(Pilot& p) {
    const vk::Battle& b = p.b;
    const vk::PlatformEntry* boat = platform(b, "河船");
    const bool river = boat != nullptr;
    if (!boat) boat = platform(b, "仙船");
    if (!boat || (b.dbb >= 200 && b.exit_shown)) return false;
    const vk::Unit& h = p.h;
    double carry = 0;
    if (river) {
      carry = boat->x <= vk::kRiverBoatDock ? vk::kRiverBoatSpeed : 0;
    } else {
      carry = boat->dir == 1 ? vk::kImmortalBoatSpeed : -vk::kImmortalBoatSpeed;
    }
    const double end = boat->x + boat->width;
    if (river && carry == 0 && h.x > end) return false;  // on the landing already
    still_[p.player] = 0;
    last_x_[p.player] = h.x;
    // Only what comes near the deck is fought; the rest leaps back into the water or comes.
    p.target = nullptr;
    for (const auto& u : b.单位) {
      if (!foe(h, u) || stand_in(u) || guarded(u)) continue;
      if (std::fabs(u.x - std::clamp(u.x, boat->x, end)) > 150) continue;
      if (!p.target || std::fabs(u.x - h.x) < std::fabs(p.target->x - h.x)) p.target = &u;
    }
    if (!p.target && b.exit_shown && river && carry == 0) {
      drive(p, vk::exit_spot_x(b));
      const bool standing = p.ps && p.ps->jump_count == 0;
      if (b.sjshi && !p.locked && standing && h.x > end - 40 && h.x < end) {
        taps_.push_back(p.k.jump);
      }
      return true;
    }
    // A hero stunned or hanging in the air drifts back along the deck as the boat moves on
    // beneath, so the back end needs the wider berth: the back for the way the boat goes a
    // second from now (the immortals' boat turns 100 short of the view's left edge and 200
    // short of its right edge, and only a short stretch of its deck is in view there).
    double soon = carry;
    if (!river) {
      const double cam = b.zsj.x;
      const double second = 60 * vk::kImmortalBoatSpeed;
      if (boat->dir == 1 && boat->x >= cam + vk::kImmortalBoatTurnRight - second) soon = -carry;
      if (boat->dir != 1 && boat->x <= cam + vk::kImmortalBoatTurnLeft + second) soon = -carry;
    }
    const double back = river ? 120 : 180;
    const double front = river ? 70 : 90;
    const double lo = boat->x + (soon >= 0 ? back : front);
    const double hi = end - (soon >= 0 ? front : back);
    double goal = hi;
    int toward = h.facing;
    if (p.target) {
      toward = p.target->x >= h.x ? 1 : 0;
      goal = std::clamp(p.target->x + (toward == 1 ? -50.0 : 50.0), lo, hi);
    }
    // The immortal's abyss yanks every hero towards it when it closes, by more the further
    // off the hero stands, too fast to walk against: brace where the yank runs out on the
    // boards.
    const vk::Effect* abyss = nullptr;
    for (const auto& e : b.ufo) {
      if (e.kind == "拐李深渊") abyss = &e;
    }
    if (abyss) goal = brace(h.x, abyss->x, boat->x, boat->width, carry);
    // Thrown off the deck: jump (twice if need be) and steer back onto it from the air.
    const bool off = h.x < boat->x + 10 || h.x > end - 10;
    if (off) goal = (boat->x + end) / 2;
    if (off && b.sjshi && !p.locked && p.ps && p.ps->jump_count < 2 && h.vy <= 0 && h.height > 0) {
      taps_.push_back(p.k.jump);
    }
    const bool settled = std::fabs(h.x - goal) < 20 && std::fabs(h.vx - carry) < 1.5;
    if (settled && h.facing != toward) {
      want(toward == 1 ? p.k.right : p.k.left);  // a step's turn
    } else {
      drive(p, goal, carry);
    }
    if (!p.target) return true;
    // The deck behind the hero, which the drift of a skill's hold uses up; some is kept for
    // the stuns the foes' blows bring.
    const double behind = carry >= 0 ? h.x - boat->x : end - h.x;
    const double room = abyss ? 0 : behind - 100;
    std::vector<std::size_t> spare;
    const auto holds = deck_holds(h);
    for (std::size_t i = 0; i < holds.size(); ++i) {
      if (holds[i] < 0 || holds[i] * std::fabs(carry) > room) spare.push_back(i);
    }
    fight(p, false, false, spare);
    return true;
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
  std::array<Climb, 2> climb_{};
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

// One hero of a piloted party: the hero (NAME:LEVEL) and what it wears, in order.
struct PartyMember {
  const char* hero;
  std::vector<const char*> gear;
};

// Battle options for a party: every skill known, each hero with its gear and the pet 炎皇雀
// (the first hero alone when `one_hero`).
inline std::vector<std::string> party_options(std::initializer_list<PartyMember> members,
                                              bool one_hero) {
  std::vector<std::string> a = {"--skills", "all"};
  for (const auto& m : members) {
    a.insert(a.end(), {"--hero", m.hero});
    for (const char* item : m.gear) a.insert(a.end(), {"--equip", item});
    a.insert(a.end(), {"--pet", "炎皇雀"});
    if (one_hero) break;
  }
  return a;
}

// A party that can clear most stages: both fighters at the level cap, the heavens' weapon, armour
// and bracelet of each, and the keepsakes that raise a fallen hero once (a hero of the no-damage
// mode has one life and needs them).
inline std::vector<std::string> strong_party(bool one_hero = false) {
  return party_options(
      {{"孙悟空:100", {"尾火棍", "紫金轻甲", "青云手镯", "山河社稷图", "太极八卦"}},
       {"唐三藏:100", {"混元灵杖", "红莲教皇", "青云手镯", "山河社稷图", "太极八卦"}}},
      one_hero);
}

// A party as a player who has finished the heavens fields it: the pieces the last boss drops and
// the furnace's best accessory and diagram, with the numbers the game gives them (the drop table
// of 通天教主, the fivefold feast, the diagram's recipe), worn by two heroes at the level cap.
inline std::vector<std::string> late_party(bool one_hero = false) {
  const char* feast = "五重花宴:800000:80000:80000:40000:20";
  const char* diagram = "太极八卦:30000:8000:2500:500:10:10:10";
  return party_options(
      {{"孙悟空:100",
        {"祁水:0:0:25000:0:20", "斗战:120000:50000:0:11000:20", feast, diagram, "山河社稷图"}},
       {"唐三藏:100",
        {"若禅:0:0:25000:0:0:0:30", "旃檀:50000:100000:5000:10000", feast, diagram, "山河社稷图"}}},
      one_hero);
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
