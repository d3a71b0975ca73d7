/*
 * Runs the shop for skills and talents and the view that moves skills between keys. Which player,
 * list and row are shown lives in g.battle.screens.skills; the key handlers change it and frame()
 * draws one of three views from it. While the binding view is open, binding_key() takes every key.
 * Buying a skill changes only the hero's record, while buying a talent also derives the stats
 * again for the hero's units.
 */
#include "progression/skill_screen.h"

#include <algorithm>
#include <string>

#include "app/game.h"
#include "battle/units.h"
#include "data/hero_tables.h"
#include "data/item_types.h"
#include "data/screen_texts.h"
#include "data/startup_tables.h"
#include "progression/hero_stats.h"

namespace vk {

namespace {

constexpr int kShown = data::kSkillRowsShown;
constexpr int kIconSize = 87;

// The ten skills of a hero's row ("" for an unknown hero).
std::string_view row_skill(const HeroRecord& r, int p) {
  const int h = data::hero_index(r.hero);
  // A position outside the row also gives "", which the drawing and buying code take as nothing to
  // show or sell.
  if (h < 0 || p < 0 || p >= kSkillKeys) return {};
  return data::k技名[static_cast<std::size_t>(h)][static_cast<std::size_t>(p)];
}

// Where the hero holds a skill, or -1.
int held_at(const HeroRecord& r, std::string_view skill) {
  // Every key is searched, because the binding view may have moved the skill away from its own
  // row.
  for (std::size_t i = 0; i < r.skills.size(); ++i) {
    if (r.skills[i] == skill) return static_cast<int>(i);
  }
  return -1;
}

std::string_view key_label(int player, int p) {
  const auto& labels = data::kSkillKeyLabels[static_cast<std::size_t>(std::clamp(player, 0, 1))];
  return labels[static_cast<std::size_t>(std::clamp(p, 0, kSkillKeys - 1))];
}

// The hero's values taken from a fresh derivation; life and mana stay as they are.
void apply_stats(Unit& u, const HeroStats& s) {
  u.attack = s.attack;
  u.defense = s.defense;
  u.crit = s.crit;
  u.max_hp = s.hp;
  u.max_mp = s.mp;
  u.hp_regen = s.hp_regen;
  u.mp_regen = s.mp_regen;
}

// Rows are 105 apart. Callers add their own offset: a skill name in row 2 is drawn at 180 + 210 =
// 390.
double row_y(int r) {
  return 105.0 * r;
}

// "学" on what can be learnt, "学习" on the cursor's row.
void draw_marker(Game& g, bool cursor_row, double x, double y) {
  if (const Image* img = find_sprite(g, cursor_row ? "学习" : "学")) g.p().draw(*img, x, y);
}

}  // namespace

// The price doubles with each level: level 0 costs the base price, level 3 eight times as much.
// From level 20 on, or once the doubled price passes the ceiling, it is the flat dear price.
std::int64_t talent_price(std::int64_t level) {
  if (level >= 20) return data::kTalentDearPrice;
  // A negative level counts as 0, since shifting by a negative amount is undefined; the test above
  // bounds the shift from the other side.
  const std::int64_t price = data::kTalentBasePrice << std::max<std::int64_t>(level, 0);
  return price > data::kTalentPriceCeiling ? data::kTalentDearPrice : price;
}

// The wings have to be worn, not just carried, but any player's wings open the skill for all.
bool tenth_skill_open(const Game& g) {
  for (const auto& r : g.session.玩家) {
    if (r.equipment.size() > data::kPosWings &&
        r.equipment[data::kPosWings].item_name == data::kTenthSkillWings) {
      return true;
    }
  }
  return false;
}

SkillScreen::SkillScreen(Game& g) : g_(g) {
  g.battle.screens.skills = SkillScreenState{};
  // Clamped so that the picture name always runs from 结算1.0 to 结算3.0.
  const int world = std::clamp(g.session.大关, 0, 2);
  backdrop_ = load_picture(g, "结算" + std::to_string(world + 1) + ".0", k总宽, k总高);
}

SkillScreenState& SkillScreen::state() {
  return g_.battle.screens.skills;
}

// Throws if the shown player has no record. open_skills() refuses an empty list and F switches
// only when there are two, so the index stays valid.
HeroRecord& SkillScreen::record() {
  return g_.session.玩家.at(static_cast<std::size_t>(state().player));
}

int SkillScreen::rows() const {
  const SkillScreenState& s = g_.battle.screens.skills;
  // The binding view always has ten rows, even when it was opened from the talents and that flag
  // is still set.
  return s.talents && !s.binding ? kTalents : kSkillKeys;
}

void SkillScreen::move_cursor(int step) {
  SkillScreenState& s = state();
  s.cursor = std::clamp(s.cursor + step, 0, rows() - 1);
  // The window moves only when the cursor leaves it, and just far enough to show it again. If five
  // rows were shown, going down from row 4 to row 5 would set the scroll to 1.
  if (s.cursor < s.scroll) s.scroll = s.cursor;
  if (s.cursor > s.scroll + kShown - 1) s.scroll = s.cursor - (kShown - 1);
}

// --- Keys ----------------------------------------------------------------------------------

ModalKey SkillScreen::key(Game& g, Key k) {
  SkillScreenState& s = state();
  // Must come before the switch: F, G and T mean something else in the binding view.
  if (s.binding) return binding_key(g, k);
  switch (k) {
    case Key::V:
      return ModalKey::Close;
    case Key::F:
      if (g.session.玩家.size() >= 2) {
        // Flips between 0 and 1, so only the first two records can be shown.
        s.player = 1 - s.player;
        s.cursor = s.scroll = 0;
      } else {
        show_tip(g, "另一玩家不存在", 40);
      }
      break;
    case Key::W:
      move_cursor(-1);
      break;
    case Key::S:
      move_cursor(1);
      break;
    case Key::H:
      s.talents = !s.talents;
      // The lists differ in length: a cursor left on skill 8 would lie outside the five talents.
      s.cursor = s.scroll = 0;
      break;
    case Key::T:
      s.binding = true;
      s.cursor = s.scroll = 0;
      break;
    case Key::G:
      // A talent at its top level ends the frame's key handling, so its result is passed on;
      // buying a skill always lets the next key through.
      if (s.talents) return buy_talent(g);
      buy_skill(g);
      break;
    default:
      break;
  }
  return ModalKey::Next;
}

ModalKey SkillScreen::binding_key(Game& g, Key k) {
  SkillScreenState& s = state();
  switch (k) {
    case Key::V:
      return ModalKey::Close;
    case Key::T:
      // The talents flag was left alone, so the player returns to the list that was open before.
      s.binding = false;
      s.cursor = s.scroll = 0;
      break;
    case Key::W:
      move_cursor(-1);
      break;
    case Key::S:
      move_cursor(1);
      break;
    case Key::G:
      // The first position has nothing above it, the last nothing below.
      if (s.cursor > 0) move_skill(g, s.cursor, s.cursor - 1, "上移");
      break;
    case Key::F:
      if (s.cursor < kSkillKeys - 1) move_skill(g, s.cursor, s.cursor + 1, "下移");
      break;
    default:
      break;
  }
  return ModalKey::Next;
}

void SkillScreen::move_skill(Game& g, int from, int to, std::string_view way) {
  auto& skills = record().skills;
  // A shorter record is filled up with empty names first. Doing this after taking the reference
  // below could leave it dangling.
  if (skills.size() < static_cast<std::size_t>(kSkillKeys)) skills.resize(kSkillKeys);
  auto& a = skills[static_cast<std::size_t>(from)];
  // Copied before the swap, because afterwards `a` holds the neighbour's skill. An empty key is
  // called 空气 in the tip.
  const std::string name = a.empty() ? "空气" : a;
  // The cursor does not follow the skill. G on row 3 swaps rows 3 and 2, and a second G swaps them
  // back.
  std::swap(a, skills[static_cast<std::size_t>(to)]);
  show_tip(g, "已将" + name + std::string(way), 40);
}

void SkillScreen::buy_skill(Game& g) {
  const int p = state().cursor;
  HeroRecord& r = record();
  const std::string_view skill = row_skill(r, p);
  // An empty row or a skill already held on any key costs nothing and gives no tip.
  if (skill.empty() || held_at(r, skill) >= 0) return;
  const std::int64_t price = data::kSkillPrices[static_cast<std::size_t>(p)];
  if (r.souls < price) {
    show_tip(g, "灵魂不足", 30);
    return;
  }
  // Only the last row is locked. Souls are checked first, so a hero who lacks both sees the tip
  // about souls.
  if (p == kSkillKeys - 1 && !tenth_skill_open(g)) {
    show_tip(g, "欲得绝技,需破转轮", 40);
    return;
  }
  if (r.skills.size() < static_cast<std::size_t>(kSkillKeys)) r.skills.resize(kSkillKeys);
  r.souls -= price;
  // The skill goes to the key of its own row and replaces what is there. If skill 2 had been moved
  // to key 3, learning skill 3 drops it, and it has to be bought again.
  std::string& place = r.skills[static_cast<std::size_t>(p)];
  if (!place.empty()) show_tip(g, "你遗忘了某个技能", 40);
  place = std::string(skill);
}

ModalKey SkillScreen::buy_talent(Game& g) {
  const auto t = static_cast<std::size_t>(state().cursor);
  HeroRecord& r = record();
  std::int64_t& level = r.talents.at(t);
  // A level above the maximum is brought back down to it here, at no cost.
  if (level >= data::kTalentMax) {
    level = data::kTalentMax;
    show_tip(g, "已满级", 30);
    return ModalKey::SkipRest;
  }
  // The price is taken from the level before the rise, matching what the list shows.
  const std::int64_t price = talent_price(level);
  if (r.souls < price) {
    show_tip(g, "灵魂不足", 30);
    return ModalKey::Next;
  }
  ++level;
  r.souls -= price;
  // Has to follow the level change, because the stats are derived from the record.
  rederive(g);
  return ModalKey::Next;
}

void SkillScreen::rederive(Game& g) {
  const int p = state().player;
  auto& units = g.battle.单位;
  for (std::size_t l = 0; l < units.size(); ++l) {
    // Player 0 fights on side 1 and player 1 on side 2. Only the first unit of that side is
    // derived again; with none on the field the loop does nothing.
    if (units[l].side == p + 1) {
      换装(g, p, static_cast<std::int64_t>(l));
      break;
    }
  }
  // The nightmare hero waiting off the field keeps its own copy; it takes the talent too.
  auto& stored = g.battle.噩梦人;
  if (g.session.噩梦模式 && static_cast<std::size_t>(p) < stored.size()) {
    apply_stats(stored[static_cast<std::size_t>(p)], derive_stats(record(), g.session.无伤模式));
  }
}

// --- Each frame ----------------------------------------------------------------------------

void SkillScreen::frame(Game& g) {
  SkillScreenState& s = state();
  const HeroRecord& r = record();
  // Written again every frame: with UI shake on, this screen uses 0.5, half of what the settings
  // menu sets.
  g.fb.shake_amp = g.settings.UI抖动 ? 0.5 : 0;
  g.p().draw(backdrop_, 0, 0);
  g.p().draw(fixed_image(g, "技能界面"), 0, 0);
  if (s.binding) {
    draw_binding(g);
  } else if (s.talents) {
    draw_talents(g);
  } else {
    draw_skills(g);
  }
  // A hero without such a picture is simply left without one.
  if (const auto it = g.assets.字图.find("中" + r.hero); it != g.assets.字图.end()) {
    g.p().draw(it->second, 20, 5);
  }
  g.p().draw_text(30, s.binding ? "T返回" : "V返回", k白, k总宽 - 160, 40);
  if (闪(g)) {
    g.p().draw_text(20,
                    s.binding ? "(WS移动,G将技能向上移,F将技能向下移)"
                              : "【WS移动,G确认,F切换玩家,H切换主被动技能,T设置技能按键】",
                    k白, 160, 25);
  }
  g.p().draw_text(30, "灵魂", k黄, 980, 690);
  g.p().draw_text(30, std::to_string(r.souls), k白, 1060, 690);
  // The arrow follows the row within the window, not the list: cursor 6 with scroll 3 is row 3, at
  // 150 + 315 = 465.
  设箭头目标(g, 150 + row_y(s.cursor - s.scroll), 240);
  箭头移动(g);
}

void SkillScreen::draw_skills(Game& g) {
  const SkillScreenState& s = state();
  const HeroRecord& r = record();
  g.p().draw_text(30, "技能名称", k白, 180, 95);
  g.p().draw_text(30, "技能图标", k白, 315, 95);
  g.p().draw_text(30, "所需灵魂", k白, 455, 95);
  g.p().draw_text(30, "技能按键", k白, 580, 95);
  g.p().draw_text(30, "技能说明", k白, 890, 95);
  for (int row = 0; row < kShown; ++row) {
    const int p = s.scroll + row;
    const std::string_view skill = row_skill(r, p);
    if (skill.empty()) continue;
    const double dy = row_y(row);
    const int held = held_at(r, skill);
    g.p().draw_text(20, skill, k白, 185, 180 + dy);
    g.p().draw_text(20, std::to_string(data::kSkillPrices[static_cast<std::size_t>(p)]), k黄, 470,
                    180 + dy);
    // A held skill shows the key it is on now; one not yet learnt shows the key of its row, where
    // buying would put it.
    g.p().draw_text(30, key_label(s.player, held >= 0 ? held : p), k白, 610, 170 + dy);
    draw_description(g, data::skill_description(skill), 175 + dy);
    const bool here = p == s.cursor;
    // The cursor's row shakes harder than the others, 5 against 1.
    const Jitter d = 抖xy(g, here ? 5 : 1);
    g.p().draw(icon(g, skill), 314 + d.x, 146 + dy + d.y);
    // A skill the hero does not hold can be learnt here.
    if (held < 0) draw_marker(g, here, 356, 188 + dy);
  }
}

void SkillScreen::draw_talents(Game& g) {
  const SkillScreenState& s = state();
  const HeroRecord& r = record();
  g.p().draw_text(30, "技能名称", k白, 180, 95);
  g.p().draw_text(30, "升级", k白, 315, 95);
  g.p().draw_text(30, "所需灵魂", k白, 455, 95);
  g.p().draw_text(30, "当前等级", k白, 580, 95);
  g.p().draw_text(30, "下一级效果", k白, 890, 95);
  for (int t = 0; t < kTalents; ++t) {
    const double dy = row_y(t);
    const std::int64_t level = r.talents[static_cast<std::size_t>(t)];
    const auto& next = data::kTalentNextTexts[static_cast<std::size_t>(t)];
    g.p().draw_text(20, data::kTalents[static_cast<std::size_t>(t)].name, k白, 185, 180 + dy);
    g.p().draw_text(20, std::to_string(talent_price(level)), k黄, 470, 180 + dy);
    g.p().draw_text(30, std::to_string(level), k白, 610, 170 + dy);
    // The effect grows in a straight line with the level: base 10 and step 5 at level 2 would read
    // 20.
    const std::string text = std::string(next.prefix) +
                             std::to_string(next.base + next.step * level) +
                             std::string(next.suffix);
    // Moves the start left by 10 per character to centre the text on x 930: 12 characters start at
    // 810.
    g.p().draw_text(20, text, k白, 930 - 10.0 * static_cast<double>(char_count(text)), 175 + dy);
    const Jitter d = 抖xy(g, t == s.cursor ? 5 : 1);
    draw_marker(g, t == s.cursor, 335 + d.x, 167 + dy + d.y);
  }
}

// Lists what the hero holds key by key, unlike draw_skills(), which lists what the hero can learn.
void SkillScreen::draw_binding(Game& g) {
  const SkillScreenState& s = state();
  const HeroRecord& r = record();
  g.p().draw_text(30, "技能名称", k白, 180, 95);
  g.p().draw_text(30, "技能图标", k白, 315, 95);
  g.p().draw_text(30, "技能按键", k白, 455, 95);
  for (int row = 0; row < kShown; ++row) {
    const int p = s.scroll + row;
    if (p >= kSkillKeys) break;
    const double dy = row_y(row);
    std::string_view skill;
    // Keys past the end of a short record count as empty and are drawn like them, in grey.
    if (static_cast<std::size_t>(p) < r.skills.size())
      skill = r.skills[static_cast<std::size_t>(p)];
    g.p().draw_text(20, skill.empty() ? std::string_view("空气") : skill, skill.empty() ? k灰 : k白,
                    185, 180 + dy);
    if (!skill.empty()) {
      const Jitter d = 抖xy(g, p == s.cursor ? 5 : 1);
      g.p().draw(icon(g, skill), 314 + d.x, 146 + dy + d.y);
    }
    g.p().draw_text(30, key_label(s.player, p), k白, 470, 170 + dy);
  }
}

void SkillScreen::draw_description(Game& g, std::string_view text, double y) {
  // Each character flickers into another now and then.
  std::string shown;
  std::int64_t chars = 0;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t len = 1;
    // The first byte of a UTF-8 character tells its length, so the text is cut between characters:
    // 0xE6, for example, starts one of three bytes.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0xF0) {
      len = 4;
    } else if (c >= 0xE0) {
      len = 3;
    } else if (c >= 0xC0) {
      len = 2;
    }
    // Keeps a character cut short at the end of the text from pushing the index past it.
    len = std::min(len, text.size() - i);
    // Drawn anew for each character in every frame, so about one in ten is replaced at a time.
    if (g.randint(1, 10) == 1) {
      const auto last = static_cast<std::int64_t>(data::kFlickerChars.size()) - 1;
      const auto k = static_cast<std::size_t>(g.randint(0, last));
      shown += data::kFlickerChars[k];
    } else {
      shown += text.substr(i, len);
    }
    // Counts characters, not bytes, as the centring below needs: 20 characters start at 930 - 200
    // = 730.
    ++chars;
    i += len;
  }
  g.p().draw_text(20, shown, k白, 930 - 10.0 * static_cast<double>(chars), y);
}

const Image& SkillScreen::icon(Game& g, std::string_view skill) {
  auto it = icons_.find(skill);
  // Each icon is made on first use and kept for the life of the screen, so later frames only look
  // it up.
  if (it == icons_.end()) it = icons_.emplace(std::string(skill), 图(g, skill, kIconSize)).first;
  return it->second;
}

void open_skills(Game& g) {
  // Without a record the first frame would already throw in record().
  if (g.session.玩家.empty()) return;
  SkillScreen screen(g);
  run_modal(g, "skills", screen);
}

}  // namespace vk
