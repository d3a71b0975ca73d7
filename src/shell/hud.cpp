/*
 * Moves and draws the battle's screen-side objects and lays the panels and boss bars over the
 * picture. The functions are more than painters: orbs pay souls into hero records, life is capped
 * at its maximum, boss entries are re-indexed and icon counters advance, so each call is one step
 * of time. draw_hud binds the boss list before drawing, because the bars index the unit list
 * through it. Jitter strength is the shared `g.fb.shake_amp`, which the entry points set before
 * they draw.
 */
#include "shell/hud.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/game.h"
#include "battle/arith.h"
#include "battle/saturating.h"
#include "battle/units.h"
#include "battle/view.h"
#include "data/hero_tables.h"
#include "data/item_types.h"
#include "progression/hero_stats.h"

namespace vk {

namespace {

// Draws a row of numerals of one colour word centred on `centre_x`, 30 pixels apart.
void draw_numerals(Game& g, std::string_view colour, std::string_view digits, double centre_x,
                   double y) {
  // Half of the 30 px spacing per digit goes to the left of the centre: three digits around 657
  // start at 612, 642 and 672. A character without a picture leaves its gap.
  const double start = centre_x - 15.0 * static_cast<double>(digits.size());
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (const Image* img = numeral(g, colour, digits[i])) {
      g.p().draw(*img, start + 30.0 * static_cast<double>(i), y);
    }
  }
}

void soul_orbs(Game& g) {
  Battle& b = g.battle;
  // Without a hero seen there is nobody to fly to, so the waiting orbs are discarded and their
  // souls are not paid.
  if (!b.总结.hero_seen) {
    b.jyq.clear();
    return;
  }
  const std::int64_t m = b.shijian % 100;
  // The speed swings between 3 and 5 over 100 ticks, so orbs pulse as they fly: m = 0 gives 3, m =
  // 25 gives 4, m = 50 gives 5 and m = 75 gives 4 again.
  const double sd = m < 50 ? 3 + static_cast<double>(m) / 25 : 5 - static_cast<double>(m - 50) / 25;
  for (std::size_t i = 0; i < b.jyq.size();) {
    Orb& o = b.jyq[i];
    // An orb flies to its player's hero wherever it now stands; with that hero gone it is dropped.
    const Unit* found = nullptr;
    for (const auto& u : b.单位) {
      if (u.side == o.player + 1) {
        found = &u;
        break;
      }
    }
    if (!found || static_cast<std::size_t>(o.player) >= g.session.玩家.size()) {
      // Erasing moves the next orb into place i, so the loop continues without advancing; the
      // other lists here follow the same pattern.
      b.jyq.erase(b.jyq.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    const Unit& hero = *found;
    const double h = hero.height, x = hero.x + 60;
    // A delayed orb stays where it is and counts down. Half of the remaining delay is added to its
    // screen y below, so it appears to rise into place before it sets off.
    if (o.delay > 0) {
      --o.delay;
    } else if (jdz(o.height - h) + jdz(o.x - x) <= 30) {
      HeroRecord& r = record_of(g, hero);
      // Souls are credited on arrival, not when the orb appears. Arrival is a sum of both
      // distances of at most 30, and the addition saturates rather than wrapping.
      r.souls = sat_add(r.souls, o.souls);
      b.jyq.erase(b.jyq.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    } else {
      // An axis steps by its full speed even when nearly level, so an orb may hover around the
      // hero's height while x, twice as fast, closes in.
      o.height += o.height < h ? sd : -sd;
      o.x += o.x < x ? 2 * sd : -2 * sd;
    }
    const char* pic = o.kind <= 2 ? "灵魂球2" : (o.kind == 3 ? "灵魂球3" : "灵魂球");
    g.p().draw(fixed_image(g, pic), view_x(g, o.x),
               view_y(g, o.height) + 60 + static_cast<double>(fdiv(o.delay, 2)));
    ++i;
  }
}

void corpses(Game& g) {
  Battle& b = g.battle;
  for (std::size_t i = 0; i < b.st.size();) {
    Corpse& c = b.st[i];
    // Height counts upwards, so this is a corpse that has fallen well below the ground line.
    if (c.height < -120) {
      b.st.erase(b.st.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (c.vx > 0) c.vx -= 0.05;
    c.vy -= 0.5;
    // `vx` is speed along the facing, not along the x axis: facing 0 moves right and any other
    // value moves left.
    c.x += c.facing == 0 ? c.vx : -c.vx;
    c.height += c.vy;
    // A quarter turn every 10 frames, so a full tumble takes 40.
    if (--c.turn_timer <= 0) {
      c.turn_timer = 10;
      c.turn = (c.turn + 1) % 4;
    }
    if (const Image* img = find_sprite(g, c.name)) {
      const double size = static_cast<double>(c.size);
      // The shift of 30 + 30 * size on x, and of 30 * size on y, grows with the corpse's size. The
      // y line also turns height, which counts up, into screen y, which counts down.
      const double x = c.x - b.zsj.x - 30 - 30 * size;
      const double y = k总高 - c.height + b.zsj.offset - 30 * size;
      const Image pic = c.facing == 0 ? 反(*img) : *img;
      const Turned t = 转动(pic, 90.0 * c.turn, x, y);
      g.p().draw(t.image, t.rect.x, t.rect.y);
    }
    ++i;
  }
}

void floating_numbers(Game& g) {
  Battle& b = g.battle;
  // Switching the numbers off empties the list too, so old entries do not reappear when they are
  // switched on again.
  if (!g.settings.数值显示) {
    b.数值.clear();
    return;
  }
  for (std::size_t i = 0; i < b.数值.size();) {
    NumberEntry& n = b.数值[i];
    if (--n.life <= 0) {
      b.数值.erase(b.数值.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    n.height += n.vy;
    // The rise slows by 0.5 a frame and stops at 0, so a number never sinks back.
    n.vy = std::max(0.0, n.vy - 0.5);
    if (b.shijian % 2 == 0) ++n.shown;
    // The text types itself out, then erases itself from the end.
    std::int64_t visible = n.shown + 1;
    // Once `shown` passes twice the remaining life, the length follows the life instead: life 10
    // shows 6 characters and life 2 shows 2. The clamp below keeps the cut inside the text.
    if (n.shown > 2 * n.life) visible = fdiv(n.life, 2) + 1;
    visible = std::clamp<std::int64_t>(visible, 0, static_cast<std::int64_t>(n.text.size()));
    draw_numerals(g, n.colour,
                  std::string_view(n.text).substr(0, static_cast<std::size_t>(visible)),
                  n.x - 15 - b.zsj.x, k总高 - n.height + b.zsj.offset);
    ++i;
  }
}

void speed_run_clock(Game& g) {
  // The clock depends on the first player's first bag slot holding the boots, because the elapsed
  // time is stored in that item's `bonus_hp`, offset by a start value.
  if (!g.session.速通模式 || g.session.玩家.empty()) return;
  const auto& bag = g.session.玩家.front().bag;
  if (bag.empty() || bag.front().item_name != data::k通天之靴) return;
  const std::int64_t elapsed = sat_sub(bag.front().bonus_hp, data::kSpeedRunTimerStart);
  const std::string text = std::to_string(elapsed);
  const bool end = g.session.去 == "速通结束";
  // During a run the number is shown steadily; at the end it blinks, 30 ticks off and 30 on, and
  // the result tip returns every 180 ticks for 90 frames.
  if (!end || g.battle.shijian % 60 >= 30) draw_numerals(g, "红", text, 657, 10);
  if (end && g.battle.shijian % 180 == 0) show_tip(g, "最终成绩：" + text + "帧", 90);
}

void draw_boss_bars(Game& g, double xd, double yd) {
  Battle& b = g.battle;
  const Image& fill = fixed_image(g, "血条");
  for (std::size_t k = 0; k < b.boss.size(); ++k) {
    // Indexes straight into the unit list, so rebind_bosses must have run since units were last
    // added or removed.
    const Unit& boss = b.单位[static_cast<std::size_t>(b.boss[k].index)];
    const double row = 60.0 * static_cast<double>(k);
    g.p().draw(sprite(g, "boss血条"), 452 + xd, 50 + yd + row);
    // Life below 0 counts as an empty bar, and a maximum of 0 gives 0 instead of a division by
    // zero.
    const double part = boss.max_hp > 0 ? static_cast<double>(std::max<std::int64_t>(boss.hp, 0)) /
                                              static_cast<double>(boss.max_hp)
                                        : 0;
    g.p().draw_stretched(fill, 462 + xd, 59 + yd + row, 462 * part, 13);
    if (g.settings.沉浸式模式 == 0) {
      // Centres the name on x = 384, reckoning 15 px a character: a name of 4 starts at 354.
      const double x = 384 - 7.5 * static_cast<double>(char_count(boss.name));
      // Six copies, black and white in turn, each shifted by up to 2 px both ways, give the name
      // its restless rim. They are drawn only at immersive level 0.
      for (int t = 0; t < 3; ++t) {
        for (const Rgb colour : {k黑, k白}) {
          // Drawn one at a time: the order of the draws must not be left to the compiler.
          const auto dx = static_cast<double>(g.randint(-2, 2));
          const auto dy = static_cast<double>(g.randint(-2, 2));
          g.p().draw_text(40, boss.name, colour, x + dx, 42 + row + dy);
        }
      }
    }
  }
}

// One player's panel; `mirror` draws player 2's at the right edge.
void draw_panel(Game& g, std::int64_t l, bool mirror) {
  Battle& b = g.battle;
  Unit& u = b.单位[static_cast<std::size_t>(l)];
  const int player = player_of(u);
  const HeroRecord& r = record_of(g, u);
  PlayerState& ps = player_state_of(g, u);
  IconHops& hops = b.飞技能[static_cast<std::size_t>(player)];
  const bool full = g.settings.沉浸式模式 == 0;
  // One offset is shared by the frame, bars and icons so that they shake as one piece; the
  // portrait and the level number draw their own.
  const double xd = static_cast<double>(抖(g, 1));
  const double yd = static_cast<double>(抖(g, 1));
  const auto pic = [&](const Image& img) { return mirror ? 反(img) : img; };
  const Image& panel = fixed_image(g, full ? "属性" : "属性贰");
  g.p().draw(pic(panel), mirror ? 1056 + xd : xd - 12, yd - 5);
  // Writes to the unit itself, so drawing the panel also enforces the life cap for heroes.
  u.hp = std::min(u.hp, u.max_hp);
  const auto share = [](std::int64_t v, std::int64_t max) {
    return max > 0 ? std::clamp(static_cast<double>(v) / static_cast<double>(max), 0.0, 1.0) : 0.0;
  };
  // The portrait goes under the bars so that they stay readable.
  if (full) {
    const int h = data::hero_index(r.hero);
    const auto portrait = [&](std::string_view name) -> const Image* {
      const auto it = b.portraits.find(name);
      return it == b.portraits.end() ? nullptr : &it->second;
    };
    const double px = (mirror ? 1114 : -70) + static_cast<double>(抖(g, 1));
    const double py = static_cast<double>(抖(g, 1));
    // The plain armour is laid over the hero at the same offset, so both layers must shake
    // together. A missing picture is skipped.
    if (const Image* img = portrait(r.hero)) g.p().draw(pic(*img), px, py);
    if (h >= 0) {
      if (const Image* img = portrait(data::kPlainArmour[static_cast<std::size_t>(h)])) {
        g.p().draw(pic(*img), px, py);
      }
    }
  }
  const double bar_x = mirror ? 1069 + xd : 127 + xd;
  g.p().draw_stretched(pic(fixed_image(g, "血条")), bar_x, yd + 45, 150 * share(u.hp, u.max_hp),
                       13);
  g.p().draw_stretched(fixed_image(g, "蓝条"), bar_x, yd + 70, 150 * share(u.mp, u.max_mp), 13);
  if (full) {
    g.p().draw_stretched(fixed_image(g, "经验条"), bar_x, yd + 95,
                         150 * share(r.exp, 需经(r.level)), 13);
    const std::string level = std::to_string(r.level);
    const double lx = (mirror ? 1314 : 33) - 7.5 * static_cast<double>(level.size());
    const Jitter d = 抖xy(g, 1);
    g.p().draw_text(30, level, k白, lx + d.x, 100 + d.y);
    g.p().draw(pic(fixed_image(g, "功能栏")), mirror ? 784 + xd : xd + 5, 676 + yd);
    // The gauge is full at 30, which gives a bar of 495.6 px; 15 gives 247.8.
    g.p().draw_stretched(fixed_image(g, "经验条"), mirror ? 792 + xd : xd + 62, 740 + yd,
                         4.13 * 120 * static_cast<double>(ps.musou_gauge) / 30, 8);
    for (int pos = 0; pos < 10 && static_cast<std::size_t>(pos) < r.skills.size(); ++pos) {
      const std::string& skill = r.skills[static_cast<std::size_t>(pos)];
      // An empty slot keeps its place in the row, so the later icons do not move up.
      if (skill.empty()) continue;
      const double hop = icon_hop(hops[static_cast<std::size_t>(pos)]);
      // Player 2's row runs from right to left: slot 0 sits at 1222 and slot 9 at 790, while
      // player 1's go from 83 to 515.
      const double x = mirror ? 982 + xd - 48.0 * (pos - 5) : xd + 83 + 48.0 * pos;
      if (const Image* icon = find_sprite(g, skill)) g.p().draw(*icon, x, 683 + yd + hop);
    }
  }
  if (ps.musou_gauge == 30 || ps.musou_active == 1) {
    const double hop = icon_hop(hops[kMusouHop]);
    g.p().draw(fixed_image(g, "无双"), mirror ? 1272 + xd : xd + 5, 676 + yd + hop);
  }
}

}  // namespace

// Start a hop by setting the counter to -20. The offset falls from 0 to -32.4 at -11, jumps to -20
// at -10, and ends at 12.4 at -1, where negative is up. The call advances the counter, so calling
// it twice in a frame doubles the speed.
double icon_hop(std::int64_t& counter) {
  if (counter >= 0) return 0;
  double offset;
  if (counter < -10) {
    const double s = static_cast<double>(20 + counter);
    offset = -0.4 * s * s;
  } else {
    const double s = static_cast<double>(10 + counter);
    offset = -20 + 0.4 * s * s;
  }
  ++counter;
  return offset;
}

void move_world_objects(Game& g) {
  g.fb.shake_amp = 1;
  soul_orbs(g);
  corpses(g);
  floating_numbers(g);
  speed_run_clock(g);
}

// At equal x the previous boss counts as the righter one, so two bosses on the same spot still
// part. Only speeds change here, and the push is repeated on each call while they stay close.
void nudge_apart(Unit& boss, Unit& prev) {
  if (jdz(boss.height - prev.height) <= 30 && jdz(boss.x - prev.x) <= 30) {
    Unit& righter = boss.x > prev.x ? boss : prev;
    Unit& other = boss.x > prev.x ? prev : boss;
    righter.vx += 0.5;
    other.vx -= 0.5;
  }
}

// Indexes go stale whenever the unit list changes, hence the full rebuild. With entries A, B, A
// and two units named A, both A entries survive in list order with different units, and B is
// dropped.
void rebind_bosses(Game& g) {
  Battle& b = g.battle;
  if (b.boss.empty()) return;
  // The units on the monsters' side bearing each boss name, in list order, gathered in one walk
  // of the unit list; the entries of a name then take them in turn.  With thousands of bosses a
  // walk of the list per entry would cost whole frames.
  struct Bearers {
    std::vector<std::size_t> units;
    std::size_t next = 0;
  };
  // Keyed by copies: the entries' own names move while the list closes up.
  std::unordered_map<std::string, Bearers> by_name;
  for (const BossEntry& e : b.boss) by_name.try_emplace(e.name);
  for (std::size_t i = 0; i < b.单位.size(); ++i) {
    const Unit& u = b.单位[i];
    // Sides above 0 belong to the players, so a hero sharing a boss's name is not bound to its
    // entry.
    if (u.side > 0) continue;
    if (const auto it = by_name.find(u.name); it != by_name.end()) it->second.units.push_back(i);
  }
  // Entries whose name has no unit left are dropped; the rest close up in order.
  std::size_t kept = 0;
  for (std::size_t k = 0; k < b.boss.size(); ++k) {
    // The lookup cannot fail, as every entry's name was put in the map above.
    Bearers& bearers = by_name.find(b.boss[k].name)->second;
    if (bearers.next >= bearers.units.size()) continue;
    const std::size_t found = bearers.units[bearers.next++];
    // Skipped when the entry is already in place, which avoids moving it onto itself.
    if (kept != k) b.boss[kept] = std::move(b.boss[k]);
    b.boss[kept].index = static_cast<std::int64_t>(found);
    Unit& boss = b.单位[found];
    boss.hp = std::min(boss.hp, boss.max_hp);
    // Compares with the entry kept just before, whose index is already fresh; bosses further apart
    // in the list are not compared.
    if (kept > 0) nudge_apart(boss, b.单位[static_cast<std::size_t>(b.boss[kept - 1].index)]);
    ++kept;
  }
  b.boss.resize(kept);
}

void draw_hud(Game& g) {
  Battle& b = g.battle;
  // Comes before the early returns, because the boss list must stay bound even in frames where
  // nothing is drawn.
  rebind_bosses(g);
  if (g.settings.沉浸式模式 == 2) return;
  if (!b.总结.hero_seen || b.单位.empty()) return;
  if (!drawing_frame(g)) return;
  g.fb.shake_amp = g.settings.UI抖动 ? 0.5 : 0;
  const Unit& first = b.单位.front();
  if (first.side == 1) draw_panel(g, 0, false);
  // Player 2 is looked for in second place while both heroes are there, or in front when player
  // 1's hero is gone. Either way the panel stays on the right.
  if (b.贰 == 1 && b.单位.size() > 1 && b.单位[1].side == 2) {
    draw_panel(g, 1, true);
  } else if (first.side == 2) {
    draw_panel(g, 0, true);
  }
  const double xd = static_cast<double>(抖(g, 1));
  const double yd = static_cast<double>(抖(g, 1));
  if (g.settings.沉浸式模式 == 0) {
    const char* buttons[] = {"背包", "技能", "设置"};
    const char* letters[] = {"C", "V", "Z"};
    for (int i = 0; i < 3; ++i) {
      g.p().draw(fixed_image(g, buttons[i]), 570 + 65.0 * i + xd, 676 + yd);
      g.p().draw_text(20, letters[i], k白, 600 + 65.0 * i, 720);
    }
  }
  draw_boss_bars(g, xd, yd);
}

void move_pickup_icons(Game& g) {
  Battle& b = g.battle;
  // Speeds shrink by 0.1 a frame and stop at 0 instead of swinging past it.
  const auto toward_zero = [](double v) {
    if (v > 0) return std::max(0.0, v - 0.1);
    if (v < 0) return std::min(0.0, v + 0.1);
    return v;
  };
  for (std::size_t i = 0; i < b.捡.size();) {
    PickupIcon& p = b.捡[i];
    p.vy = toward_zero(p.vy);
    p.vx = toward_zero(p.vx);
    p.y += p.vy;
    p.x += p.vx;
    if (const Image* img = find_sprite(g, p.name)) g.p().draw(*img, p.x - 60, p.y - 30);
    // There is no target test: the icon is dropped when both speeds have nearly run out, so the
    // starting speeds decide where the flight ends. It has been drawn once more by then.
    if (jdz(p.vy) < 0.15 && jdz(p.vx) < 0.15) {
      b.捡.erase(b.捡.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ++i;
  }
}

}  // namespace vk
