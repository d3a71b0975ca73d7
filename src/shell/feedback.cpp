/*
 * Moves and draws the small on-screen feedback: tips, the arrow, flying texts, doors and fades.
 * Its state stays in g.fb between calls, and time is counted in calls, not milliseconds, so
 * calling a mover twice in a frame doubles its speed. chase_step steers the arrow, flying texts
 * and gliders, while 抖 supplies shake offsets. The door and fade transitions run their own frame
 * loops and call 提示 before finish_frame, so a tip keeps moving during them.
 */
#include "shell/feedback.h"

#include <algorithm>
#include <cmath>

#include "app/game.h"
#include "battle/arith.h"

namespace vk {

// Each call first takes a off the speed as friction, then adds 2a toward the target while the gap
// exceeds the braking distance; nearer than that, friction alone slows it. With a = 0.5, from rest
// at 0 toward 10, v goes 1, 1.5 and p goes 1, 2.5. a must be above zero, since it divides.
void chase_step(double& p, double& v, double target, double a) {
  if (v > 0) {
    v -= a;
  } else if (v < 0) {
    v += a;
  }
  const double d = p - target;
  const double s = v * v / (2 * a);  // distance needed to stop at this speed
  if (d < 0 && -d > s) {
    v += 2 * a;
  } else if (d > 0 && d > s) {
    v -= 2 * a;
  }
  p += v;
}

Jitter 抖xy(Game& g, double n) {
  const auto x = static_cast<double>(抖(g, n));
  const auto y = static_cast<double>(抖(g, n));
  return {x, y};
}

std::int64_t 抖(Game& g, double n) {
  const double amp = g.fb.shake_amp;
  if (amp == 0) return 0;
  // Halving the drawn number instead of the range keeps small shakes alive: with n = 1, n * amp
  // would truncate to 0.
  if (amp == 0.5) {
    const auto m = static_cast<std::int64_t>(n);
    return fdiv(g.randint(-m, m), 2);
  }
  const auto m = static_cast<std::int64_t>(n * amp);
  return g.randint(-m, m);
}

// Counts code points by skipping UTF-8 continuation bytes (10xxxxxx), so a three-byte Chinese
// character counts as one.
std::int64_t char_count(std::string_view utf8) {
  std::int64_t n = 0;
  for (const unsigned char c : utf8) {
    if ((c & 0xC0) != 0x80) ++n;
  }
  return n;
}

// Replaces a tip still showing. frames also sets the starting height, as 提示 draws at 358 + frames.
void show_tip(Game& g, std::string_view text, std::int64_t frames) {
  g.fb.tip.text = std::string(text);
  g.fb.tip.frames = frames;
}

namespace {
// Tips flicker between white and black, picked anew each frame.
Rgb tip_colour(Game& g) {
  return g.randint(0, 1) == 0 ? k白 : k黑;
}

// The tip stands on a plate of its own: it flickers white and black, and a plate of a middle
// tone keeps both readable over menus and pale pictures alike.
void tip_plate(Game& g, double x, double y, std::int64_t chars) {
  const double w = 40.0 * static_cast<double>(chars);
  g.p().fill_rect(Rect{x - 18, y - 8, w + 36, 60}, Rgb{70, 62, 56}, 200);
  g.p().fill_rect(Rect{x - 18, y - 8, w + 36, 3}, Rgb{214, 176, 96}, 230);
  g.p().fill_rect(Rect{x - 18, y + 49, w + 36, 3}, Rgb{214, 176, 96}, 230);
}
}  // namespace

void 提示(Game& g) {
  auto& tip = g.fb.tip;
  if (tip.frames > 0) {
    const Rgb picked = tip_colour(g);
    // Tips shake at full strength whatever the current amplitude, which is put back afterwards for
    // other users of 抖.
    const double saved = g.fb.shake_amp;
    g.fb.shake_amp = 1;
    // Half of 40 pixels per character: five characters run from 572 to 772, centred on 672.
    const double x = 672 - 20.0 * static_cast<double>(char_count(tip.text));
    const double y = 358 + static_cast<double>(tip.frames);
    tip_plate(g, x, y, char_count(tip.text));
    for (int i = 0; i < 4; ++i) {
      const Jitter a = 抖xy(g, 2);
      g.p().draw_text(40, tip.text, k白, x + a.x, y + a.y);
      const Jitter b = 抖xy(g, 2);
      g.p().draw_text(40, tip.text, picked, x + b.x, y + b.y);
    }
    g.fb.shake_amp = saved;
    tip.frames -= 1;
    if (tip.frames == 0) {
      FallingTip f;
      f.y = 358;
      f.x = x;
      f.text = tip.text;
      f.dir = static_cast<int>(g.randint(0, 1));
      f.vx = static_cast<double>(g.randint(4, 12));
      f.vy = static_cast<double>(g.randint(-8, -5));
      g.fb.tsst.push_back(std::move(f));
    }
  } else {
    tip.text.clear();
  }

  auto& falling = g.fb.tsst;
  for (std::size_t i = 0; i < falling.size();) {
    auto& f = falling[i];
    if (f.y > 876) {
      // Erasing shifts the next tip into slot i, so i stays put and f must not be used again.
      falling.erase(falling.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (f.vx > 0) f.vx -= 0.05;
    f.vy += 0.5;
    f.x += f.dir == 0 ? f.vx : -f.vx;
    f.y += f.vy;
    const Rgb picked = tip_colour(g);
    const double saved = g.fb.shake_amp;
    g.fb.shake_amp = 1;
    const Jitter a = 抖xy(g, 2);
    g.p().draw_text(40, f.text, k白, f.x + a.x, f.y + a.y);
    const Jitter b = 抖xy(g, 2);
    g.p().draw_text(40, f.text, picked, f.x + b.x, f.y + b.y);
    g.fb.shake_amp = saved;
    ++i;
  }
}

void 设箭头目标(Game& g, double y, double x) {
  g.fb.jiantou.target_y = y;
  g.fb.jiantou.target_x = x;
}

void 箭头移动(Game& g) {
  auto& a = g.fb.jiantou;
  chase_step(a.y, a.vy, a.target_y, 0.5);
  chase_step(a.x, a.vx, a.target_x, 0.5);
  double dx = 0, dy = 0;
  // The arrow trembles by itself only while the rest of the interface is still.
  if (!g.settings.UI抖动) {
    dx = static_cast<double>(g.randint(-1, 1));
    dy = static_cast<double>(g.randint(-1, 1));
  }
  g.p().draw(fixed_image(g, "箭头"), a.x + dx, a.y + dy);
}

void add_flying_text(Game& g, const FlyingText& t) {
  g.fb.feizi.push_back(t);
}

void 飞字移动(Game& g) {
  auto& list = g.fb.feizi;
  for (std::size_t i = 0; i < list.size();) {
    auto& t = list[i];
    // Counted down before drawing, so a text given life 40 is drawn 39 times.
    t.life -= 1;
    if (t.life <= 0) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    chase_step(t.y, t.vy, t.target_y, 0.3);
    chase_step(t.x, t.vx, t.target_x, 0.3);
    const double n = t.size == 40 ? 2 : 1;
    if (t.outlined) g.p().draw_text_outline(t.size, t.text, k黑, t.x, t.y);
    for (int k = 0; k < 6; ++k) {
      const Jitter d = g.settings.UI抖动 ? 抖xy(g, n) : Jitter{};
      g.p().draw_text(t.size, t.text, t.colour, t.x + d.x, t.y + d.y);
    }
    ++i;
  }
}

void 物件移动(Glider& icon) {
  chase_step(icon.y, icon.vy, icon.target_y, 1.2);
  chase_step(icon.x, icon.vx, icon.target_x, 1.2);
}

void 加数值(Game& g, double height, double x, std::string_view colour_word, std::string_view text) {
  NumberEntry e;
  e.height = height;
  e.x = x;
  e.text = std::string(text);
  e.shown = 0;
  e.colour = std::string(colour_word);
  e.life = 40;
  e.vy = static_cast<double>(g.randint(6, 10));
  g.battle.数值.push_back(std::move(e));
}

void 喷血(Game& g, double, double, int) {
  if (!g.settings.别抖) g.battle.打击感 = g.randint(9, 13);
}

// The counter is shared and advances on each call while 沉浸式模式 is 0: 30 calls true, then 30 false.
// A second caller in the same frame would make both blink faster.
bool 闪(Game& g) {
  if (g.settings.沉浸式模式 != 0) return false;
  const std::int64_t c = g.fb.闪烁++;
  return c % 60 < 30;
}

// Grows with the square of k: 178.5 at 21 and 714 at 42, where the right half starts at 630 + 714
// = 1344.
double door_offset(int k) {
  return 34.0 / 42.0 * static_cast<double>(k) * k / 2.0;
}

void draw_doors(Game& g, int k, bool on_title) {
  const double w = door_offset(k);
  const double shift = on_title ? 0 : -2;
  g.p().draw(fixed_image(g, "左半边"), -w + shift, 0);
  g.p().draw(fixed_image(g, "右半边"), 630 + w + shift, 0);
}

namespace {
// One frame of a door animation over whatever the caller last drew.
void door_frame(Game& g, int k, bool on_title) {
  draw_doors(g, k, on_title);
  提示(g);
  finish_frame(g);
}
}  // namespace

void open_doors(Game& g, bool on_title) {
  for (int k = 0; k <= 42; ++k) door_frame(g, k, on_title);
}

// step must be positive for k to run down, and must divide 42 to finish fully closed: a step of 4
// stops at k = 2.
void close_doors(Game& g, int step, bool on_title) {
  for (int k = 42; k >= 0; k -= step) door_frame(g, k, on_title);
}

void draw_fade(Game& g, int i) {
  if (i < 0 || i >= static_cast<int>(g.assets.渐变.size())) return;
  g.p().draw(g.assets.渐变[static_cast<std::size_t>(i)], 0, 0);
}

void 渐黑(Game& g) {
  for (int i = 10; i >= 1; --i) {
    draw_fade(g, i);
    提示(g);
    finish_frame(g);
  }
}

}  // namespace vk
