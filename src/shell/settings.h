// Module-wide settings and start values.  None of them is saved: every start begins here.
#pragma once

#include <array>
#include <cstdint>

#include "platform/platform.h"

namespace vk {

// Screen and timing constants.
inline constexpr int k总宽 = 1344;  // window width
inline constexpr int k总高 = 756;   // window height
inline constexpr int kF = 120;      // base sprite size `f`
inline constexpr int kFps = 60;
inline constexpr int kWjsu = 6;  // hero walking speed `wjsu`, pixels per frame
inline constexpr int kMixerChannels = 100;

// Colour names used everywhere.
inline constexpr Rgb k黑{20, 20, 20};
inline constexpr Rgb k白{250, 250, 250};
inline constexpr Rgb k灰{200, 200, 200};
inline constexpr Rgb k绿{150, 250, 150};
inline constexpr Rgb k黄{250, 250, 150};
inline constexpr Rgb k粉{250, 200, 200};
inline constexpr Rgb k橙{250, 150, 50};
inline constexpr Rgb k棕{210, 180, 140};
inline constexpr Rgb k红{250, 50, 50};
inline constexpr Rgb k蓝{150, 150, 250};
inline constexpr Rgb k紫{250, 150, 250};

struct Settings {
  bool music = true;         // background music audible
  bool 打击音效 = true;      // effect sounds (off: 0 mixer channels)
  bool 数值显示 = true;      // floating damage numbers
  bool 受击变红 = true;      // struck units flash red
  bool UI抖动 = true;        // HUD and menu texts jitter
  bool 受击特效显示 = true;  // hit-spark overlay
  bool 别抖 = false;         // hits do not shake the camera
  bool 尸体 = true;          // expired pictures leave tumbling corpses
  int 隐藏装备 = 1;          // 0 fashion and wings, 1 wings only, 2 fashion only, 3 neither
  int 沉浸式模式 = 0;        // immersive level 0, 1, 2
  std::array<std::int64_t, 3> guanqia{0, 0, 0};  // progress of a new save before its fixes
  std::int64_t chushibo = 0;                     // wave number a stage starts at
  std::int64_t dengji = 1;                       // level of a new hero
  std::int64_t linghun = 0;                      // souls of a new hero
  bool 二点七 = false;                           // save-format flags set by the save reader
  bool 三点一 = false;
};

}  // namespace vk

#include <string>
#include <utility>
#include <vector>

namespace vk {

// The settings as name/value text pairs (for demos) and back.  Unknown names or bad values
// give false and change nothing.
std::vector<std::pair<std::string, std::string>> settings_pairs(const Settings& s);
bool set_setting(Settings& s, const std::string& name, const std::string& value);

}  // namespace vk
