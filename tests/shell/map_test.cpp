/*
 * Drives the world map as a player would: MapGame builds a game with a save, arrives on the map
 * and feeds it key presses frame by frame. The tests then look at which stages are open, where a
 * key leads, what choosing a stage does, what is drawn and what reaches the save file. session.大关
 * is the world in view, 0 for earth, 1 for the underworld and 2 for heaven, and map.selected is an
 * index into that world's stage list. A world change plays out over some 40 frames, so tests let
 * it finish before they read the offset.
 */
#include "shell/map.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/game.h"
#include "data/hero_tables.h"
#include "data/map_tables.h"
#include "save/storage.h"
#include "shell/stage_end.h"
#include "shell/title.h"
#include "support/recording_platform.h"
#include "support/test_game.h"

namespace vk {
namespace {

Item token(const std::string& name) {
  Item it;
  it.item_name = name;
  it.slot = 5;
  return it;
}

// A game standing on the map with one or two heroes, as the title leaves it.
struct MapGame : test::RecordingGame {
  test::TempDir dir;
  explicit MapGame(std::vector<std::int64_t> progress = {0, 0, 0}, int heroes = 1,
                   std::vector<std::string> tokens = {}, std::uint64_t seed = 1) {
    g.rng.reseed(seed);
    // The data folder must point at the temporary directory before storage is prepared, so that
    // the save file lands there.
    g.opts.data_dir = dir.path.string();
    load_fixed_assets(g);
    load_fades_and_plates(g);
    begin_frames(g);
    prepare_save_storage(g);
    build_world_maps(g);
    auto& s = g.session;
    for (int i = 0; i < heroes; ++i) {
      HeroRecord h;
      h.hero = i == 0 ? "孙悟空" : "唐三藏";
      for (const auto& t : tokens) h.bag.push_back(token(t));
      s.玩家.push_back(h);
    }
    s.progress = std::move(progress);
    // The slot is copied from the session, so heroes and progress have to be in place first. It is
    // the only slot, hence current_slot 0.
    g.saves.存档.push_back(SaveSlot{s.玩家, s.progress});
    s.current_slot = 0;
    start_save(g, false, furthest_world(s.progress));
    map_arrive(g);
  }
  // Runs map frames with these presses on the first; true when the map is left.
  bool frames(int n, std::vector<Key> presses = {}) {
    for (int i = 0; i < n; ++i) {
      // Later frames get an empty list, so a press counts once however large n is.
      g.input.presses = i == 0 ? presses : std::vector<Key>{};
      if (map_frame(g)) return true;
    }
    return false;
  }
  std::string selected() const {
    return g.map
        .关图[static_cast<std::size_t>(g.session.大关)][static_cast<std::size_t>(g.map.selected)]
        .name;
  }
  // Open means selectable on the map; choose_stage may still refuse the stage for want of a token
  // or a second player.
  std::vector<std::string> open_stages(int world) const {
    std::vector<std::string> out;
    const auto& list = g.map.关图[static_cast<std::size_t>(world)];
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
      if (stage_open(g, world, i)) out.push_back(list[static_cast<std::size_t>(i)].name);
    }
    return out;
  }
};

TEST(WorldMap, FreshSaveOpensOnlyTheFirstStagesAndTheArena) {
  MapGame m;
  // The three values passed in have become five, with the underworld and heaven raised to 2, so
  // even a new save has stages open there.
  EXPECT_EQ(m.g.session.progress, (std::vector<std::int64_t>{0, 2, 2, 0, 0}));
  EXPECT_EQ(m.selected(), "花果山");
  EXPECT_EQ(m.open_stages(0), (std::vector<std::string>{"花果山", "竞技场"}));
  EXPECT_EQ(m.open_stages(2), (std::vector<std::string>{"八仙过海", "神兽森林", "寿星", "昆仑山",
                                                        "流沙河", "九重天"}));
  EXPECT_EQ(m.open_stages(1), (std::vector<std::string>{"螺旋地狱", "牛魔谷", "鬼城"}));
}

TEST(WorldMap, MovesPickTheNearestOpenLabelInTheirDirection) {
  MapGame m({9, 11, 12});
  // With this progress the save starts in heaven, so earth is put in view by hand.
  m.g.session.大关 = 0;
  struct Case {
    std::string from;
    Key key;
    std::string to;
  };
  // Earth: 花果山 (240, 250), 水帘洞 (440, 250), 桃花源 (740, 150), 蝙蝠窟 (920, 150),
  // 七星洞 (860, 370), 迦楼罗之穴 (1050, 260), 浅岸 (620, 400), 东海 (720, 560),
  // 鲨之漩涡 (1010, 690), 牛魔谷 (360, 540), 竞技场 (1180, 330).
  const std::vector<Case> cases = {
      {"花果山", Key::D, "水帘洞"},     {"水帘洞", Key::A, "花果山"},
      {"水帘洞", Key::D, "桃花源"},  // 3 x 100 + 300 beats 浅岸's 3 x 150 + 180
      {"花果山", Key::S, "牛魔谷"},     {"牛魔谷", Key::W, "水帘洞"},
      {"蝙蝠窟", Key::D, "迦楼罗之穴"}, {"竞技场", Key::D, "竞技场"},
      {"花果山", Key::W, "桃花源"},     {"东海", Key::S, "鲨之漩涡"},
  };
  const auto& list = m.g.map.关图[0];
  for (const auto& c : cases) {
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
      if (list[static_cast<std::size_t>(i)].name == c.from) m.g.map.selected = i;
    }
    // Expected by the rule itself: the smallest weighted distance, earliest on ties.
    const auto& cur = list[static_cast<std::size_t>(m.g.map.selected)];
    // The expected stage is worked out here from the labels, and the name in the table checks it a
    // second way. Sideways keys weigh dy three times, up and down weigh dx. S from 花果山 reaches 牛魔谷
    // at 290 + 3 x 120 = 650, yet W from there prefers 水帘洞 at 290 + 3 x 80 = 530, so opposite keys
    // need not undo each other.
    int best = -1;
    std::int64_t best_d = 0;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
      const auto& e = list[static_cast<std::size_t>(i)];
      const std::int64_t dx = e.x - cur.x, dy = e.y - cur.y;
      const bool side = c.key == Key::A   ? dx < 0
                        : c.key == Key::D ? dx > 0
                        : c.key == Key::W ? dy < 0
                                          : dy > 0;
      const std::int64_t d = (c.key == Key::A || c.key == Key::D) ? 3 * std::abs(dy) + std::abs(dx)
                                                                  : std::abs(dy) + 3 * std::abs(dx);
      if (i != m.g.map.selected && side && stage_open(m.g, 0, i) && (best < 0 || d < best_d)) {
        best = i;
        best_d = d;
      }
    }
    const int got = nearest_stage(m.g, c.key);
    EXPECT_EQ(got, best) << c.from;
    if (c.to != c.from) {
      ASSERT_GE(got, 0) << c.from;
      EXPECT_EQ(list[static_cast<std::size_t>(got)].name, c.to) << c.from;
    } else {
      EXPECT_EQ(got, -1) << c.from << ": nothing that way";
    }
  }
}

TEST(WorldMap, TiesKeepTheEarlierStage) {
  MapGame m({10, 11, 12});
  m.g.session.大关 = 0;
  // Two labels at the same distance: move one to mirror the other.
  auto& list = m.g.map.关图[0];
  // From (200, 250) both labels cost 3 x 50 + 100 = 250, so only their order in the list can
  // decide. list is a reference, so these edits move the labels on the map itself.
  list[1].x = 300;
  list[1].y = 300;  // 水帘洞
  list[2].x = 300;
  list[2].y = 200;  // 桃花源
  m.g.map.selected = 0;
  list[0].x = 200;
  list[0].y = 250;
  EXPECT_EQ(nearest_stage(m.g, Key::D), 1);
}

TEST(WorldMap, WorldsChangeOnlyWhereAWayLeads) {
  MapGame m;
  m.frames(50);
  m.frames(1, {Key::S});
  EXPECT_EQ(m.selected(), "竞技场") << "the arena lies below";
  // Nothing further down and no underworld token: S does nothing.
  m.frames(3, {Key::S});
  EXPECT_EQ(m.g.session.大关, 0);
  EXPECT_EQ(m.g.map.world_change, 0);
  m.frames(1, {Key::W});
  EXPECT_EQ(m.selected(), "花果山");
  // Nothing above: W goes up to heaven, onto its frontier stage.
  m.frames(1, {Key::W});
  EXPECT_EQ(m.g.session.大关, 2);
  // The frame of the press leaves 41 on the counter, and 42 more bring it to 0. The offset then
  // rests at 756 for heaven, or -756 for the underworld below.
  EXPECT_EQ(m.g.map.world_change, 41);
  m.frames(42);
  EXPECT_EQ(m.g.map.world_change, 0);
  EXPECT_EQ(m.g.map.offset, 756);
  EXPECT_EQ(m.selected(), "九重天");
  EXPECT_EQ(m.rec->music, "BGM3.mp3");

  // Heaven could be viewed without a token, but the underworld needs 幽冥令牌. The first S only
  // reaches the arena, because the world changes only when no open stage lies that way.
  MapGame u({0, 0, 0}, 1, {"幽冥令牌"});
  u.frames(50);
  u.frames(1, {Key::S});
  u.frames(1, {Key::S});
  EXPECT_EQ(u.g.session.大关, 1);
  u.frames(45);
  EXPECT_EQ(u.g.map.offset, -756);
  EXPECT_EQ(u.selected(), "鬼城");
}

TEST(WorldMap, ArrivalWritesTheSaveAndWorldChangesDoNot) {
  MapGame m({0, 0, 0}, 1, {"幽冥令牌"});
  const auto save = save_file_path(m.g.opts.data_dir);
  // Set after the constructor has already called map_arrive, so finding 777 in the file shows that
  // the first map frame does the writing.
  m.g.session.玩家[0].souls = 777;
  m.frames(1);
  {
    // A separate game reads the file back, so nothing still in m's memory can pass for saved data.
    test::TestGame reader(9);
    reader.g.opts.data_dir = m.g.opts.data_dir;
    prepare_save_storage(reader.g);
    read_save_slots(reader.g);
    ASSERT_EQ(reader.g.saves.存档.size(), 1u);
    EXPECT_EQ(reader.g.saves.存档[0].heroes[0].souls, 777);
  }
  const auto written = std::filesystem::last_write_time(save);
  std::ifstream in(save);
  std::stringstream before;
  before << in.rdbuf();
  // A later write would put 888 into the file and change its contents. The write time also catches
  // a rewrite with equal bytes.
  m.g.session.玩家[0].souls = 888;
  m.frames(50);
  m.frames(1, {Key::S});
  m.frames(50, {Key::S});
  EXPECT_EQ(m.g.session.大关, 1);
  std::ifstream again(save);
  std::stringstream after;
  after << again.rdbuf();
  EXPECT_EQ(after.str(), before.str()) << "changing worlds does not write";
  EXPECT_EQ(std::filesystem::last_write_time(save), written);
}

TEST(WorldMap, HeavenNeedsItsTokenBeyondTwoStages) {
  struct Case {
    std::string stage;
    bool token;
    std::string destination;
    std::string tip;
  };
  const std::vector<Case> cases = {
      {"昆仑山", false, "昆仑山", ""},
      {"流沙河", false, "流沙河", ""},
      {"九重天", false, "", "欲登天界需持天令"},
      {"八仙过海", false, "", "欲登天界需持天令"},
      {"九重天", true, "九重天", ""},
  };
  for (const auto& c : cases) {
    MapGame m({0, 0, 0}, 1,
              c.token ? std::vector<std::string>{"通天令"} : std::vector<std::string>{});
    m.g.session.大关 = 2;
    const auto& list = m.g.map.关图[2];
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
      if (list[static_cast<std::size_t>(i)].name == c.stage) m.g.map.selected = i;
    }
    // A refusal leaves destination empty and shows a tip. entering becomes -20 either way, so that
    // value alone does not mean a stage was taken.
    choose_stage(m.g);
    EXPECT_EQ(m.g.map.destination, c.destination) << c.stage;
    EXPECT_EQ(m.g.fb.tip.text, c.tip) << c.stage;
    EXPECT_EQ(m.g.map.entering, -20);
  }
}

TEST(WorldMap, TheArenaWantsTwoAndOpensTheSoloArenaOneTimeInTen) {
  MapGame m({0, 0, 0}, 2);
  const auto pair = m.g.session.玩家;
  int solo = 0, duel = 0, refused = 0;
  for (int round = 0; round < 400; ++round) {
    m.g.session.玩家 = pair;
    // Even rounds have two heroes and odd rounds one. One time in ten gives about 40 solo rounds
    // in 400, leaving about 180 duels and 180 refusals, and the bounds below allow for chance.
    if (round % 2 == 1) m.g.session.玩家.pop_back();
    m.g.map.selected = 10;  // 竞技场
    // Cleared so that a tip from an earlier round cannot satisfy the checks.
    m.g.fb.tip = {};
    choose_stage(m.g);
    const auto& d = m.g.map.destination;
    if (d == "Tovrane竞技") {
      ++solo;
      EXPECT_EQ(m.g.fb.tip.text, "一个人的战场");
    } else if (d == "竞技场") {
      ++duel;
      EXPECT_EQ(m.g.session.玩家.size(), 2u);
    } else {
      ++refused;
      EXPECT_EQ(m.g.session.玩家.size(), 1u);
      EXPECT_EQ(m.g.fb.tip.text, "二人同,得入战");
    }
  }
  EXPECT_GT(solo, 20);
  EXPECT_LT(solo, 65);
  EXPECT_GT(duel, 150);
  EXPECT_GT(refused, 150);
  // Nightmare saves never duel.
  m.g.session.玩家 = pair;
  m.g.session.噩梦模式 = true;
  for (int round = 0; round < 50; ++round) {
    choose_stage(m.g);
    EXPECT_NE(m.g.map.destination, "竞技场");
  }
}

TEST(WorldMap, GTakesTheStageAfterItsPictureHops) {
  MapGame m;
  // During the first frames G is ignored.
  EXPECT_FALSE(m.frames(5, {Key::G}));
  EXPECT_EQ(m.g.map.entering, 0);
  EXPECT_FALSE(m.frames(20));
  EXPECT_FALSE(m.frames(1, {Key::G}));
  EXPECT_EQ(m.g.map.destination, "花果山");
  // n starts at 1 for the G frame and grows with each frame that stays on the map; the frame that
  // leaves it is not counted.
  int n = 1;
  while (!m.frames(1)) ++n;
  EXPECT_EQ(n, 30) << "the G frame and 29 more: the picture hops, settles, then the map fades out";
  EXPECT_EQ(m.g.map.destination, "花果山");
  // Other keys only remind the player of the controls.
  MapGame k;
  k.frames(1, {Key::J});
  EXPECT_EQ(k.g.fb.tip.text, "WASD移动 G选中");
}

TEST(WorldMap, HiddenSideSwapsTheWorldsAndComesBack) {
  MapGame m({9, 11, 12}, 1, {"通天令"});
  EXPECT_EQ(m.g.session.大关, 2) << "a cleared heaven is where the slot starts";
  EXPECT_EQ(m.g.map.offset, 756) << "with heaven in view";
  m.rec->forget();
  m.frames(1);
  ASSERT_EQ(m.rec->draws_of("zm3.png").size(), 1u);
  EXPECT_EQ(m.rec->draws_of("zm3.png")[0].y, 0);
  // The index is set directly, so the name check stops the test if the stage list changes its
  // order.
  m.g.map.selected = 15;
  ASSERT_EQ(m.selected(), "混沌之门");
  choose_stage(m.g);
  EXPECT_TRUE(m.g.map.hidden_side);
  EXPECT_EQ(m.g.session.大关, 0);
  // On the hidden side earth and heaven start again at 0 while the underworld keeps its 11. The
  // real values wait in saved_progress.
  EXPECT_EQ(m.g.session.progress, (std::vector<std::int64_t>{0, 11, 0, 0, 0}));
  EXPECT_EQ(m.g.session.saved_progress, (std::vector<std::int64_t>{9, 11, 12, 0, 0}));
  EXPECT_EQ(m.selected(), "混沌之门");
  m.frames(45);
  EXPECT_EQ(m.g.map.offset, 0);
  EXPECT_EQ(m.g.map.stack, (std::array<int, 3>{4, 3, 0}));
  // Up to the palace; the underworld cannot be reached from here.
  m.frames(50);
  m.frames(1, {Key::S});
  EXPECT_EQ(m.g.session.大关, 0);
  EXPECT_EQ(m.g.map.world_change, 0);
  m.frames(1, {Key::W});
  EXPECT_EQ(m.g.session.大关, 2);
  m.frames(45);
  EXPECT_EQ(m.selected(), "绝境宫");
  // A won palace leaves the real frontiers where they were.
  award_win(m.g, "绝境宫");
  // saved_progress becomes the save's progress again on the way back, so a win on this side must
  // not alter it.
  EXPECT_EQ(m.g.session.saved_progress, (std::vector<std::int64_t>{9, 11, 12, 0, 0}));
  m.frames(50);
  m.frames(1, {Key::S});
  m.frames(45);
  EXPECT_EQ(m.selected(), "混沌之门");
  choose_stage(m.g);
  // The same gate leads back: the real progress is restored, heaven is in view again, and
  // returning stays set until the change has played out.
  EXPECT_FALSE(m.g.map.hidden_side);
  EXPECT_EQ(m.g.session.大关, 2);
  EXPECT_EQ(m.g.session.progress, (std::vector<std::int64_t>{9, 11, 12, 0, 0}));
  EXPECT_TRUE(m.g.map.returning);
  m.frames(45);
  EXPECT_FALSE(m.g.map.returning);
  EXPECT_EQ(m.g.map.offset, 756);
  EXPECT_EQ(m.selected(), "混沌之门");
  // The stage lists were swapped too, so earth's first stage must be back under its own name.
  EXPECT_EQ(m.g.map.关图[0][0].name, "花果山");
}

TEST(WorldMap, ArrivalCapsLevelsAndSetsGatesAndMedals) {
  MapGame m({0, 0, 0}, 2, {"通天令", "勋章"});
  m.g.session.玩家[0].level = 400;
  // Only the first hero keeps the tokens, so one bearer is enough for the gate. The medal comes
  // after 通天令 in that bag, which is why bag[1] is read below.
  m.g.session.玩家[1].bag.clear();
  map_arrive(m.g);
  EXPECT_EQ(m.g.session.玩家[0].level, data::kLevelCap);
  EXPECT_TRUE(m.g.map.gate_heaven);
  EXPECT_FALSE(m.g.map.gate_underworld);
  EXPECT_EQ(m.g.session.玩家[0].bag[1].bonus_crit, 15);
  // The gates follow the save being played, not an earlier one.
  m.g.session.玩家[0].bag.clear();
  map_arrive(m.g);
  EXPECT_FALSE(m.g.map.gate_heaven);
}

TEST(WorldMap, DrawsTheLabelTypedAndTheSavedNotice) {
  MapGame m;
  m.frames(60);
  // The next frame is the 61st, within the notice's span. The second look, after 30 more, is at
  // frame 92 and past its end.
  m.rec->forget();
  m.frames(1);
  EXPECT_EQ(m.rec->draws_of("zm1.png").size(), 1u) << "earth in view";
  EXPECT_EQ(m.rec->draws_of("zm1.1.png").size(), 1u) << "the selected stage's picture";
  EXPECT_EQ(m.rec->draws_of("保存成功.png").size(), 1u);
  const auto saved = m.rec->draws_of("保存成功.png")[0];
  EXPECT_EQ(saved.x, 477);
  EXPECT_EQ(saved.y, 567);
  int typed = 0;
  for (const auto& t : m.rec->texts) {
    // The label is drawn one character at a time, so single characters are matched rather than the
    // whole name.
    if (t.text == "花" || t.text == "果" || t.text == "山") {
      ++typed;
      EXPECT_NEAR(t.y, 250, 2);
    }
  }
  EXPECT_EQ(typed, 18) << "three characters, once black and five times coloured";
  m.frames(30);
  m.rec->forget();
  m.frames(1);
  EXPECT_TRUE(m.rec->draws_of("保存成功.png").empty()) << "only for frames 10 to 80";
}

}  // namespace
}  // namespace vk
