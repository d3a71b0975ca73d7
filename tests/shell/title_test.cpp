/*
 * Drives the title menu by keys and checks the level shown, the tip, the sounds and the action
 * handed back. TitleGame puts the save slots in place and enters the title; each key then goes
 * through title_keys, which moves the cursor or changes the depth into the list of levels. Further
 * tests call the rules behind the menu directly: repairing progress, moving the hero cursor,
 * making a new hero and preparing a party. The last one draws the menu and reads back what was
 * recorded.
 */
#include "shell/title.h"

#include <gtest/gtest.h>

#include "app/game.h"
#include "data/startup_tables.h"
#include "save/storage.h"
#include "support/recording_platform.h"
#include "support/test_game.h"

namespace vk {
namespace {

using Level = std::vector<std::string>;

// One level 12 hero per slot. Progress may be given with three entries, as old slots have it, and
// bag items let a test plant the things that unlock heroes.
SaveSlot slot_with(std::vector<std::int64_t> progress, std::vector<std::string> bag_items = {}) {
  SaveSlot s;
  HeroRecord h;
  h.hero = "孙悟空";
  h.level = 12;
  for (const auto& name : bag_items) {
    Item it;
    it.item_name = name;
    it.slot = 5;
    h.bag.push_back(it);
  }
  s.heroes.push_back(h);
  s.progress = std::move(progress);
  return s;
}

struct TitleGame : test::RecordingGame {
  explicit TitleGame(std::vector<SaveSlot> slots = {}) {
    load_fixed_assets(g);
    load_fades_and_plates(g);
    begin_frames(g);
    // Must come before enter_title, which works out the unlocked heroes and the number of cleared
    // slots from these saves.
    g.saves.存档 = std::move(slots);
    enter_title(g);
  }
  TitleAction press(Key k) {
    // Replaces the list, so each call delivers exactly one key and nothing lingers from the call
    // before.
    g.input.presses = {k};
    return title_keys(g);
  }
  // Moves the cursor onto `entry` of the shown level and chooses it.
  TitleAction choose(const std::string& entry) {
    // Refers to the level shown now. The index is taken before the press, because choosing may
    // change the depth.
    const Level& level = shown();
    const auto it = std::find(level.begin(), level.end(), entry);
    EXPECT_NE(it, level.end()) << entry << " is not on the shown level";
    g.title.cursor = static_cast<int>(it - level.begin());
    return press(Key::G);
  }
  const Level& shown() const { return g.title.xuan[static_cast<std::size_t>(g.title.depth)]; }
  std::string tip() const { return g.fb.tip.text; }
};

TEST(TitleMenu, CursorWrapsBothWays) {
  TitleGame t;
  EXPECT_EQ(t.shown(), (Level{"开始游戏", "关于作者"}));
  // With two entries, up from 0 lands on 1, and down from 1 returns to 0.
  t.press(Key::W);
  EXPECT_EQ(t.g.title.cursor, 1);
  t.press(Key::S);
  EXPECT_EQ(t.g.title.cursor, 0);
  t.press(Key::D);
  EXPECT_EQ(t.g.title.cursor, 0) << "other keys do nothing";
}

TEST(TitleMenu, CreatingASaveWalksModesAndPlayers) {
  struct Case {
    std::vector<std::string> path;  // entries chosen after "开始游戏", "创建存档"
    int cleared;                    // slots whose heaven frontier is 12
    Level shown;                    // the level shown at the end
    std::string tip;
    TitleAction last;
  };
  const std::vector<Case> cases = {
      {{"原版"}, 0, {"单人游戏", "双人游戏"}, "", TitleAction::None},
      {{"原版", "双人游戏"}, 0, {"单人游戏", "双人游戏"}, "", TitleAction::HeroSelection},
      {{"极难模式"},
       0,
       {"单人游戏", "双人游戏"},
       "该模式难度极高，如欲通关，切勿尝试",
       TitleAction::None},
      {{"无伤挑战"},
       0,
       {"单人游戏", "双人游戏"},
       "该模式难度极高，如欲通关，切勿尝试",
       TitleAction::None},
      {{"噩梦模式"},
       0,
       {"原版", "极难模式", "无伤挑战", "噩梦模式", "速通模式"},
       "该模式需至少一个存档通关凌霄宝殿解锁",
       TitleAction::None},
      {{"噩梦模式"}, 1, {"单人游戏"}, "该模式无缘通关，切勿尝试", TitleAction::None},
      {{"速通模式"},
       1,
       {"原版", "极难模式", "无伤挑战", "噩梦模式", "速通模式"},
       "该模式需至少两个存档通关凌霄宝殿解锁",
       TitleAction::None},
      {{"速通模式"}, 2, {"单人游戏"}, "计时开始", TitleAction::None},
  };
  for (const auto& c : cases) {
    std::vector<SaveSlot> slots;
    for (int i = 0; i < c.cleared; ++i) slots.push_back(slot_with({9, 11, 12, 0, 0}));
    // One uncleared slot is always added, so the locks are seen to count cleared slots and not all
    // of them: with one cleared there are two slots, yet 速通模式, which needs two cleared, stays
    // shut.
    slots.push_back(slot_with({0, 2, 2, 0, 0}));
    TitleGame t(slots);
    t.choose("开始游戏");
    t.choose("创建存档");
    TitleAction last = TitleAction::None;
    // Keeps the action of the final entry; the earlier ones only open levels.
    for (const auto& e : c.path) last = t.choose(e);
    EXPECT_EQ(t.shown(), c.shown) << c.path.back() << " with " << c.cleared;
    EXPECT_EQ(t.tip(), c.tip) << c.path.back();
    EXPECT_EQ(last, c.last) << c.path.back();
  }
}

TEST(TitleMenu, ConfirmSoundFollowsTheRules) {
  TitleGame t;
  const auto sounds = [&] { return t.rec->sounds.size(); };
  const std::size_t start = sounds();
  EXPECT_EQ(start, 1u) << "entering the title plays it once";
  t.choose("开始游戏");
  EXPECT_EQ(sounds(), 2u);
  // A refused choice stays on the same level, so the next choose still finds its entry there.
  t.choose("读取存档");
  EXPECT_EQ(sounds(), 2u) << "refused: no sound";
  EXPECT_EQ(t.tip(), "目前未有存档");
  t.choose("删除存档");
  EXPECT_EQ(t.tip(), "目前未有存档");
  t.choose("创建存档");
  EXPECT_EQ(sounds(), 3u);
  t.choose("噩梦模式");
  EXPECT_EQ(sounds(), 4u) << "a locked mode still sounds";
}

TEST(TitleMenu, FullSlotListRefusesAnEleventh) {
  std::vector<SaveSlot> slots(10, slot_with({0, 2, 2, 0, 0}));
  TitleGame t(slots);
  t.choose("开始游戏");
  t.choose("创建存档");
  EXPECT_EQ(t.tip(), "存档数已满");
  // Still on the save menu, from which loading remains possible with all ten slots taken.
  EXPECT_EQ(t.g.title.depth, 1);
  t.choose("读取存档");
  EXPECT_EQ(t.shown().size(), 10u);
  EXPECT_EQ(t.shown().back(), "存档10");
  EXPECT_EQ(t.choose("存档10"), TitleAction::PlaySlot);
  // Slots are numbered from 1 on screen and from 0 in memory.
  EXPECT_EQ(t.g.title.chosen_slot, 9);
}

TEST(TitleMenu, DeletingAsksFirstAndOnlyChangesMemory) {
  // The differing first numbers tell the slots apart after one is removed.
  std::vector<SaveSlot> slots = {slot_with({1, 2, 2, 0, 0}), slot_with({2, 2, 2, 0, 0}),
                                 slot_with({3, 2, 2, 0, 0})};
  TitleGame t(slots);
  t.choose("开始游戏");
  t.choose("删除存档");
  EXPECT_EQ(t.shown(), (Level{"删存档1", "删存档2", "删存档3"}));
  t.choose("删存档2");
  EXPECT_EQ(t.shown(), (Level{"取消", "确定删除"}));
  t.choose("取消");
  EXPECT_EQ(t.g.title.depth, 1) << "back two levels, to the save menu";
  EXPECT_EQ(t.g.saves.存档.size(), 3u);
  t.choose("删除存档");
  t.choose("删存档2");
  t.choose("确定删除");
  EXPECT_EQ(t.tip(), "已删除该存档");
  EXPECT_EQ(t.g.title.depth, 1);
  ASSERT_EQ(t.g.saves.存档.size(), 2u);
  // The third slot has moved down to index 1, so it was the middle one that went.
  EXPECT_EQ(t.g.saves.存档[1].progress[0], 3);
  EXPECT_EQ(t.g.title.cursor, 0);
}

TEST(TitleMenu, UnlocksComeFromAnySlot) {
  // The first slot lacks the item and the second has it, so one slot is enough. Neither has heaven
  // at 12, hence no cleared slots.
  TitleGame t({slot_with({0, 2, 2}), slot_with({0, 2, 2}, {"天蓬号令"})});
  EXPECT_TRUE(t.g.title.pig_unlocked);
  EXPECT_FALSE(t.g.title.sand_unlocked);
  EXPECT_EQ(t.g.title.cleared_slots, 0);
}

TEST(TitleRules, ProgressRepairs) {
  struct Case {
    std::vector<std::int64_t> in, out;
  };
  // Short lists are padded to five, and the two later worlds start at 2. An underworld at 11 with
  // earth and heaven both 0 is read as finished and becomes 9, 11, 12; with earth at 1, only
  // heaven is lifted, to 2.
  const std::vector<Case> cases = {
      {{0, 0, 0}, {0, 2, 2, 0, 0}},          {{0, 11, 0}, {9, 11, 12, 0, 0}},
      {{0, 11, 0, 0, 0}, {9, 11, 12, 0, 0}}, {{4, 7, 5, 0, 0}, {4, 7, 5, 0, 0}},
      {{0, 1, 0, 0, 0}, {0, 2, 2, 0, 0}},    {{1, 11, 0}, {1, 11, 2, 0, 0}},
  };
  for (const auto& c : cases) {
    auto p = c.in;
    repair_progress(p);
    EXPECT_EQ(p, c.out);
  }
  // A 2 in a later world is its starting value and doesn't count as reached; 3 does.
  EXPECT_EQ(furthest_world({0, 2, 2, 0, 0}), 0);
  EXPECT_EQ(furthest_world({5, 3, 2, 0, 0}), 1);
  EXPECT_EQ(furthest_world({9, 11, 3, 0, 0}), 2);
}

TEST(TitleRules, HeroCursorSkipsTheFirstChoice) {
  struct Case {
    int cursor, taken, left, right;
  };
  // Cursors run from 0 to 4, and -1 means nobody has chosen yet. From 2 with 1 taken, left jumps
  // to 0; from 3 with 4 taken there is nothing further right, so it stays.
  const std::vector<Case> cases = {
      {0, -1, 0, 1}, {4, -1, 3, 4}, {2, -1, 1, 3},
      {2, 1, 0, 3},  {2, 3, 1, 4},  {1, 0, 1, 2},  // nothing left of a taken 0: it stays
      {3, 4, 2, 3},  {0, 1, 0, 2},  {4, 3, 2, 4},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(hero_cursor_left(c.cursor, c.taken), c.left) << c.cursor << " taken " << c.taken;
    EXPECT_EQ(hero_cursor_right(c.cursor, c.taken), c.right) << c.cursor << " taken " << c.taken;
  }
}

TEST(TitleRules, NewHeroesCarryTheirModeMarkers) {
  TitleGame t;
  // The setting becomes the new hero's level.
  t.g.settings.dengji = 3;
  t.g.title.speed_run = true;
  t.g.title.hard = true;
  const HeroRecord h = make_new_hero(t.g, "小白龙");
  EXPECT_EQ(h.level, 3);
  // Two modes are on, so two markers go in the bag. Their order counts, since prepare_party looks
  // for the boots in first place.
  ASSERT_EQ(h.bag.size(), 2u);
  EXPECT_EQ(h.bag[0].item_name, "通天之靴") << "the boots come first: they are the timer";
  EXPECT_EQ(h.bag[0].bonus_hp, 3528);
  EXPECT_EQ(h.bag[0].slot, 5);
  EXPECT_EQ(h.bag[0].world, 3);
  EXPECT_EQ(h.bag[1].item_name, "黑衣诅咒");
}

TEST(TitleRules, PartyIsWidenedAndModesComeFromTheBags) {
  TitleGame t;
  auto& s = t.g.session;
  HeroRecord a;
  a.hero = "孙悟空";
  // Six skills and five equipment places, to be widened to ten and seven; the other hero already
  // has ten skills.
  a.skills = {"火猿出击", "升龙斩", "", "", ""};
  a.equipment.resize(5);
  Item boots;
  boots.item_name = "通天之靴";
  Item curse;
  curse.item_name = "黑衣诅咒";
  a.bag = {curse, boots};  // the boots are not first: no speed run
  HeroRecord b;
  b.hero = "唐三藏";
  b.skills = {"", "", "", "", "", "", "", "", "", "正法金刚"};
  s.玩家 = {a, b};
  // Underworld at 10, one short of the 11 that lets tenth skills stay.
  s.progress = {9, 10, 2, 0, 0};
  prepare_party(t.g);
  EXPECT_EQ(s.玩家[0].skills.size(), 10u);
  // Cleared from the first place here and from the last for the other hero, while 升龙斩 stays: the
  // skill itself decides, not where it sits.
  EXPECT_EQ(s.玩家[0].skills[0], "") << "tenth skills wait for the underworld's end";
  EXPECT_EQ(s.玩家[0].skills[1], "升龙斩");
  EXPECT_EQ(s.玩家[1].skills[9], "");
  EXPECT_EQ(s.玩家[0].equipment.size(), 7u);
  EXPECT_TRUE(s.极难模式);
  EXPECT_FALSE(s.速通模式);
  EXPECT_FALSE(s.噩梦模式);

  s.玩家[1].skills[9] = "正法金刚";
  // Boots first in the second hero's bag are enough for a speed run, though the first hero's still
  // lie behind the curse.
  s.玩家[1].bag = {boots};
  s.progress = {9, 11, 2, 0, 0};
  prepare_party(t.g);
  EXPECT_EQ(s.玩家[1].skills[9], "正法金刚");
  EXPECT_TRUE(s.速通模式);
}

TEST(TitleDrawing, SlotHeroesStandBesideTheArrowWithTheirWorldBehind) {
  TitleGame t({slot_with({0, 2, 2}), slot_with({9, 11, 5})});
  t.choose("开始游戏");
  t.choose("读取存档");
  t.press(Key::S);  // slot 2, in heaven
  // Well past the first frames, in which the opening doors are drawn too.
  t.g.title.frame = 100;
  // Drops what earlier steps recorded, so the counts below belong to one drawing.
  t.rec->forget();
  draw_title_menu(t.g);
  EXPECT_EQ(t.rec->draws_of("zm3.png").size(), 1u) << "heaven stands behind a slot that reached it";
  EXPECT_TRUE(t.rec->draws_of("zjm.png").empty());
  const auto plates = t.rec->draws_of("字孙悟空.png");
  ASSERT_EQ(plates.size(), 1u);
  EXPECT_EQ(plates[0].w, 80) << "the small plate";
  int level_chars = 0;
  for (const auto& text : t.rec->texts) {
    if (text.text == "1" || text.text == "2" || text.text == "级") {
      ++level_chars;
      EXPECT_NEAR(text.y, plates[0].y + 25, 3);
    }
  }
  EXPECT_EQ(level_chars, 15) << "\"12级\", each character five times";

  // On the save menu the main menu picture stands behind.
  t.choose("存档1");
  t.rec->forget();
  // A fresh title, whose frame count has just begun, so the doors are still in the picture.
  TitleGame u;
  u.rec->forget();
  draw_title_menu(u.g);
  EXPECT_EQ(u.rec->draws_of("zjm.png").size(), 1u);
  EXPECT_EQ(u.rec->draws_of("左半边.png").size(), 1u) << "the doors open in the first frames";
}

}  // namespace
}  // namespace vk
