/*
 * Runs the title: the menus, hero selection and the hand-over of a save to the map. title_loop
 * sets the screen up with enter_title, then runs title_keys, draw_title_menu and finish_frame once
 * per frame until a choice yields a TitleAction. The menus are a stack of text lists, t.xuan, and
 * t.depth says which one is shown. An entry's text is both its label and its command, so
 * title_choose compares the very strings the lists hold. Hero selection or a chosen slot then
 * fills g.session, start_save repairs and prepares it, and map_loop plays it.
 */
#include "shell/title.h"

#include <algorithm>
#include <cmath>

#include "app/game.h"
#include "data/item_types.h"
#include "data/map_tables.h"
#include "data/startup_tables.h"
#include "data/title_texts.h"
#include "progression/items.h"
#include "save/storage.h"
#include "shell/map.h"
#include "shell/startup.h"
#include "stages/modes.h"

namespace vk {

namespace {

using Level = std::vector<std::string>;

const Level kTopLevel{"开始游戏", "关于作者"};
const Level kSaveLevel{"创建存档", "读取存档", "删除存档"};
const Level kModeLevel{"原版", "极难模式", "无伤挑战", "噩梦模式", "速通模式"};
const Level kBothPlayers{"单人游戏", "双人游戏"};
const Level kOnePlayer{"单人游戏"};
// The cursor returns to 0 at each choice, so the confirmation opens on "取消"; with the two swapped,
// a second G would delete at once.
const Level kConfirmDelete{"取消", "确定删除"};

// Characters that speak once per title visit.
constexpr std::array<std::string_view, 10> kSpeakers{
    "牛魔王·贰", "转轮王·贰", "鲨魔王", "战神刑天",  "卷帘大将",
    "年兽",      "持国天王",  "二郎神", "邪·哮天犬", "邪·二郎神"};

// Menu entries stand in a column at the left, clear of the centred tips (the longest, 18
// characters, begins at x 312), which rise through the middle of the screen; slot lists sit
// 120 px higher to make room for ten slots, in the smaller font and closer together, so the
// tenth stays clear of the bottom edge.
constexpr double kMenuX = 130;
constexpr double kMenuY = 430;
constexpr double kMenuStep = 44;
constexpr double kSlotLift = 120;
constexpr double kSlotStep = 38;
constexpr int kSlotFont = 30;
constexpr double kLeaveDx = 240, kLeaveDy = 120;  // how far a level slides when it changes
constexpr int kDoorFrames = 42;
constexpr std::int64_t kHeroSpacing = 268;
constexpr double kHintY = 614;  // hero selection's key hint

bool starts_with(std::string_view s, std::string_view p) {
  return s.substr(0, p.size()) == p;
}

// The first entry decides for the whole list. The save menu does not count as a slot list, because
// "创建存档" contains "存档" but does not begin with it.
bool is_slot_level(const Level& level) {
  return !level.empty() && (starts_with(level[0], "存档") || starts_with(level[0], "删存档"));
}

// The slot an entry "存档N" or "删存档N" names (0-based), or -1.
int slot_of(std::string_view entry) {
  for (const std::string_view prefix : {std::string_view("删存档"), std::string_view("存档")}) {
    if (starts_with(entry, prefix)) {
      const std::string rest(entry.substr(prefix.size()));
      // One or two digits are accepted: "存档10" gives 1 * 10 + 0 = 10 and so slot 9, while "存档"
      // alone or "存档100" gives -1.
      if (rest.empty() || rest.size() > 2) return -1;
      int n = 0;
      for (const char c : rest) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
      }
      return n - 1;
    }
  }
  return -1;
}

// Slot lists start at 430 - 120 = 310, so the tenth entry stands at 310 + 38 * 9 = 652. Other
// menus start at 430, and a fifth entry stands at 430 + 44 * 4 = 606.
double entry_y(const Level& level, std::size_t i) {
  if (is_slot_level(level)) return kMenuY - kSlotLift + kSlotStep * static_cast<double>(i);
  return kMenuY + kMenuStep * static_cast<double>(i);
}

int entry_font(const Level& level) {
  return is_slot_level(level) ? kSlotFont : 40;
}

// The flying text showing an entry of the current level (not one sliding away), or null.
FlyingText* entry_text(Game& g, const std::string& text) {
  // Leaving entries aim at x 370 and current ones at 130 to 170, so the limit of 250 tells them
  // apart. The target is tested and not x, because arriving entries also start at x 370. Searching
  // from the back meets the newest match first.
  for (auto it = g.fb.feizi.rbegin(); it != g.fb.feizi.rend(); ++it) {
    if (it->text == text && it->target_x < kMenuX + kLeaveDx / 2) return &*it;
  }
  return nullptr;
}

// The level shown changes: the old entries slide up and away, the new ones slide in from below.
void show_level(Game& g, const Level* from, const Level& to) {
  if (from) {
    for (std::size_t i = 0; i < from->size(); ++i) {
      const double y = entry_y(*from, i);
      FlyingText* t = entry_text(g, (*from)[i]);
      // An entry that has no flying text gets one at its resting place, so that it can still slide
      // away.
      if (!t) {
        FlyingText f;
        f.text = (*from)[i];
        f.x = kMenuX;
        f.y = y;
        f.colour = k白;
        f.size = entry_font(*from);
        f.outlined = true;
        add_flying_text(g, f);
        t = &g.fb.feizi.back();
      }
      t->target_x = kMenuX + kLeaveDx;
      t->target_y = y - kLeaveDy;
      // With its target moved, keep_menu no longer finds this text, so the life set here has to
      // cover the whole slide.
      t->life = 60;
    }
  }
  for (std::size_t i = 0; i < to.size(); ++i) {
    FlyingText f;
    f.text = to[i];
    f.target_x = kMenuX;
    f.target_y = entry_y(to, i);
    f.x = f.target_x + kLeaveDx;
    f.y = f.target_y + kLeaveDy;
    // The starting speed grows with the index: entry 0 has none, entry 4 has 4 downwards and 4 to
    // the left, so the entries do not move in step.
    f.vy = static_cast<double>(i);
    f.vx = -static_cast<double>(i);
    f.life = 60;
    f.colour = k白;
    f.size = entry_font(to);
    f.outlined = true;
    add_flying_text(g, f);
  }
}

void push_level(Game& g, Level level) {
  auto& t = g.title;
  // Levels beyond the current one are dropped first, so the new one lands at index depth + 1. The
  // old level is copied because push_back can move the stored levels, which would leave a
  // reference dangling.
  t.xuan.resize(static_cast<std::size_t>(t.depth) + 1);
  const Level from = t.xuan.back();
  t.xuan.push_back(std::move(level));
  t.depth += 1;
  show_level(g, &from, t.xuan.back());
}

// The level at depth must already be in t.xuan, or resize would append an empty one. From the top
// menu this holds because enter_title stores the save menu at index 1 in advance.
void go_to_level(Game& g, int depth) {
  auto& t = g.title;
  const Level from = t.xuan[static_cast<std::size_t>(t.depth)];
  t.depth = depth;
  t.xuan.resize(static_cast<std::size_t>(depth) + 1);
  show_level(g, &from, t.xuan.back());
}

void confirm(Game& g) {
  play(g, "开始");
}

// Each frame the entries of the current level are kept alive and glide to their places; the one
// under the cursor is yellow and stands further right.
void keep_menu(Game& g) {
  auto& t = g.title;
  const Level& level = t.xuan[static_cast<std::size_t>(t.depth)];
  const double shift = is_slot_level(level) ? 40 : 20;
  for (std::size_t i = 0; i < level.size(); ++i) {
    const bool under = static_cast<int>(i) == t.cursor;
    FlyingText* f = entry_text(g, level[i]);
    if (!f) {
      FlyingText n;
      n.text = level[i];
      n.x = kMenuX;
      n.y = entry_y(level, i);
      add_flying_text(g, n);
      f = &g.fb.feizi.back();
    }
    // Replaces the 60 frames an arriving entry got from show_level, so from here on it depends on
    // being renewed each frame.
    f->life = 2;
    f->target_x = kMenuX + (under ? shift : 0);
    f->target_y = entry_y(level, i);
    f->colour = under ? k黄 : k白;
    f->size = entry_font(level);
    f->outlined = true;
    // The vertical target comes first in this call, the horizontal one second.
    if (under) 设箭头目标(g, f->target_y - 20, f->target_x - 90);
  }
}

// While a slot is under the cursor its heroes stand beside the arrow: name plate and level.
void draw_slot_heroes(Game& g) {
  auto& t = g.title;
  const Level& level = t.xuan[static_cast<std::size_t>(t.depth)];
  if (!is_slot_level(level) || t.cursor >= static_cast<int>(level.size())) return;
  // The slot comes from the entry's text, not from the cursor, and is checked against the stored
  // slots before it serves as an index.
  const int slot = slot_of(level[static_cast<std::size_t>(t.cursor)]);
  const auto& slots = g.saves.存档;
  if (slot < 0 || static_cast<std::size_t>(slot) >= slots.size()) return;
  const double y = entry_y(level, static_cast<std::size_t>(t.cursor));
  const auto& heroes = slots[static_cast<std::size_t>(slot)].heroes;
  for (std::size_t h = 0; h < heroes.size(); ++h) {
    const double x = kMenuX + 250 + 230 * static_cast<double>(h);
    const auto plate = g.assets.字图.find("小" + heroes[h].hero);
    if (plate != g.assets.字图.end()) g.p().draw(plate->second, x, y - 20);
    const auto text = utf8_to_u32(std::to_string(heroes[h].level) + "级");
    double cx = x + 85;
    for (const char32_t c : text) {
      std::string ch;
      append_utf8(ch, c);
      // Five jittered copies on top of each other make the character look rough and heavy; each
      // copy has one chance in ten of being grey.
      for (int k = 0; k < 5; ++k) {
        const Rgb colour = g.randint(1, 10) == 1 ? k灰 : k黑;
        const Jitter d = 抖xy(g, 1);
        g.p().draw_text(30, ch, colour, cx + d.x, y + 5 + d.y);
      }
      // ASCII characters advance half as far as wide ones. For the first hero "12级" starts at 380
      // + 85 = 465 and goes on at 480 and 495.
      cx += c < 0x80 ? 15 : 30;
    }
  }
}

}  // namespace

void draw_title_menu(Game& g) {
  auto& t = g.title;
  g.fb.shake_amp = 1;
  const Level& level = t.xuan[static_cast<std::size_t>(t.depth)];
  const Image* back = &fixed_image(g, "zjm");
  // Only the load list shows a world behind it. "删存档" does not begin with "存档", so the delete list
  // keeps the plain picture.
  if (is_slot_level(level) && starts_with(level[0], "存档")) {
    // The clamp keeps a stray cursor inside the list; is_slot_level has ruled out an empty one, so
    // the upper bound is at least 0.
    const int slot = slot_of(level[static_cast<std::size_t>(
        std::clamp<int>(t.cursor, 0, static_cast<int>(level.size()) - 1))]);
    if (slot >= 0 && static_cast<std::size_t>(slot) < g.saves.存档.size()) {
      // Background positions: heaven 0, earth 1, underworld 2.
      constexpr std::array<int, 3> kPictureOf{1, 2, 0};
      // A save with progress[2] = 3 gives world 2, and therefore picture 0, heaven.
      const int w = furthest_world(g.saves.存档[static_cast<std::size_t>(slot)].progress);
      back = &g.map.大关图[static_cast<std::size_t>(kPictureOf[static_cast<std::size_t>(w)])];
    }
  }
  const Jitter d = 抖xy(g, 1);
  g.p().draw(*back, d.x, d.y);
  t.logo.step();
  const Jitter l = 抖xy(g, 1);
  g.p().draw(fixed_image(g, "标题"), t.logo.draw_x() + l.x, t.logo.draw_y() + l.y);
  // Must come before the two movement calls below, as it sets the targets that the texts and the
  // arrow head for in this frame.
  keep_menu(g);
  飞字移动(g);
  箭头移动(g);
  draw_slot_heroes(g);
  if (闪(g)) {
    for (const auto& [hint, y] : {std::pair<std::string_view, double>{"【W和S切换】", 20},
                                  std::pair<std::string_view, double>{"【G选中】", 50}}) {
      g.p().draw_text_outline(20, hint, k黑, k总宽 - 150, y);
      g.p().draw_text(20, hint, k白, k总宽 - 150, y);
    }
  }
  提示(g);
  if (t.frame <= kDoorFrames) draw_doors(g, static_cast<int>(t.frame), true);
}

namespace {

// Loads once; a filled map makes later calls return at once. draw_hero_selection counts on finding
// these names, so this has to run before its first frame.
void load_portraits(Game& g) {
  auto& p = g.title.portraits;
  if (!p.empty()) return;
  for (const auto hero : data::k四人) {
    const std::string h(hero);
    p.insert_or_assign(h, 图(g, h, 300));
    p.insert_or_assign(h + "：白装", 图(g, h + "：白装", 300));
  }
  p.insert_or_assign("黑猪", 图(g, "黑猪", 300));
  p.insert_or_assign("黑沙", 图(g, "黑沙", 300));
  p.insert_or_assign("心仪", 图(g, "心仪", 240));
}

// Indices 2 and 3 are positions in data::k四人. enter_title sets both flags from items carried in
// the stored slots.
bool hero_locked(const TitleState& t, int i) {
  return (i == 2 && !t.pig_unlocked) || (i == 3 && !t.sand_unlocked);
}

// Wide characters count as the full font size, ASCII ones as half. "玩家一 选择英雄" at size 40 is 7 * 40
// + 20 = 300 wide, so centring it on 672 gives x 522.
double text_width(int size, std::string_view text) {
  double w = 0;
  for (const char32_t c : utf8_to_u32(text)) w += c < 0x80 ? size / 2.0 : size;
  return w;
}

// Who picks now, above the heroes: with two players the second is told it is their turn, and
// the first player's hero carries their name.
void draw_picker_cue(Game& g, int picking, int needed, int taken) {
  if (needed < 2) return;
  // Nightmare mode has one player picking two heroes, so the wording follows that flag and not the
  // number needed.
  const bool one_player = g.title.nightmare;
  const std::string_view cue = one_player ? (picking == 0 ? "选择第一位英雄" : "选择第二位英雄")
                                          : (picking == 0 ? "玩家一 选择英雄" : "玩家二 选择英雄");
  const Rgb colour = picking == 0 ? k黄 : k蓝;
  const double x = 672 - text_width(40, cue) / 2;
  g.p().draw_text_outline(40, cue, k黑, x, 36);
  g.p().draw_text(40, cue, colour, x, 36);
  if (taken >= 0 && !one_player) {
    const std::string_view tag = "玩家一";
    // The tag is centred 150 px into the hero's column: for hero 2 that is 268 * 2 + 150 = 686,
    // less half of the tag's 90 px, which gives 641.
    const double tx = static_cast<double>(kHeroSpacing * taken) + 150 - text_width(30, tag) / 2;
    g.p().draw_text_outline(30, tag, k黑, tx, 196);
    g.p().draw_text(30, tag, k黄, tx, 196);
  }
}

void draw_hero_selection(Game& g, int cursor, int taken, std::int64_t frame, int picking,
                         int needed) {
  auto& t = g.title;
  g.fb.shake_amp = 1;
  const Jitter d = 抖xy(g, 1);
  g.p().draw(fixed_image(g, "选角"), d.x, d.y);
  for (int i = 0; i < 5; ++i) {
    const double x = static_cast<double>(kHeroSpacing * i);
    // Drawn before the portrait so that it lies behind. The first pick keeps this mark while the
    // second hero is chosen.
    if (i == cursor || i == taken) g.p().draw(t.portraits.find("心仪")->second, x + 30, 260);
    const std::string hero(data::k四人[static_cast<std::size_t>(i)]);
    if (hero_locked(t, i)) {
      g.p().draw(t.portraits.find(i == 2 ? "黑猪" : "黑沙")->second, x, 220);
      g.p().draw(g.assets.字图.find("？？？")->second, x + 35, 600);
    } else {
      g.p().draw(t.portraits.find(hero)->second, x, 220);
      g.p().draw(t.portraits.find(hero + "：白装")->second, x, 220);
      g.p().draw(g.assets.字图.find("大" + hero)->second, x + 35, 600);
    }
  }
  // The hint stands between the heroes and their name plates, which reach the bottom edge.
  if (闪(g)) {
    const std::string_view hint = "【A和D切换】【G选中】";
    g.p().draw_text_outline(30, hint, k黑, 672 - text_width(30, hint) / 2, kHintY);
    g.p().draw_text(30, hint, k白, 672 - text_width(30, hint) / 2, kHintY);
  }
  draw_picker_cue(g, picking, needed, taken);
  t.logo.step();
  draw_logo_sliding(g, static_cast<int>(frame));
  // A vertical target of -150 sends the menu arrow off the top of the screen.
  设箭头目标(g, -150, 612);
  飞字移动(g);
  箭头移动(g);
  提示(g);
}

// Runs hero selection until every player has a hero; the new save joins the slot list.
void run_hero_selection(Game& g) {
  LoopScope scope(g, "hero_select");
  auto& t = g.title;
  load_portraits(g);
  // The menus give way to the portraits at once.
  g.fb.feizi.clear();
  // Nightmare mode offers "单人游戏" alone, which sets t.players to 1, yet it takes two heroes; going
  // by t.players would end the selection one hero short.
  const std::size_t needed = t.nightmare ? 2 : static_cast<std::size_t>(t.players);
  std::vector<HeroRecord> chosen;
  int cursor = 0, taken = -1;
  std::int64_t frame = 0;
  while (chosen.size() < needed) {
    for (const Key k : g.input.presses) {
      // Keeps a further G in the same frame from adding a hero beyond the number needed.
      if (chosen.size() >= needed) break;
      if (k == Key::A) {
        cursor = hero_cursor_left(cursor, taken);
      } else if (k == Key::D) {
        cursor = hero_cursor_right(cursor, taken);
      } else if (k == Key::G) {
        if (cursor == 2 && !t.pig_unlocked) {
          show_tip(g, "八戒今至矣红孩儿手", 30);
        } else if (cursor == 3 && !t.sand_unlocked) {
          show_tip(g, "传闻流沙中有一妖", 30);
        } else if (cursor == taken) {
          // The first pick leaves the cursor where it is, so pressing G again without moving ends
          // up here.
          show_tip(g, "不得重复", 30);
        } else {
          confirm(g);
          chosen.push_back(
              make_new_hero(g, std::string(data::k四人[static_cast<std::size_t>(cursor)])));
          // Remembering the first pick is enough: at most two heroes are needed, and the second
          // ends the loop.
          if (taken < 0) taken = cursor;
        }
      }
    }
    draw_hero_selection(g, cursor, taken, frame, static_cast<int>(chosen.size()),
                        static_cast<int>(needed));
    finish_frame(g);
    ++frame;
  }
  close_doors(g, 2, true);
  转太极(g, false);
  g.session.玩家 = chosen;
  // The slot copies the session's progress as it stands, so title_loop repairs it before calling
  // this function. The slot is appended, which makes the last index the current one.
  g.saves.存档.push_back(SaveSlot{chosen, g.session.progress});
  g.session.current_slot = static_cast<int>(g.saves.存档.size()) - 1;
}

}  // namespace

// The logo runs round a loop of two parabolas that meet at x -100 and 100, where y is 0. It goes
// right along the upper one (y -100 in the middle) and back along the lower one (y 100). Speed
// grows while x is above 0 and falls otherwise, so it peaks in the middle of the lower curve.
void LogoSwing::step() {
  speed += x > 0 ? 0.005 : -0.005;
  if (direction == 0) {
    x += speed;
    if (x > 100) {
      x = 100;
      direction = 1;
    }
    y = 0.01 * x * x - 100;
  } else {
    x -= speed;
    if (x < -100) {
      x = -100;
      direction = 0;
    }
    y = 100 - 0.01 * x * x;
  }
}

// Halves the swing and shifts it down: y from -100 to 100 becomes -25 to 75.
double LogoSwing::draw_y() const {
  return std::floor(y / 2) + 25;
}

// Outside 0 to 42 nothing is drawn, so hero selection can pass its running frame count and the
// logo simply stays gone after the slide.
void draw_logo_sliding(Game& g, int k) {
  if (k < 0 || k > kDoorFrames) return;
  // The logo leaves by the same easing as the doors, far enough to clear the screen.
  const Image& logo = fixed_image(g, "标题");
  // At k = 42 the quotient of the offsets is 1, and the slide is the logo's width plus 125 px.
  const double slide = door_offset(k) * (logo.w + 25.0 + 100.0) / door_offset(kDoorFrames);
  const double saved = g.fb.shake_amp;
  g.fb.shake_amp = 1;
  const Jitter d = 抖xy(g, 1);
  g.p().draw(logo, g.title.logo.draw_x() - slide + d.x, g.title.logo.draw_y() + d.y);
  g.fb.shake_amp = saved;
}

// Looks at heaven first, then the underworld. The limit is 2 because repair_progress lifts both to
// at least 2, so that value shows no advance yet: {9, 11, 2} gives 1 and {9, 11, 3} gives 2.
int furthest_world(const std::vector<std::int64_t>& p) {
  if (p.size() > 2 && p[2] > 2) return 2;
  if (p.size() > 1 && p[1] > 2) return 1;
  return 0;
}

// Brings progress to at least five entries: {0, 0, 0} becomes {0, 2, 2, 0, 0}. Repeating it
// changes nothing, which matters because a new save passes through it twice, in title_loop and in
// start_save.
void repair_progress(std::vector<std::int64_t>& p) {
  if (p.size() < 3) p.resize(3, 0);
  p[1] = std::max<std::int64_t>(p[1], 2);
  // Has to be tested before p[2] is raised to 2 below, or it could never hold. {0, 11, 0} becomes
  // {9, 11, 12, 0, 0}.
  if (p[0] == 0 && p[2] == 0 && p[1] == 11) {
    p[0] = 9;
    p[2] = 12;
  }
  p[2] = std::max<std::int64_t>(p[2], 2);
  if (p.size() == 3) p.insert(p.end(), {0, 0});
  if (p.size() < 5) p.resize(5, 0);
}

// Steps over the taken hero, from 3 to 1 when 2 is taken. If hero 0 is taken, moving left from 1
// goes 0, -1 and back to 1, so the cursor stays. A taken of -1 never matches, and locked heroes
// are not skipped.
int hero_cursor_left(int c, int taken) {
  if (c > 0) {
    c -= 1;
    if (c == taken) {
      c -= 1;
      if (c < 0) c += 2;
    }
  }
  return c;
}

// Mirror of hero_cursor_left: with hero 4 taken, moving right from 3 goes 4, 5 and back to 3.
int hero_cursor_right(int c, int taken) {
  if (c < 4) {
    c += 1;
    if (c == taken) {
      c += 1;
      if (c > 4) c -= 2;
    }
  }
  return c;
}

// The chosen modes are stored as marker items in the bag. enter_title clears the title's flags at
// each visit, so the markers are what carries a mode over to later sessions, where
// derive_mode_flags reads it back.
HeroRecord make_new_hero(Game& g, const std::string& hero) {
  HeroRecord r;
  r.hero = hero;
  r.level = g.settings.dengji;
  r.souls = g.settings.linghun;
  const auto& t = g.title;
  // The speed-run boots must be the first item of the bag: they are its timer.
  if (t.speed_run) r.bag.push_back(marker_item(data::k通天之靴));
  if (t.hard) r.bag.push_back(marker_item(data::k黑衣诅咒));
  if (t.nightmare) r.bag.push_back(marker_item(data::k通天诅咒));
  if (t.no_damage) r.bag.push_back(marker_item(data::k黑衣人的丝袜));
  return r;
}

void prepare_party(Game& g) {
  auto& s = g.session;
  // Needs repaired progress to judge by: 10 still clears the skills below, 11 keeps them.
  const bool underworld_cleared = s.progress.size() > 1 && s.progress[1] >= 11;
  for (auto& h : s.玩家) {
    // The lists are only ever lengthened here, so entries already present keep their positions.
    if (h.skills.size() < kSkillKeys) h.skills.resize(kSkillKeys);
    if (h.equipment.size() < kEquipmentPositions) h.equipment.resize(kEquipmentPositions);
    if (!underworld_cleared) {
      for (auto& skill : h.skills) {
        for (const auto& row : data::k技名) {
          // Clears a skill that equals the tenth name of any row, whichever hero the row belongs
          // to.
          if (skill == row[9]) skill.clear();
        }
      }
    }
  }
  g.battle.ka = 1;
  derive_mode_flags(s);
}

void start_save(Game& g, bool new_save, int world) {
  auto& s = g.session;
  // Comes first because prepare_party and frontier_position below both read the progress.
  repair_progress(s.progress);
  prepare_party(g);
  s.大关 = world;
  // The stacked worlds stand with this world in view: heaven above earth above the underworld.
  g.map.offset = world == 2 ? 756 : world == 1 ? -756 : 0;
  g.map.selected = frontier_position(g, world);
  s.saved_progress = s.progress;
  g.battle.八仙_visits = 0;  // the boat stage's immortals start again with each opened save
  g.map.frame = new_save ? 0 : -1;
  g.map.fade_held = true;
}

void enter_title(Game& g) {
  auto& t = g.title;
  auto& s = g.session;
  // The hidden side swaps the stage lists, so leaving it for the title calls for a rebuild even
  // when the maps were built before.
  if (g.map.needs_build || g.map.hidden_side) build_world_maps(g);
  g.battle.说啊.clear();
  for (const auto name : kSpeakers) g.battle.说啊.insert_or_assign(std::string(name), true);
  // Worked out afresh at each visit from the stored slots, so what one save has earned opens
  // heroes and modes for new saves.
  t.pig_unlocked = t.sand_unlocked = false;
  t.cleared_slots = 0;
  for (const auto& slot : g.saves.存档) {
    t.pig_unlocked = t.pig_unlocked || heroes_carry(slot.heroes, data::k天蓬号令);
    t.sand_unlocked = t.sand_unlocked || heroes_carry(slot.heroes, data::k卷帘号令);
    if (slot.progress.size() > 2 && slot.progress[2] == data::kFrontierLimits[2]) {
      ++t.cleared_slots;
    }
  }
  s.玩家.clear();
  // Three entries only; title_loop has repair_progress extend them before a new save copies them.
  s.progress = {g.settings.guanqia[0], g.settings.guanqia[1], g.settings.guanqia[2]};
  s.大关 = 0;
  s.current_slot = -1;
  s.极难模式 = s.无伤模式 = s.噩梦模式 = s.速通模式 = false;
  // A flag left set from an earlier visit would put its marker into the next new hero's bag.
  t.hard = t.no_damage = t.nightmare = t.speed_run = false;
  t.players = 1;
  t.delete_slot = t.chosen_slot = -1;
  // The save menu is stored ahead of its use, since "开始游戏" moves to depth 1 without pushing a
  // level.
  t.xuan = {kTopLevel, kSaveLevel};
  t.depth = 0;
  t.cursor = 0;
  t.frame = 0;
  g.fb.闪烁 = 0;
  g.fb.feizi.clear();
  confirm(g);
  g.p().play_music("Skarvent.mp3");
  load_portraits(g);
  // Must follow the clearing of the flying texts above, which would otherwise remove the new
  // entries too. With no old level, nothing slides away.
  show_level(g, nullptr, t.xuan[0]);
}

TitleAction title_choose(Game& g) {
  auto& t = g.title;
  const Level& level = t.xuan[static_cast<std::size_t>(t.depth)];
  if (t.cursor < 0 || t.cursor >= static_cast<int>(level.size())) {
    t.cursor = 0;
    return TitleAction::None;
  }
  // Copied because push_level and go_to_level change the list this text lives in.
  const std::string entry = level[static_cast<std::size_t>(t.cursor)];
  t.cursor = 0;
  auto& slots = g.saves.存档;
  const auto slot_list = [&](const char* prefix) {
    Level l;
    // Names count from 1, and slot_of takes the 1 off again.
    for (std::size_t i = 0; i < slots.size(); ++i) l.push_back(prefix + std::to_string(i + 1));
    return l;
  };
  if (entry == "开始游戏") {
    confirm(g);
    go_to_level(g, 1);
  } else if (entry == "关于作者") {
    // randint includes its upper bound, hence the size less one.
    const auto n = static_cast<std::int64_t>(data::k关于作者.size()) - 1;
    show_tip(g, data::k关于作者[static_cast<std::size_t>(g.randint(0, n))], 30);
  } else if (entry == "创建存档") {
    if (slots.size() >= kMaxSlots) {
      show_tip(g, "存档数已满", 30);
    } else {
      confirm(g);
      push_level(g, kModeLevel);
    }
  } else if (entry == "读取存档" || entry == "删除存档") {
    if (slots.empty()) {
      show_tip(g, "目前未有存档", 30);
    } else if (entry == "读取存档") {
      confirm(g);
      push_level(g, slot_list("存档"));
    } else {
      push_level(g, slot_list("删存档"));
    }
  } else if (entry == "原版") {
    confirm(g);
    push_level(g, kBothPlayers);
  } else if (entry == "极难模式" || entry == "无伤挑战") {
    confirm(g);
    (entry == "极难模式" ? t.hard : t.no_damage) = true;
    show_tip(g, "该模式难度极高，如欲通关，切勿尝试", 100);
    push_level(g, kBothPlayers);
  } else if (entry == "噩梦模式") {
    confirm(g);
    if (t.cleared_slots >= 1) {
      t.nightmare = true;
      show_tip(g, "该模式无缘通关，切勿尝试", 100);
      push_level(g, kOnePlayer);
    } else {
      show_tip(g, "该模式需至少一个存档通关凌霄宝殿解锁", 100);
    }
  } else if (entry == "速通模式") {
    confirm(g);
    if (t.cleared_slots >= 2) {
      t.speed_run = true;
      show_tip(g, "计时开始", 100);
      push_level(g, kOnePlayer);
    } else {
      show_tip(g, "该模式需至少两个存档通关凌霄宝殿解锁", 100);
    }
  } else if (entry == "单人游戏" || entry == "双人游戏") {
    confirm(g);
    t.players = entry == "单人游戏" ? 1 : 2;
    return TitleAction::HeroSelection;
  } else if (entry == "确定删除") {
    confirm(g);
    if (t.delete_slot >= 0 && static_cast<std::size_t>(t.delete_slot) < slots.size()) {
      // Later slots move down by one. Their names come from their positions, so the next list
      // numbers them without a gap.
      slots.erase(slots.begin() + t.delete_slot);
    }
    t.delete_slot = -1;
    show_tip(g, "已删除该存档", 60);
    // From the confirmation at depth 3 this returns to the save menu at depth 1 and drops the
    // delete list, whose names no longer fit the slots.
    go_to_level(g, std::max(t.depth - 2, 0));
  } else if (entry == "取消") {
    t.delete_slot = -1;
    go_to_level(g, std::max(t.depth - 2, 0));
  } else if (const int n = slot_of(entry); n >= 0 && static_cast<std::size_t>(n) < slots.size()) {
    if (starts_with(entry, "删存档")) {
      t.delete_slot = n;
      push_level(g, kConfirmDelete);
    } else {
      t.chosen_slot = n;
      return TitleAction::PlaySlot;
    }
  }
  return TitleAction::None;
}

TitleAction title_keys(Game& g) {
  auto& t = g.title;
  // Stays valid for the whole loop, because the only key that can change the level also ends it.
  const int n = static_cast<int>(t.xuan[static_cast<std::size_t>(t.depth)].size());
  for (const Key k : g.input.presses) {
    if (k == Key::W) {
      // The cursor wraps: W on the first entry goes to the last, and S on the last goes to the
      // first.
      t.cursor = t.cursor > 0 ? t.cursor - 1 : n - 1;
    } else if (k == Key::S) {
      t.cursor = t.cursor < n - 1 ? t.cursor + 1 : 0;
    } else if (k == Key::G) {
      // The level may have changed: later keys wait for the next frame.
      return title_choose(g);
    }
  }
  return TitleAction::None;
}

void title_loop(Game& g) {
  for (;;) {
    LoopScope scope(g, "title");
    enter_title(g);
    TitleAction action = TitleAction::None;
    while (action == TitleAction::None) {
      action = title_keys(g);
      // Also runs in the frame that made the choice, so that frame is still drawn before the loop
      // ends.
      draw_title_menu(g);
      finish_frame(g);
      ++g.title.frame;
    }
    auto& s = g.session;
    int world = 0;
    if (action == TitleAction::HeroSelection) {
      // start_save repairs the progress as well, but only after run_hero_selection has copied it
      // into the new slot.
      repair_progress(s.progress);
      run_hero_selection(g);
    } else {
      const auto& slot = g.saves.存档[static_cast<std::size_t>(g.title.chosen_slot)];
      // The session works on its own copy of the heroes and progress; current_slot records which
      // slot they came from.
      s.玩家 = slot.heroes;
      s.progress = slot.progress;
      s.current_slot = g.title.chosen_slot;
      world = furthest_world(s.progress);
    }
    start_save(g, action == TitleAction::HeroSelection, world);
    g.fb.feizi.clear();  // the menus do not follow the party onto the map
    // When the map returns, the loop starts over and enter_title resets the session for the next
    // choice.
    map_loop(g);
  }
}

}  // namespace vk
