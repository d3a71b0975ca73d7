// Texts a new player must be able to read: tips clear of the menus, the tenth save slot clear of
// the bottom edge, rims round texts on pale pictures, hero selection's hint clear of the name
// plates and a word on whose turn it is.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/game.h"
#include "platform/platform.h"
#include "save/storage.h"
#include "shell/map.h"
#include "shell/title.h"
#include "support/recording_platform.h"
#include "support/test_game.h"

namespace vk {
namespace {

struct Box {
  double x0, y0, x1, y1;
};
bool overlaps(const Box& a, const Box& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}
// Where a drawn text lies: full-width characters are as wide as the font is tall.
Box text_box(const test::TextCall& t) {
  double w = 0;
  for (const char32_t c : utf8_to_u32(t.text)) w += c < 0x80 ? t.size / 2.0 : t.size;
  return {t.x, t.y, t.x + w, t.y + t.size * 1.15};
}

SaveSlot a_slot() {
  SaveSlot s;
  HeroRecord h;
  h.hero = "孙悟空";
  h.level = 3;
  s.heroes.push_back(h);
  s.progress = {0, 2, 2, 0, 0};
  return s;
}

struct Title : test::RecordingGame {
  explicit Title(std::size_t slots = 0) {
    load_fixed_assets(g);
    load_fades_and_plates(g);
    begin_frames(g);
    g.saves.存档.assign(slots, a_slot());
    enter_title(g);
  }
  void choose(const std::string& entry) {
    const auto& level = g.title.xuan[static_cast<std::size_t>(g.title.depth)];
    g.title.cursor = static_cast<int>(std::find(level.begin(), level.end(), entry) - level.begin());
    g.input.presses = {Key::G};
    title_keys(g);
    g.input.presses.clear();
  }
  // Runs menu frames; returns the boxes of the shown level's entries in the last one.
  std::vector<Box> settle(int frames) {
    for (int i = 0; i < frames; ++i) {
      rec->forget();
      draw_title_menu(g);
      ++g.title.frame;
    }
    std::vector<Box> out;
    const auto& level = g.title.xuan[static_cast<std::size_t>(g.title.depth)];
    for (const auto& t : rec->texts) {
      if (std::find(level.begin(), level.end(), t.text) != level.end()) out.push_back(text_box(t));
    }
    return out;
  }
};

TEST(TitleLegibility, TipsRiseClearOfTheMenuOnAPlateOfTheirOwn) {
  struct Case {
    std::vector<std::string> path;  // entries chosen from the top
    std::string tip;
  };
  const std::vector<Case> cases = {
      {{"开始游戏", "创建存档", "噩梦模式"}, "该模式需至少一个存档通关凌霄宝殿解锁"},
      {{"开始游戏", "创建存档", "速通模式"}, "该模式需至少两个存档通关凌霄宝殿解锁"},
      {{"开始游戏", "读取存档"}, "目前未有存档"},
      {{"开始游戏", "删除存档", "删存档1", "确定删除"}, "已删除该存档"},
      {{"开始游戏"}, "存档文件有损，原件已另存"},
      {{"开始游戏", "创建存档", "极难模式"}, "该模式难度极高，如欲通关，切勿尝试"},
  };
  for (const auto& c : cases) {
    Title t(c.tip == "已删除该存档" ? 1 : 0);
    for (const auto& e : c.path) {
      t.settle(60);  // the level in view has glided into place
      t.choose(e);
    }
    // The damaged-save tip comes from reading the save file and lasts three seconds.
    if (c.tip == "存档文件有损，原件已另存") show_tip(t.g, c.tip, kStorageTipFrames);
    ASSERT_EQ(t.g.fb.tip.text, c.tip);
    const std::int64_t frames = t.g.fb.tip.frames;
    // The tip is drawn every frame it lasts; the menu must stay clear of it the whole time.
    for (std::int64_t f = 0; f < frames; ++f) {
      const auto entries = t.settle(1);
      ASSERT_FALSE(entries.empty()) << c.tip;
      for (const auto& tip : t.rec->texts) {
        if (tip.text != c.tip) continue;
        for (const auto& e : entries) {
          // A level sliding in from the right passes under the tip; entries in their column
          // (x 130, or 150 under the cursor, give or take the jitter) never do.
          if (e.x0 > 155) continue;
          EXPECT_FALSE(overlaps(text_box(tip), e)) << c.tip << " covers an entry at y " << e.y0;
        }
      }
      // ... and stands on a plate that covers the whole text.
      const auto on_plate =
          std::any_of(t.rec->fills.begin(), t.rec->fills.end(), [&](const Rect& r) {
            const auto& tip =
                *std::find_if(t.rec->texts.begin(), t.rec->texts.end(),
                              [&](const test::TextCall& x) { return x.text == c.tip; });
            const Box b = text_box(tip);
            return r.x <= b.x0 && r.x + r.w >= b.x1 - 2 && r.y <= b.y0 + 2 &&
                   r.y + r.h >= b.y0 + 40;
          });
      EXPECT_TRUE(on_plate) << c.tip;
      if (t.g.fb.tip.frames == 0) break;
    }
  }
}

TEST(TitleLegibility, TenSlotsStayOnScreenWithRims) {
  Title t(10);
  t.choose("开始游戏");
  t.choose("读取存档");
  t.g.title.cursor = 9;
  const auto drawn = t.settle(90);
  // Each entry is drawn six times over with a little jitter: one box per entry is enough.
  std::vector<Box> entries;
  for (std::size_t i = 0; i < drawn.size(); i += 6) entries.push_back(drawn[i]);
  ASSERT_EQ(entries.size(), 10u);
  const double lowest = std::max_element(entries.begin(), entries.end(), [](auto& a, auto& b) {
                          return a.y1 < b.y1;
                        })->y1;
  EXPECT_LE(lowest, 756 - 12) << "存档10 keeps clear of the bottom edge";
  for (std::size_t i = 1; i < entries.size(); ++i) {
    EXPECT_FALSE(overlaps(entries[i - 1], entries[i])) << "slots " << i << " and " << i + 1;
  }
  // Every entry has a dark rim (pale world pictures stand behind slot lists).
  for (int n = 1; n <= 10; ++n) {
    const std::string name = "存档" + std::to_string(n);
    EXPECT_TRUE(std::any_of(t.rec->outlines.begin(), t.rec->outlines.end(),
                            [&](const test::TextCall& o) { return o.text == name; }))
        << name;
  }
}

// Hero selection, played through the title's own loop with scripted keys.
struct Selection : test::RecordingGame {
  test::TempDir dir;
  explicit Selection(const std::string& players) {
    g.opts.data_dir = dir.path.string();
    load_fixed_assets(g);
    load_fades_and_plates(g);
    prepare_save_storage(g);
    // Start, create, the normal mode, the number of players.
    const auto tap = [&](std::int64_t f, Key k) {
      g.run.script[f].push_back({k, true});
      g.run.script[f + 1].push_back({k, false});
    };
    tap(50, Key::G);
    tap(60, Key::G);
    tap(70, Key::G);
    if (players == "双人游戏") tap(78, Key::S);
    tap(90, Key::G);
    tap(160, Key::G);  // player 1 takes 孙悟空
  }
  // Texts drawn in frame `last`, running the game up to it.
  void run_to(std::int64_t last) {
    g.run.frame_limit = last;
    begin_frames(g);
    try {
      title_loop(g);
    } catch (const QuitGame&) {
    }
  }
};

TEST(HeroSelectionLegibility, TheHintClearsThePlatesAndPlayerTwoIsToldToPick) {
  Selection s("双人游戏");
  s.run_to(150);
  const auto hint = [&] {
    for (const auto& t : s.rec->texts) {
      if (t.text == "【A和D切换】【G选中】") return text_box(t);
    }
    return Box{0, 0, 0, 0};
  };
  const auto said = [&](const std::string& text) {
    return std::any_of(s.rec->texts.begin(), s.rec->texts.end(),
                       [&](const test::TextCall& t) { return t.text == text; });
  };
  // The name plates are drawn at y 600; their art begins where the picture's first opaque row is.
  const auto plate = read_png(test::asset_dir() + "/字孙悟空.png");
  ASSERT_TRUE(plate);
  int first_row = plate->h;
  for (int y = 0; y < plate->h && first_row == plate->h; ++y) {
    for (int x = 0; x < plate->w; ++x) {
      if (plate->at(x, y).a > 40) {
        first_row = y;
        break;
      }
    }
  }
  const Box h = hint();
  ASSERT_GT(h.x1, 0) << "the hint blinks on in the first frames";
  EXPECT_LE(h.y1, 600 + first_row) << "the hint stands above the plates";
  EXPECT_TRUE(said("玩家一 选择英雄"));
  EXPECT_FALSE(said("玩家二 选择英雄"));

  s.rec->forget();
  s.run_to(190);
  EXPECT_TRUE(said("玩家二 选择英雄")) << "after player 1's pick, player 2 is told to pick";
  EXPECT_TRUE(said("玩家一")) << "player 1's hero is marked";
}

TEST(HeroSelectionLegibility, OnePlayerNeedsNoTurnCue) {
  Selection s("单人游戏");
  s.run_to(150);
  for (const auto& t : s.rec->texts) EXPECT_EQ(t.text.find("选择英雄"), std::string::npos);
}

}  // namespace
}  // namespace vk
