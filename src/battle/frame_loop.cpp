/*
 * Runs one battle frame: battle_frame calls the steps in a fixed order, and each reads and changes
 * the shared g.battle. The camera comes first, then platforms, the unit pass, upkeep, world
 * objects, the HUD and input, so later steps see positions and deaths of the same frame. 总结
 * carries results between steps: the unit pass records whether a hero was seen and whether the
 * field is clear, and wave_bookkeeping_and_camera reads the latter one frame later, before the
 * summary is reset. The unit list can shrink during most calls on a unit, so indices are checked
 * and references fetched again after them.
 */
#include "battle/frame_loop.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/game.h"
#include "battle/arith.h"
#include "battle/attacks.h"
#include "battle/control.h"
#include "battle/effect_seams.h"
#include "battle/hero.h"
#include "battle/rewards.h"
#include "battle/saturating.h"
#include "battle/skills.h"
#include "battle/statuses.h"
#include "battle/units.h"
#include "battle/view.h"
#include "data/item_types.h"
#include "data/screen_texts.h"
#include "effects/effects.h"
#include "progression/items.h"
#include "shell/hud.h"
#include "stages/arena.h"
#include "stages/monsters.h"
#include "stages/spawning.h"
#include "stages/stage_setup.h"
#include "stages/transfers.h"

namespace vk {

namespace {

constexpr double kW = k总宽;

bool on_stage(const Game& g, std::string_view name) {
  return g.session.去 == name;
}

// --- Backdrop, tiles, exit sign, backdrop monsters, platforms -------------------------------

void draw_backdrop_and_tiles(Game& g) {
  Battle& b = g.battle;
  const double cam = b.zsj.x;
  if (!b.backdrop_blank && b.backdrop) {
    double y = 0;
    // The backdrop starts 80 pixels too high and slides down as the view climbs: offset 1600 gives
    // 20 - 80 = -60, and from offset 6400 on it rests at 0.
    if (b.flags.九重天) y = std::min(0.0, floor_div(b.zsj.offset, 80) - 80);
    if (b.backdrop_static) {
      g.p().draw(b.backdrop, 0, y);
    } else {
      // The backdrop scrolls at a tenth of the camera's speed. The second copy, one width to the
      // right, fills the gap that the shift opens.
      const double shift = floor_div(cam, 10);
      for (int k = 0; k < 2; ++k) g.p().draw(b.backdrop, k * kW - shift, y);
    }
  }
  if (b.ditu.empty()) return;
  const double y = static_cast<double>(b.震) + b.zsj.offset;
  // An index past the end takes the last picture, so a stage may have fewer pictures than screens:
  // with two pictures, screens 2, 3 and 4 all use the second. The list must not be empty, which
  // the return above ensures.
  const auto tile = [&](std::int64_t k) -> const Image& {
    return b.ditu[static_cast<std::size_t>(
        std::min<std::int64_t>(k, static_cast<std::int64_t>(b.ditu.size()) - 1))];
  };
  if (b.flags.竞技场) {
    g.p().draw(tile(0), 120 - cam - 180, y - 100);
    return;
  }
  if (b.flags.玲珑宝塔) {
    g.p().draw(tile(0), 120 - cam, y);
    g.p().draw(tile(0), 120 - cam - kW, y);
    return;
  }
  const std::int64_t screens = b.波.screens();
  // The bound is inclusive, so one tile more than the number of screens is laid and the view past
  // the last edge is still covered.
  for (std::int64_t k = 0; k <= screens; ++k) {
    if (b.flags.九重天) {
      const double ty = y - 7560.0 * static_cast<double>(k);
      g.p().draw(tile(k), 120 - cam, ty);
      g.p().draw(tile(k), 120 - cam - kW, ty);
      continue;
    }
    const double wx = static_cast<double>(k) * kW;
    // Skips tiles out of view: the tile's left edge is drawn at wx + 120 - cam, and only values
    // strictly between -1344 and 1344 pass.
    if (!(wx > cam - 1464 && wx < cam + 1224)) continue;
    g.p().draw(tile(k), wx + 120 - cam, y);
    // The first tile is repeated one width to the left, because the 120 pixel inset would
    // otherwise leave a bare strip at the stage's start.
    if (k == 0) g.p().draw(tile(k), wx + 120 - cam - kW, y);
  }
}

}  // namespace

double exit_spot_x(const Battle& b) {
  // The exit lies 1132 into the last screen; a stage with no screens counts as having one, so the
  // result never falls below 1132. With three screens it is 2 * kW + 1132.
  return static_cast<double>(std::max<std::int64_t>(b.波.screens(), 1) - 1) * kW + 1072 + 60;
}

namespace {

// Decides afresh each frame whether the exit is open and whether the first unit stands at it. Both
// flags are written before the early returns, so no value of the frame before survives.
void exit_sign(Game& g) {
  Battle& b = g.battle;
  const auto& w = b.波;
  // In these two stages the first wave counter doubles as a state: wave_bookkeeping_and_camera
  // sets it to 0 once the 九重天 wave has been sent, and -1 marks the pagoda as finished.
  const bool first_done = !w.waves_left.empty() && w.waves_left.front() == 0;
  const bool pagoda_done = !w.waves_left.empty() && w.waves_left.front() == -1;
  b.exit_shown = w.current_screen > w.screens() ||
                 (b.flags.九重天 && b.boss.empty() && first_done) ||
                 (b.flags.玲珑宝塔 && pagoda_done);
  b.at_exit = false;
  if (!b.exit_shown) return;
  const double spot = exit_spot_x(b);
  const double sx = spot - 60;
  double sh = 200;
  if (on_stage(g, "奈何桥")) sh = 400;
  if (b.flags.九重天) sh = 7760;
  const double x = sx - b.zsj.x + static_cast<double>(抖(g, 1));
  const double y = view_y(g, sh) + static_cast<double>(抖(g, 1));
  g.p().draw(fixed_image(g, "离开"), x, y);
  // In 螺旋地狱 the sign is drawn, but at_exit stays false.
  if (b.单位.empty() || on_stage(g, "螺旋地狱")) return;
  if (jdz(b.单位.front().x - spot) < 60) {
    b.at_exit = true;
    // The hint blinks: white on one frame in ten, black on the other nine.
    const Rgb colour = b.shijian % 10 == 0 ? k白 : k黑;
    g.p().draw_text(40, "W", colour, x + 45, y - 45);
  }
}

// Draws the large scenery figures that stand for certain units. The two 叁 bosses are only noted
// during the walk and drawn after it, so their big pictures cover the smaller ones whatever the
// list order.
void draw_backdrop_monsters(Game& g) {
  Battle& b = g.battle;
  const auto draw_at = [&](std::string_view name, double xx, double yy) {
    if (const Image* img = find_sprite(g, name)) {
      const Jitter d = 抖xy(g, 1);
      g.p().draw(*img, xx + d.x, yy + d.y);
    }
  };
  std::int64_t last_bull = -1, last_wheel = -1;
  bool puppet = false;
  for (std::size_t i = 0; i < b.单位.size(); ++i) {
    const Unit& u = b.单位[i];
    if (u.side > 0) continue;
    const double xx = view_x(g, u.x), yy = view_y(g, u.height);
    if (u.name == "傀儡") {
      draw_at(u.name, xx, yy);
      puppet = true;
    } else if (u.name == "鬼门") {
      draw_at(u.name, xx - 180, yy - 240);
    } else if (u.name == "蝙蝠石像") {
      draw_at(u.name, xx - 90, yy - 60);
    } else if (u.name == "牛魔王·叁") {
      last_bull = static_cast<std::int64_t>(i);
    } else if (u.name == "转轮王·叁") {
      last_wheel = static_cast<std::int64_t>(i);
    }
  }
  if (last_bull >= 0) {
    const Unit& boss = b.单位[static_cast<std::size_t>(last_bull)];
    draw_at("特牛魔王本尊", view_x(g, boss.x) - 720, view_y(g, boss.height) - 600);
    // The small figures appear only while the last 牛魔王·叁 in the list lacks 无敌; the large picture
    // is drawn either way.
    if (!has_status(boss, "无敌")) {
      for (const Unit& u : b.单位) {
        if (u.side <= 0 && u.name == "牛魔王·叁") {
          draw_at(u.name, view_x(g, u.x) - 90, view_y(g, u.height) - 60);
        }
      }
    }
  }
  if (last_wheel >= 0) {
    const Unit& boss = b.单位[static_cast<std::size_t>(last_wheel)];
    draw_at("转轮王·叁", view_x(g, boss.x) - 720, view_y(g, 200) - 600);
  }
  if (puppet) draw_at("特假山", 5688 - b.zsj.x, view_y(g, 690));
}

// Moves every platform on every frame, but draws only on drawing frames, so motion does not depend
// on how often pictures are made. It runs before the unit pass, which therefore finds floors at
// their new places.
void platforms(Game& g) {
  Battle& b = g.battle;
  const double cam = b.zsj.x;
  const bool draw = drawing_frame(g);
  for (std::size_t i = 0; i < b.pt.size();) {
    PlatformEntry& p = b.pt[i];
    // Platforms more than 640 behind the view are dropped. The index stays put after an erase,
    // since the next platform has moved into the place.
    if (p.x < cam - 640) {
      b.pt.erase(b.pt.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    double xx = view_x(g, p.x);
    double yy = view_y(g, p.height) - 30;
    const std::string& n = p.image;
    if (n == "河船") {
      if (p.x <= kRiverBoatDock) p.x += kRiverBoatSpeed;
    } else if (n == "仙船") {
      yy += 25;
      // The turning points are relative to the camera, so the boat shuttles within the view and
      // travels along as the view scrolls.
      if (p.x <= cam + kImmortalBoatTurnLeft) p.dir = 1;
      if (p.x >= cam + kImmortalBoatTurnRight) p.dir = 0;
      p.x += p.dir == 1 ? kImmortalBoatSpeed : -kImmortalBoatSpeed;
    } else if (n == "御剑") {
      yy += 35;
      xx += 30;
      // The flight slows by 0.05 a frame until its speed is about 3: from 5 that takes about 40
      // frames.
      if (p.extra > 3) p.extra -= 0.05;
      p.x += p.dir == 1 ? p.extra : -p.extra;
      // Gone once it has flown 300 past either edge of the view, whichever way it flies.
      if (p.x > cam + 1644 || p.x + p.width < cam - 300) {
        b.pt.erase(b.pt.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
    } else if (n == "天台" || n == "冰台" || n == "玲珑台" || n == "彩虹台" || n == "持国台" ||
               n == "炎台" || n == "木台") {
      yy -= 40;
      xx += 45;
      // A negative extra is a leftward push that fades by 2 a frame. From -10 the platform moves
      // 10, 8, 6, 4 and 2, 30 in all, and then stands still.
      if ((n == "玲珑台" || n == "彩虹台") && p.extra < 0) {
        p.x += p.extra;
        p.extra += 2;
      }
    } else if (n == "转轮台") {
      yy -= 40;
      xx += 45;
      p.x += p.dir == 1 ? 2 : -2;
      // Beyond either side of the view the platform changes level between 600 and 400 and turns
      // back, so it returns along the other level.
      if (p.x > cam + 1404 || p.x < cam - 300) {
        p.height = p.height == 600 ? 400 : 600;
        p.dir = p.x > cam + 1404 ? 0 : 1;
      }
    }
    if (draw) {
      if (const Image* img = find_sprite(g, n)) g.p().draw(p.dir == 0 ? 反(*img) : *img, xx, yy);
    }
    ++i;
  }
}

void stage_timers(Game& g) {
  Battle& b = g.battle;
  if (b.单位.empty()) return;
  // Every 300 frames one to three fish are spawned at the first unit's x.
  if (on_stage(g, "忘川河") && b.shijian % 300 == 0) {
    const std::int64_t n = g.randint(1, 3);
    造怪(g, n, b.单位.front().x, 1000000, 0, "食人鱼", 0, 1);
  }
  const bool giant = !b.boss.empty() && b.boss.front().name == "巨灵神";
  // The cap of 20 units keeps eagles from piling up when nobody kills them.
  if ((b.flags.九重天 || giant) && b.shijian % 540 == 0 && b.单位.size() < 20) {
    const double x = b.单位.front().x, height = b.单位.front().height;
    造怪(g, 1, x, 50000, 0, "鹰", 0, 1);
    // The new eagle is taken from the end of the list and lifted to the first unit's height, which
    // was copied before the spawn because adding a unit may move the list in memory.
    b.单位.back().height = height;
  }
}

// A speed run fights only the last screen: every monster of earlier screens dies at once.
void speed_run_skip(Game& g) {
  Battle& b = g.battle;
  if (!g.session.速通模式 || b.波.current_screen == b.波.screens()) return;
  // These stages keep all their monsters even in a speed run.
  for (const char* s : {"奈何桥", "望乡台", "活大地狱", "玲珑宝塔"}) {
    if (on_stage(g, s)) return;
  }
  for (auto& u : b.单位) {
    // Only life is set here; the unit pass that follows in the same frame carries out the deaths.
    // Units of a negative side are left alone.
    if (u.side == 0) u.hp = 0;
  }
}

// --- The unit pass ------------------------------------------------------------------------

// A tick of poison or burn never kills: life stops at 1.
void tick_damage(Game& g, Unit& u, std::string_view status) {
  const int k = find_status(u, status);
  if (k < 0) return;
  const std::int64_t damage = u.statuses[static_cast<std::size_t>(k)].whole(0);
  // A unit with 5 life and a tick of 20 is left with 1, while the number shown is still the full
  // 20.
  u.hp = std::max<std::int64_t>(1, u.hp - damage);
  const double h = u.height, x = u.x;
  const bool hero = u.hero();
  加数值(g, h, x, hero ? "紫" : "红", std::to_string(damage));
}

// Draws the pictures of a unit's statuses, but also has an effect on play: it renews the stun of
// the holding statuses. It must therefore run for each unit on each frame, not just when something
// is to be drawn.
void draw_status_overlays(Game& g, std::int64_t l, double xx, double yy) {
  Unit& u = g.battle.单位[static_cast<std::size_t>(l)];
  if (u.statuses.empty()) return;
  if (u.side <= 0) {
    // The pictures are shifted for monsters whose sprites are taller or lower than usual.
    if (u.name == "年兽" || u.name == "哮天犬" || u.name == "邪·哮天犬") yy -= 60;
    if (u.name == "蟹将") yy -= 45;
    if (u.name == "牛头头" || u.name == "马面面") yy += 20;
  }
  const auto draw = [&](std::string_view name, double x, double y) {
    if (const Image* img = find_sprite(g, name)) g.p().draw(*img, x, y);
  };
  if (has_status(u, "白霜")) {
    draw("白霜镜", xx, yy);
    draw("血淋", xx, yy);
  }
  if (has_status(u, "中毒")) draw("中毒", xx, yy);
  const bool asleep = has_status(u, "眠");
  if (asleep) draw("眠", xx, yy - 60);
  const int dazed = find_status(u, "晕");
  if (dazed >= 0) {
    const Status& s = u.statuses[static_cast<std::size_t>(dazed)];
    const bool grey = !s.extras.empty() && extra_text(s.extras.back()).ends_with("灰");
    draw(grey ? "晕灰" : "晕", xx, yy - 60);
  }
  const bool frozen = has_status(u, "冰冻");
  if (frozen) draw("冰冻", xx, yy);
  const bool charmed = has_status(u, "魅惑");
  if (charmed) draw("魅惑", xx, yy);
  // Each of the four holds adds its own stun.
  for (const bool held : {asleep, dazed >= 0, frozen, charmed}) {
    // Two frames are enough because the stun is added again on each frame that the hold lasts, and
    // it runs out soon after the hold ends.
    if (held) add_status(u, "顿", 2);
  }
  if (g.settings.受击特效显示) {
    if (const int k = find_status(u, "受击特效"); k >= 0) {
      const Status& s = u.statuses[static_cast<std::size_t>(k)];
      // Sparks of a blow struck earlier in this same frame (16 frames left) show the first
      // picture.
      static constexpr std::string_view kSparks[] = {"打击1", "打击2", "打击3", "打击4"};
      // Each picture lasts four frames: 15 to 12 frames left give the first, 11 to 8 the second, 7
      // to 4 the third, and the rest the fourth.
      const std::int64_t pic = std::clamp<std::int64_t>(fdiv(15 - s.frames, 4), 0, 3);
      g.p().draw(fixed_image(g, kSparks[pic]), xx + 30 + s.num(0), yy + 30 + s.num(1));
    }
  }
}

}  // namespace

// --- Steps exposed for tests ---------------------------------------------------------------

void player_timers(Game& g) {
  Battle& b = g.battle;
  for (std::size_t p = 0; p < b.玩.size(); ++p) {
    PlayerState& s = b.玩[p];
    // Zero means no attack is running. Once something else has started the timer it counts up
    // here, and returns to 0 when it passes the hero's window.
    if (s.attack_timer > 0) {
      ++s.attack_timer;
      const std::string_view hero =
          p < g.session.玩家.size() ? std::string_view(g.session.玩家[p].hero) : "";
      if (s.attack_timer > attack_window(hero)) s.attack_timer = 0;
    }
    // An active musou costs one point of gauge every 20 frames, so a gauge of 100 lasts about 2000
    // frames.
    if (s.musou_active == 1 && b.shijian % 20 == 0) {
      --s.musou_gauge;
      if (s.musou_gauge <= 0) {
        s.musou_gauge = 0;
        s.musou_active = 0;
      }
    }
  }
}

// Counts off finished waves, finds where the view wants to go, limits that target and lastly
// smooths it. The limits are applied in order, each overriding the ones before, so moving one
// changes which of them wins.
void wave_bookkeeping_and_camera(Game& g) {
  Battle& b = g.battle;
  auto& units = b.单位;
  auto& w = b.波;
  // With two players the view follows the midpoint of the first two units, otherwise the first
  // unit alone.
  const int n = b.贰 == 1 && units.size() > 1 ? 2 : 1;
  double sx = 0, sh = 0;
  for (int i = 0; i < n && i < static_cast<int>(units.size()); ++i) {
    sx += units[static_cast<std::size_t>(i)].x;
    sh += units[static_cast<std::size_t>(i)].height;
  }
  // This is the finding of the previous frame's unit pass; battle_frame resets the summary only
  // after this function has run.
  const bool clear_before = b.总结.field_clear;
  const bool pagoda = b.flags.玲珑宝塔;
  const auto in_list = [&](std::int64_t s) { return s >= 1 && s <= w.screens(); };
  const auto waves_at = [&](std::int64_t s) -> std::int64_t& {
    return w.waves_left[static_cast<std::size_t>(s - 1)];
  };

  // 1. A sub-wave that was spawned and is cleared is counted off.
  if (clear_before && b.刷完) {
    if (w.current_screen >= 1 && !pagoda) {
      if (in_list(w.current_screen)) --waves_at(w.current_screen);
    } else {
      w.current_screen = 1;
    }
    // A screen with two sub-waves goes from 2 to 1 and stays current; the next clearance brings it
    // to 0 and the following screen becomes current.
    if (!pagoda && in_list(w.current_screen) && waves_at(w.current_screen) == 0) {
      ++w.current_screen;
    }
    b.刷完 = false;
  }
  // The current screen's left edge L and the edge E the view may not pass while it lasts.
  const double left = static_cast<double>(w.current_screen - 1) * kW;
  const double edge = left + 120;
  // 2. Follow the heroes.
  const double follow = floor_div(sx, n) - 672;
  // While the view is still short of the current screen it does not scroll back when the heroes
  // retreat. Example for follow: heroes at 1000 and 1400 give 2400 / 2 - 672 = 528.
  double target = (b.zsj.x < left && b.zsj.x > follow) ? b.zsj.x : follow;
  // 3. Vertical offset.
  const double v = floor_div(sh, 2.0 * n) - 100;
  if (b.flags.九重天) {
    b.zsj.offset = std::floor(v * 19 / 10);
  } else if (b.backdrop_blank || b.flags.天王殿) {
    b.zsj.offset = 0;
  } else {
    // Level ground at height 200 gives v = 0 and no offset; a mean height of 600 gives v = 200 and
    // an offset of 80. The square makes small jumps barely move the view.
    b.zsj.offset = v * v / 500;
  }
  // 4. While a wave is alive the view stays on its screen.
  if (b.刷完 && target < left) target = left;
  // 5. The screen's edge holds the view; pressing against it with the field clear spawns.
  if (b.flags.九重天) {
    if (target > edge) target = edge;
    // Here the wave is set off by climbing, not by walking: the offset first passes 7200 at a mean
    // height of 7780, where v is 3790 and the offset 7201.
    if (b.zsj.offset > 7200 && !w.waves_left.empty() && w.waves_left.front() == 1) {
      // The stun comes before the spawn, so it holds the monsters already there and not the new
      // ones.
      for (auto& u : units) {
        if (u.side <= 0) add_status(u, "顿", 120);
      }
      if (b.spawn_waves) 刷怪(g);
      w.current_screen = 1;
      // Zero keeps the wave from being sent twice and lets exit_sign open the exit once no boss is
      // left. The ground is then raised to 7760, so nobody drops back down the stage.
      w.waves_left.front() = 0;
      b.dbb = 7760;
    }
  } else if (target > edge) {
    target = edge;
    const bool pagoda_done = pagoda && !w.waves_left.empty() && w.waves_left.front() == -1;
    if (clear_before && !pagoda_done && in_list(w.current_screen)) {
      if (b.spawn_waves) 刷怪(g);
      // Set even when spawning is switched off; the sub-wave is then counted off on a later frame
      // if the field is still clear.
      b.刷完 = true;
    }
  }
  // 6. Past the last screen the view rests on it.
  if (w.current_screen > w.screens()) {
    target = std::min(target, static_cast<double>(w.screens() - 1) * kW + 120);
  }
  // 7.
  target = std::max(target, 0.0);
  // 8. Smoothing.
  chase_step(b.dyzsj.x, b.dyzsj.vx, target, 0.1);
  // The smoothed position stays in dyzsj. The hit shake that battle_frame adds to zsj.x is
  // overwritten here on the next frame and so does not build up.
  b.zsj.x = b.dyzsj.x;
}

// Moves a unit vertically and lands it on the highest floor below it. The floor is chosen from the
// height before the move, so a fast fall cannot pass through a platform.
void gravity_and_platforms(Game& g, std::int64_t l, double gravity) {
  Battle& b = g.battle;
  Unit& u = b.单位[static_cast<std::size_t>(l)];
  double floor = static_cast<double>(b.dbb);
  for (const auto& p : b.pt) {
    // Only platforms at or below the unit count, which lets it jump up through one and land on
    // top.
    if (u.x >= p.x && u.x <= p.x + p.width && p.height <= u.height)
      floor = std::max(floor, p.height);
  }
  // This floor lies below the -1000 at which unit_pass removes units, so the fish falls out of the
  // stage instead of landing.
  if (u.side == 0 && u.name == "食人鱼") floor = -1100;
  if (u.side == 0 && b.flags.八仙) floor = 200;
  u.height += u.vy;
  // A unit moving along the floor hops: vx 2 gives an upward speed of 2, vx 8 gives 3. On the
  // frame of landing the reset below cancels it, so the hop starts one frame later.
  if (u.vx != 0 && u.height <= floor) u.vy = std::min(jdz(u.vx), 3.0);
  if (u.height > floor) {
    if (!has_status(u, "滞空")) u.vy -= gravity;
  } else if (PlayerState* ps = player_state_or_null(g, u)) {
    ps->jump_count = 0;
  }
  if (u.height < floor) {
    u.height = floor;
    u.vy = 0;
  }
}

// Takes each unit through death, status, movement and drawing in turn. Where a step removes the
// unit, the loop continues without advancing, because the next unit now has the same index.
void unit_pass(Game& g) {
  Battle& b = g.battle;
  auto& units = b.单位;
  std::int64_t l = 0;
  while (l < static_cast<std::int64_t>(units.size())) {
    // 1. Death.
    if (单位之死(g, l)) continue;
    // 2. Climbing out.
    if (units[static_cast<std::size_t>(l)].hero() &&
        units[static_cast<std::size_t>(l)].height > b.top) {
      rise_out(g);
      if (l >= static_cast<std::int64_t>(units.size())) break;
    }
    // 3. Falling out.
    if (units[static_cast<std::size_t>(l)].height < -1000) {
      // A hero may be saved by fall_out; any other unit, or a hero it does not handle, is removed.
      if (!(units[static_cast<std::size_t>(l)].hero() && fall_out(g))) {
        remove_unit(g, l);
        continue;
      }
      if (l >= static_cast<std::int64_t>(units.size())) break;
    }
    Unit* u = &units[static_cast<std::size_t>(l)];
    // 4. Poison.
    if (b.shijian % 120 == 0) tick_damage(g, *u, "中毒");
    // 5, 6.
    double gravity = 0.5;
    if (has_status(*u, "滞空")) u->vy = 0;
    if (u->hero()) {
      if (b.shijian % 120 == 0) tick_damage(g, *u, "灼烧");
      b.总结.hero_seen = true;
      if (const PlayerState* ps = player_state_or_null(g, *u); ps && ps->musou_active == 1) {
        gravity = 0.6;
      }
    } else {
      // One unit that is not a hero is enough to mark the field as occupied, which holds back the
      // next wave.
      b.总结.field_clear = false;
      if (has_status(*u, "固定") || has_status(*u, "怪霸体")) u->vy = 0;
    }
    // 7. Gravity and platforms.
    if (u->side >= 0) gravity_and_platforms(g, l, gravity);
    // 8.
    if (l == 1 && !u->hero()) b.贰 = 0;
    // 9. Status timers, with a hero's skill actions.
    count_down_statuses(g, l);
    if (l >= static_cast<std::int64_t>(units.size())) break;
    // 10. A monster's own step.
    double top_speed = kWjsu;
    if (units[static_cast<std::size_t>(l)].side == 0) {
      const MonsterStep step = monster_step(g, l);
      l = step.index;  // lower when the step removed units before this one
      if (step.removed) continue;
      top_speed = step.top_speed;
    }
    u = &units[static_cast<std::size_t>(l)];
    // 11. Walking acceleration of monsters, then friction.
    if (u->side == 0 && !has_status(*u, "顿")) {
      // With the friction below, a walking monster gains 0.3 a frame: 0.5 is added and 0.2 taken
      // off. Above its top speed it gets no push and only slows down.
      if (u->facing == 1 && u->vx < top_speed) u->vx += 0.5;
      if (u->facing == 0 && u->vx > -top_speed) u->vx -= 0.5;
    }
    if (!(u->hero() && has_status(*u, "地滚球"))) {
      if (u->vx > 0) {
        // The bound at 0 keeps friction from reversing a slow unit: 0.1 becomes 0, not -0.1.
        u->vx = std::max(0.0, u->vx - 0.2);
      } else if (u->vx < 0) {
        u->vx = std::min(0.0, u->vx + 0.2);
      }
    }
    // 12. Motion, held within the view.
    u->x = 撞回(g, u->x + u->vx);
    // 13. Arena proxies.
    if (b.flags.竞技场 && u->side <= -1) {
      if (arena_proxy_step(g, l)) continue;
      u = &units[static_cast<std::size_t>(l)];
    }
    // 14. Drawing position; the hero's own share, or the monster's drawing.
    const double xx = view_x(g, u->x);
    const double yy = view_y(g, u->height);
    if (u->hero()) {
      hero_after_move(g, l, xx, yy);
    } else {
      draw_monster(g, l, xx, yy);
    }
    // The calls above can shorten the list, so the index is checked before the overlays use it.
    if (l >= static_cast<std::int64_t>(units.size())) break;
    // 15. Status overlays.
    draw_status_overlays(g, l, xx, yy);
    ++l;
  }
}

// Applies the lasting effects on heroes after the unit pass. Additions come first and limits last,
// so life or mana gained in this frame is cut to the seal and the maximum in the same frame.
void hero_upkeep(Game& g) {
  Battle& b = g.battle;
  for (std::size_t l = 0; l < b.单位.size(); ++l) {
    if (!b.单位[l].hero()) continue;
    if (!worn(g, b.单位[l], data::kPosPet).empty()) pet_upkeep(g, static_cast<std::int64_t>(l));
    // Taken only after the pet call, since a call that adds units could leave an earlier reference
    // dangling.
    Unit& u = b.单位[l];
    if (has_status(u, "负魔")) u.mp = mul_div(u.mp, 99, 100);
    b.贰 = (l == 1 && u.side == 2) ? 1 : 0;
    // Regeneration.
    if (b.shijian % 75 == 0) {
      std::int64_t amount = u.hp_regen;
      if (has_status(u, "回蓝")) {
        u.mp += 10;
        加数值(g, u.height, u.x, "蓝", "10");
      }
      if (has_status(u, "沙邪")) u.mp = mul_div(u.mp, 99, 100);
      // The shares are of maximum life. With 1000 life and a regeneration of 10, 圣盾 adds 50 and 流邪
      // takes 150, so the tick is -90.
      if (has_status(u, "圣盾")) amount += fdiv(u.max_hp, 20);
      if (has_status(u, "水疗")) amount += fdiv(u.max_hp, 40);
      if (has_status(u, "枯叶")) amount += fdiv(u.max_hp, 20);
      if (has_status(u, "灼心")) amount -= fdiv(u.max_hp, 20);
      if (has_status(u, "流邪")) amount -= fdiv(u.max_hp, 20) * 3;
      if (has_status(u, "水蛭上身")) amount -= fdiv(u.max_hp, 15);
      if (amount == 0 && !b.总结.field_clear && g.randint(1, 10) == 1) amount = 1;
      // 负血 stops healing only; a loss still goes through.
      if (amount > 0 && has_status(u, "负血")) amount = 0;
      // Regeneration never lowers life below 1, and never raises a hero with none left.
      if (u.hp > 0) u.hp = std::max<std::int64_t>(1, u.hp + amount);
      // The plain base regeneration shows no number; only an amount changed by statuses or by the
      // lucky point does.
      if (amount != u.hp_regen && amount != 0) {
        加数值(g, u.height, u.x, amount > 0 ? "绿" : "紫",
               std::to_string(amount > 0 ? amount : -amount));
      }
    }
    if (b.flags.竞技场 && has_status(u, "连击保护")) remove_statuses(u, "顿");
    if (u.mp_regen > 0) {
      // A regeneration of 10 gives one point every 120 frames. Above 1200 the division yields 0,
      // and the lower bound of 1 prevents a remainder by zero.
      const std::int64_t period = std::max<std::int64_t>(1, 1200 / u.mp_regen);
      if (b.shijian % period == 0) u.mp += 1;
    }
    // A sealed hero's life cannot rise above the seal, and the seal follows it down.
    if (const int k = find_status(u, "三眼封印"); k >= 0) {
      Status& seal = u.statuses[static_cast<std::size_t>(k)];
      const std::int64_t cap = seal.whole(0);
      if (u.hp > cap) {
        u.hp = cap;
      } else if (seal.extras.empty()) {
        seal.extras.emplace_back(std::in_place_type<std::int64_t>, u.hp);
      } else {
        // The seal keeps the lowest life seen: at 460 under a seal of 500 the seal becomes 460,
        // and healing to 480 is cut back to 460.
        seal.extras[0] = u.hp;
      }
    }
    // The inner bound keeps the upper limit from falling below the lower one, which std::clamp
    // does not allow.
    u.mp = std::clamp<std::int64_t>(u.mp, 0, std::max<std::int64_t>(0, u.max_mp));
  }
  for (auto& u : b.单位) u.hp = std::min(u.hp, u.max_hp);
}

// Repeats the death check for units whose life ran out after the unit pass, so the HUD and input
// of this frame no longer meet them.
void second_death_pass(Game& g) {
  Battle& b = g.battle;
  std::int64_t l = 0;
  while (l < static_cast<std::int64_t>(b.单位.size())) {
    if (b.单位[static_cast<std::size_t>(l)].hero()) b.总结.hero_seen = true;
    if (单位之死(g, l)) continue;
    ++l;
  }
  if (b.单位.empty()) b.总结.hero_seen = false;
}

void keep_unit_list_filled(Game& g) {
  Battle& b = g.battle;
  if (!b.单位.empty()) return;
  造怪(g, 1, -100, 1, 0, "空", 0, 1);
  Unit& u = b.单位.back();
  // The world and mode factors would leave it at 0 life, and it would die at once.
  u.hp = u.max_hp = 1;
  add_status(u, "固定", 0);
  b.贰 = 0;
}

namespace {

// Plays for heroes wearing Vexmor首级: on about half the frames they move, otherwise they use one of
// ten skills while monsters remain. The walk runs from the end and checks the index again, because
// a move or skill may shorten the list.
void auto_play(Game& g) {
  Battle& b = g.battle;
  for (std::int64_t l = static_cast<std::int64_t>(b.单位.size()) - 1; l >= 0; --l) {
    if (l >= static_cast<std::int64_t>(b.单位.size())) continue;
    Unit& u = b.单位[static_cast<std::size_t>(l)];
    if (!u.hero() || worn(g, u, data::kPosFashion) != "Vexmor首级") continue;
    if (has_status(u, "受击")) remove_statuses(u, "顿");
    if (g.randint(0, 1) == 0) {
      移动(g, l, static_cast<int>(g.randint(0, 1)));
      if (b.总结.field_clear) 移动(g, l, 1);
    } else if (!b.总结.field_clear) {
      放技能(g, l, static_cast<int>(g.randint(0, 9)));
    }
  }
}

// Loot more than 60 behind the view is lost; the rest settles first and is then drawn at its new
// place.
void loot_on_the_ground(Game& g) {
  Battle& b = g.battle;
  for (std::size_t i = 0; i < b.dlw.size();) {
    Loot& d = b.dlw[i];
    if (d.x < b.zsj.x - 60) {
      b.dlw.erase(b.dlw.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    settle_loot(g, d);
    if (const Image* img = find_sprite(g, d.item.item_name)) {
      g.p().draw(*img, view_x(g, d.x), view_y(g, d.height) + 35);
    }
    ++i;
  }
}

void speed_run_timer(Game& g) {
  if (!g.session.速通模式) return;
  Battle& b = g.battle;
  if (b.单位.empty() || !b.单位.front().hero() || on_stage(g, "速通结束")) return;
  // The run's clock lives in the bonus_hp of the boots, which must be the first item in the first
  // player's bag. Without them there is nothing to count on, and the run ends.
  if (g.session.玩家.empty() || g.session.玩家.front().bag.empty() ||
      g.session.玩家.front().bag.front().item_name != data::k通天之靴) {
    b.ending = BattleEnd::ToTitle;
    return;
  }
  std::int64_t& timer = g.session.玩家.front().bag.front().bonus_hp;
  timer = sat_add(timer, 1);  // a boot of a save or --bag may hold any count
  // Past the frames a speed run allows, the run is over.
  if (sat_sub(timer, data::kSpeedRunTimerStart) > data::kSpeedRunFrames) {
    show_tip(g, "限时已到，存档作废", 90);
    b.ending = BattleEnd::ToTitle;
  }
}

}  // namespace

void battle_frame(Game& g) {
  Battle& b = g.battle;
  // 1.
  if (b.flags.八仙) b.dbb = b.boss.empty() ? 200 : -1100;
  // 2.
  if (b.打击感 > 0) --b.打击感;
  // 3.
  b.返回 = 0;
  // 4.
  if (b.地震 > 0) {
    --b.地震;
    // The quake shifts the tiles by an even amount from -30 to 30, drawn anew each frame.
    b.震 = g.randint(-15, 15) * 2;
  } else {
    b.震 = 0;
  }
  // 5.
  ++b.shijian;
  // 6.
  wave_bookkeeping_and_camera(g);
  // 7. Hit shake.
  b.zsj.x += static_cast<double>(抖(g, static_cast<double>(b.打击感)));
  // The shake fades as 打击感 drops by one a frame. It is added after the camera step, which computes
  // both values afresh, so it leaves no lasting drift.
  b.zsj.offset += static_cast<double>(抖(g, static_cast<double>(b.打击感)));
  // 8.
  if (drawing_frame(g)) draw_backdrop_and_tiles(g);
  // 9.
  player_timers(g);
  // 10.
  exit_sign(g);
  // 11.
  b.总结 = FrameSummary{};
  // 12.
  if (drawing_frame(g)) draw_backdrop_monsters(g);
  // 13.
  g.fb.shake_amp = 0;
  platforms(g);
  // 14, 15.
  stage_timers(g);
  speed_run_skip(g);
  // 16.
  unit_pass(g);
  // 17.
  loot_on_the_ground(g);
  // 18. Defeat countdown.
  if (!b.总结.hero_seen) {
    ++b.死亡;
    // Counting from 0, the battle is lost on the 121st frame without a hero, which leaves time for
    // the fall to be seen. An ending already set is kept.
    if (b.死亡 > 120 && b.ending == BattleEnd::None) b.ending = BattleEnd::Lost;
  }
  // 19.
  auto_play(g);
  // 20.
  hero_upkeep(g);
  // 21.
  effect_pass(g);
  // 22.
  move_world_objects(g);
  // 23.
  second_death_pass(g);
  // 24.
  draw_hud(g);
  move_pickup_icons(g);
  // 25.
  keep_unit_list_filled(g);
  // 26.
  battle_input(g);
  // 27.
  speed_run_timer(g);
  // 28. Exits.
  if (b.ending == BattleEnd::None) {
    // 返回 was cleared at step 3, so a value here was set during this frame. A loss or a speed run's
    // end decided earlier in the frame takes precedence.
    if (b.返回 == 1) b.ending = BattleEnd::ToMap;
    if (b.返回 == 2) b.ending = BattleEnd::ToTitle;
  }
  // 29.
  飞字移动(g);
  设箭头目标(g, -150, 612);
  箭头移动(g);
  提示(g);
  // 30. Fade-in; key presses count from the frame after the tenth.
  if (b.shijian <= 10) draw_fade(g, static_cast<int>(b.shijian));
  if (b.shijian == 10) b.sjshi = true;
  // 31.
  finish_frame(g);
  if (!g.settings.UI抖动) g.fb.shake_amp = 0.5;
}

}  // namespace vk
