// Small shared mechanisms that give every screen its restless, hand-made feel: the chase step,
// jitter, the centre tip and falling tips, flying texts, the pointer arrow, floating numbers,
// camera shake, fades, the key-hint blink and the door halves.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace vk {

struct Game;

// `tishi`: the centre tip.  A new tip replaces the old one at once.
struct Tip {
  std::string text;
  std::int64_t frames = 0;
};

// `tsst` entries: a finished tip tumbling off the screen.
struct FallingTip {
  double y = 0, x = 0;
  std::string text;
  int dir = 0;  // 0 drifts right, 1 left
  double vx = 0, vy = 0;
};

// `feizi` entries: gliding menu texts.
struct FlyingText {
  double y = 0, x = 0, vy = 0, vx = 0, target_y = 0, target_x = 0;
  int life = 0;
  std::string text;
  Rgb colour;
  int size = 40;          // 40 or 30
  bool outlined = false;  // a dark rim keeps it legible on pale pictures
};

// `jiantou`: the pointer shared by every menu.
struct Arrow {
  double y = -150, x = 612, vy = 0, vx = 0, target_y = -150, target_x = 612;
};

// A thing gliding on both axes towards its target (bag icons).
struct Glider {
  double y = 0, x = 0, vy = 0, vx = 0, target_y = 0, target_x = 0;
};

struct Feedback {
  double shake_amp = 0;  // `震幅`: 0, 0.5, 1, 2 or 3
  Tip tip;
  std::vector<FallingTip> tsst;
  std::vector<FlyingText> feizi;
  Arrow jiantou;
  std::int64_t 闪烁 = 0;  // blink counter
};

// The chase step on one axis: position p with speed v glides towards target with step a.
void chase_step(double& p, double& v, double target, double a);

// `抖`: a jitter offset of magnitude n at the current amplitude.
std::int64_t 抖(Game& g, double n);
// `抖` on both axes, x drawn first.  Two draws written inside one call's arguments would come
// from the game's one generator in whatever order the compiler picks.
struct Jitter {
  double x = 0, y = 0;
};
Jitter 抖xy(Game& g, double n);

// Shows a tip (`tishi`) for a number of frames, replacing any running tip.
void show_tip(Game& g, std::string_view text, std::int64_t frames);
// `提示`: runs the tip and the falling tips for one frame.
void 提示(Game& g);

void 设箭头目标(Game& g, double y, double x);
void 箭头移动(Game& g);
// Adds a flying text; menus keep one alive by renewing its life every frame.
void add_flying_text(Game& g, const FlyingText& t);
void 飞字移动(Game& g);
// `物件移动`: one chase step (1.2) for a gliding icon, no jitter.
void 物件移动(Glider& icon);

// `加数值`: a floating number in world coordinates; colour word "红", "紫", "绿" or "蓝".
void 加数值(Game& g, double height, double x, std::string_view colour_word, std::string_view text);
// `喷血`: a hit shakes the camera unless `别抖` is on.
void 喷血(Game& g, double height = 0, double x = 0, int facing = 0);

// `闪`: the key-hint blink; true for the first 30 of every 60 calls at immersive level 0.
bool 闪(Game& g);

// The door halves at step k (0 closed .. 42 open).  Off the title they sit 2 px further left.
double door_offset(int k);
void draw_doors(Game& g, int k, bool on_title);
// Runs whole frames of the doors: opening counts 0..42, closing 42..0 by `step`.
void open_doors(Game& g, bool on_title);
void close_doors(Game& g, int step, bool on_title);

// `渐黑`: ten frames of fade-out over the current picture.
void 渐黑(Game& g);
// Draws fade frame i (0 darkest, 10 most transparent) over the screen.
void draw_fade(Game& g, int i);

// Number of characters (code points) of a UTF-8 text.
std::int64_t char_count(std::string_view utf8);

}  // namespace vk
