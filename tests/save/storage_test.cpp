#include "save/storage.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/game.h"
#include "data/hero_tables.h"
#include "save_samples.h"
#include "support/cli.h"
#include "support/test_game.h"

namespace vk {
namespace {

namespace fs = std::filesystem;

using test::slurp;

void spit(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> listing(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<fs::path> copies(const fs::path& dir, const std::string& prefix) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
  }
  return out;
}

// A game whose data directory is a fresh folder, storage prepared.
struct StorageGame {
  test::TempDir dir;
  test::TestGame t{21};
  Game& g = t.g;
  std::string data() const { return dir.path.string(); }
  StorageGame() { g.opts.data_dir = data(); }
  void prepare() { prepare_save_storage(g); }
  // Writes slots the way the game does, with the key of this folder.
  void write(const std::vector<SaveSlot>& slots) {
    g.saves.存档 = slots;
    ASSERT_TRUE(write_save(g));
  }
};

TEST(Storage, FirstStartMakesTheFolderAndBothFiles) {
  test::TempDir dir;
  test::TestGame t(1);
  t.g.opts.data_dir = (dir.path / "new" / "place").string();
  prepare_save_storage(t.g);
  read_save_slots(t.g);
  EXPECT_TRUE(fs::is_regular_file(key_file_path(t.g.opts.data_dir)));
  EXPECT_EQ(slurp(save_file_path(t.g.opts.data_dir)), "");
  EXPECT_TRUE(t.g.saves.存档.empty());
  EXPECT_EQ(t.g.fb.tip.text, "") << "a first start has nothing to report";
}

TEST(Storage, WrittenSlotsReadBackInTheNextRun) {
  StorageGame a;
  a.prepare();
  const auto slots = test::ten_slots();
  a.write(slots);
  EXPECT_EQ(listing(a.dir.path), (std::vector<std::string>{"jm.txt", "qzvmjm.txt"}))
      << "no temporary file is left behind";

  test::TestGame next(22);
  next.g.opts.data_dir = a.data();
  prepare_save_storage(next.g);
  read_save_slots(next.g);
  EXPECT_EQ(next.g.saves.存档, slots);
  EXPECT_TRUE(next.g.settings.三点一);
}

TEST(Storage, DamagedFileKeepsReadableSlotsAndACopyOfEverything) {
  StorageGame a;
  a.prepare();
  const auto slots = test::ten_slots();
  a.write(slots);
  const std::string key_before = slurp(key_file_path(a.data()));
  // Cut the "壹" out of the fourth slot.
  std::u32string text = utf8_to_u32(slurp(save_file_path(a.data())));
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == U'壹' && ++seen == 4) {
      text.erase(i, 1);
      break;
    }
  }
  const std::string damaged = u32_to_utf8(text);
  spit(save_file_path(a.data()), damaged);

  test::TestGame next(23);
  next.g.opts.data_dir = a.data();
  prepare_save_storage(next.g);
  read_save_slots(next.g);
  ASSERT_EQ(next.g.saves.存档.size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(next.g.saves.存档[static_cast<std::size_t>(i)], slots[static_cast<std::size_t>(i)]);
  EXPECT_EQ(next.g.fb.tip.text, kTipSaveDamaged);
  EXPECT_EQ(slurp(key_file_path(a.data())), key_before) << "the key file is left alone";
  EXPECT_EQ(slurp(save_file_path(a.data())), damaged) << "nothing is written before the map";
  const auto kept = copies(a.dir.path, "qzvmjm.txt.damaged-");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(slurp(kept[0]), damaged);

  // The next write holds the readable slots; the copy keeps the rest.
  ASSERT_TRUE(write_save(next.g));
  test::TestGame third(24);
  third.g.opts.data_dir = a.data();
  prepare_save_storage(third.g);
  read_save_slots(third.g);
  EXPECT_EQ(third.g.saves.存档.size(), 3u);
  EXPECT_EQ(third.g.fb.tip.text, "");
  EXPECT_EQ(slurp(kept[0]), damaged);
}

TEST(Storage, OversizedAndUnreadableFilesAreKeptAside) {
  StorageGame a;
  a.prepare();
  std::string big(kMaxSaveFileBytes + 10, 'x');
  spit(save_file_path(a.data()), big);
  read_save_slots(a.g);
  EXPECT_TRUE(a.g.saves.存档.empty());
  EXPECT_EQ(a.g.fb.tip.text, kTipSaveDamaged);
  const auto kept = copies(a.dir.path, "qzvmjm.txt.damaged-");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(fs::file_size(kept[0]), big.size());
}

TEST(Storage, RepairedValuesAreReportedOnce) {
  StorageGame a;
  a.prepare();
  auto slots = test::ten_slots();
  slots[2].heroes[0].level = 900;
  slots[5].heroes[0].talents[1] = 50;
  a.write(slots);
  test::TestGame next(25);
  next.g.opts.data_dir = a.data();
  prepare_save_storage(next.g);
  read_save_slots(next.g);
  EXPECT_EQ(next.g.fb.tip.text, kTipSaveRepaired);
  EXPECT_EQ(next.g.saves.存档[2].heroes[0].level, data::kLevelCap);
  EXPECT_EQ(next.g.saves.存档[5].heroes[0].talents[1], 20);
}

TEST(Storage, LongPetNamesAreRenamedAtStart) {
  StorageGame a;
  a.prepare();
  auto slots = test::ten_slots();
  slots[0].heroes[0].equipment[6].pet_given_name = "欧阳子衿云";
  slots[0].heroes[0].bag.push_back(test::sample_pet("鲨鱼", "诸葛长歌", 2));
  a.write(slots);
  test::TestGame next(26);
  next.g.opts.data_dir = a.data();
  prepare_save_storage(next.g);
  read_save_slots(next.g);
  const auto& h = next.g.saves.存档[0].heroes[0];
  EXPECT_NE(h.equipment[6].pet_given_name, "欧阳子衿云");
  EXPECT_LE(char_count(h.equipment[6].pet_given_name), 5);
  EXPECT_EQ(h.bag.back().pet_given_name, "诸葛长歌") << "four characters are kept";
}

TEST(Storage, MissingKeyKeepsTheOldSaveAsideBeforeMakingANewKey) {
  StorageGame a;
  a.prepare();
  a.write(test::ten_slots());
  const std::string old = slurp(save_file_path(a.data()));
  fs::remove(key_file_path(a.data()));

  test::TestGame next(27);
  next.g.opts.data_dir = a.data();
  prepare_save_storage(next.g);
  read_save_slots(next.g);
  EXPECT_TRUE(next.g.saves.存档.empty());
  EXPECT_EQ(next.g.fb.tip.text, kTipKeyLost);
  const auto kept = copies(a.dir.path, "qzvmjm.txt.damaged-");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(slurp(kept[0]), old);
  EXPECT_EQ(slurp(save_file_path(a.data())), "") << "not read with a key it was not written with";
}

TEST(Storage, WritingRestoresAKeyFileThatWentMissing) {
  StorageGame a;
  a.prepare();
  const std::string key = slurp(key_file_path(a.data()));
  fs::remove(key_file_path(a.data()));
  a.write(test::ten_slots());
  EXPECT_EQ(slurp(key_file_path(a.data())), key);
}

TEST(Storage, ASaveFileThatCannotBeOpenedIsNeverReplaced) {
  StorageGame a;
  a.prepare();
  // Something the reader cannot open stands where the save file should be.
  fs::remove(save_file_path(a.data()));
  fs::create_directories(save_file_path(a.data()) / "slots");
  read_save_slots(a.g);
  EXPECT_TRUE(a.g.saves.存档.empty());
  EXPECT_TRUE(a.g.saves.save_file_unreadable);
  EXPECT_EQ(a.g.fb.tip.text, kTipSaveUnreadable);
  a.g.saves.存档 = test::ten_slots();
  show_tip(a.g, "", 0);
  EXPECT_FALSE(write_save(a.g)) << "the unreadable file may hold every slot";
  EXPECT_EQ(a.g.fb.tip.text, kTipSaveUnreadable);
  EXPECT_TRUE(fs::is_directory(save_file_path(a.data()) / "slots"));
}

TEST(Storage, AFailedWriteKeepsTheOldFileAndSaysSo) {
  test::TempDir dir;
  std::string error;
  const fs::path target = dir.path / "file.txt";
  ASSERT_TRUE(write_file_atomically(target, "first", error)) << error;
  ASSERT_TRUE(write_file_atomically(target, "second", error)) << error;
  EXPECT_EQ(slurp(target), "second");
  // A directory in the way: the rename fails and the temporary file is cleaned up.
  const fs::path blocked = dir.path / "blocked";
  fs::create_directories(blocked / "inside");
  EXPECT_FALSE(write_file_atomically(blocked, "data", error));
  EXPECT_NE(error.find("blocked"), std::string::npos) << error;
  EXPECT_EQ(listing(dir.path), (std::vector<std::string>{"blocked", "file.txt"}));

  StorageGame a;
  a.prepare();
  fs::remove(save_file_path(a.data()));
  fs::create_directories(save_file_path(a.data()) / "in-the-way");
  a.g.saves.存档 = test::ten_slots();
  EXPECT_FALSE(write_save(a.g));
  EXPECT_EQ(a.g.fb.tip.text, kTipWriteFailed);
  EXPECT_FALSE(a.g.saves.last_write_ok);
}

TEST(Storage, KeyFileWithABadSelectorStopsTheGameAndChangesNothing) {
  test::TempDir dir;
  const fs::path data = dir.path / "data";
  fs::create_directories(data);
  Rng rng(4);
  const std::string rows = key_file_text(加密(rng));
  const std::string bad = rows.substr(0, rows.rfind("犇") + 3) + "seven";
  spit(key_file_path(data.string()), bad);
  spit(save_file_path(data.string()), "犇犇伍駝墨獵翼喰天犇犇？陆柒淼犇");
  const auto before = listing(data);
  const std::string save_before = slurp(save_file_path(data.string()));

  const test::RunResult r = test::run_cli({"--headless", "--frames", "5"}, data.string());
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find(key_file_path(data.string()).string()), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("\"seven\" is not a number"), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
  EXPECT_EQ(listing(data), before);
  EXPECT_EQ(slurp(key_file_path(data.string())), bad);
  EXPECT_EQ(slurp(save_file_path(data.string())), save_before);

  // Without a save file, none is made either.
  fs::remove(save_file_path(data.string()));
  EXPECT_EQ(test::run_cli({"--headless", "--frames", "5"}, data.string()).code, 2);
  EXPECT_EQ(listing(data), std::vector<std::string>{"jm.txt"});
}

}  // namespace
}  // namespace vk
