#include "save/backup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/game.h"
#include "save/storage.h"
#include "save_samples.h"
#include "support/cli.h"
#include "support/test_game.h"

namespace vk {
namespace {

namespace fs = std::filesystem;

using test::slurp;

// Backups need no art: the asset folder given does not even exist.
test::RunResult run_cli(std::vector<std::string> args, const fs::path& data) {
  return test::run_cli(std::move(args), data.string(), "/nonexistent/assets");
}

std::vector<SaveSlot> read_slots(const fs::path& data) {
  test::TestGame t(3);
  t.g.opts.data_dir = data.string();
  prepare_save_storage(t.g);
  read_save_slots(t.g);
  return t.g.saves.存档;
}

void write_slots(const fs::path& data, const std::vector<SaveSlot>& slots) {
  test::TestGame t(2);
  t.g.opts.data_dir = data.string();
  prepare_save_storage(t.g);
  t.g.saves.存档 = slots;
  ASSERT_TRUE(write_save(t.g));
}

TEST(Backup, ExportThenImportElsewhereGivesTheSameSlots) {
  test::TempDir dir;
  const fs::path home = dir.path / "home", other = dir.path / "other";
  const auto slots = test::ten_slots();
  write_slots(home, slots);

  const test::RunResult ex = run_cli({"--export-saves", dir.file("saves.json")}, home);
  ASSERT_EQ(ex.code, 0) << ex.err;
  EXPECT_NE(ex.out.find("exported 10 save slots"), std::string::npos) << ex.out;
  const auto j = nlohmann::json::parse(slurp(dir.file("saves.json")));
  EXPECT_EQ(j["slots"][0]["heroes"][0]["hero"], "孙悟空");
  EXPECT_EQ(j["slots"][0]["heroes"][0]["equipment"][1]["item_name"], "殁雷枪");
  EXPECT_EQ(j["slots"][0]["heroes"][0]["equipment"][6]["pet_given_name"], "欧阳子衿");

  const test::RunResult im = run_cli({"--import-saves", dir.file("saves.json")}, other);
  ASSERT_EQ(im.code, 0) << im.err;
  EXPECT_EQ(read_slots(other), slots);
}

TEST(Backup, ImportKeepsTheOldFileAside) {
  test::TempDir dir;
  const fs::path data = dir.path / "data";
  auto slots = test::ten_slots();
  write_slots(data, slots);
  const std::string old = slurp(save_file_path(data.string()));
  slots.resize(2);
  std::ofstream(dir.file("two.json")) << backup_json(slots).dump();

  const test::RunResult im = run_cli({"--import-saves", dir.file("two.json")}, data);
  ASSERT_EQ(im.code, 0) << im.err;
  EXPECT_EQ(read_slots(data), slots);
  std::vector<fs::path> kept;
  for (const auto& e : fs::directory_iterator(data)) {
    if (e.path().filename().string().rfind("qzvmjm.txt.before-import-", 0) == 0) {
      kept.push_back(e.path());
    }
  }
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(slurp(kept[0]), old);
  EXPECT_NE(im.out.find(kept[0].string()), std::string::npos) << im.out;
}

TEST(Backup, ImportKeepsTheNewestFiveCopiesOfReplacedFiles) {
  test::TempDir dir;
  const fs::path data = dir.path / "data";
  write_slots(data, test::ten_slots());
  const std::string prefix = (data / "qzvmjm.txt.before-import-").string();
  for (const char* stamp : {"20200101-000000", "20200101-000000-2", "20200101-000000-10",
                            "20210101-000000", "20190101-000000", "20220101-000000", "notes"}) {
    std::ofstream(prefix + stamp) << stamp;
  }
  std::ofstream(dir.file("two.json")) << backup_json({test::ten_slots()[0]}).dump();
  ASSERT_EQ(run_cli({"--import-saves", dir.file("two.json")}, data).code, 0);
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(data)) {
    const std::string name = e.path().string();
    if (name.rfind(prefix, 0) == 0) left.push_back(name.substr(prefix.size()));
  }
  std::sort(left.begin(), left.end());
  ASSERT_EQ(left.size(), 6u) << "five copies and a file that is no copy";
  EXPECT_EQ(std::vector<std::string>(left.begin(), left.begin() + 4),
            (std::vector<std::string>{"20200101-000000-10", "20200101-000000-2", "20210101-000000",
                                      "20220101-000000"}));
  EXPECT_GT(left[4], "2023") << "the copy just made";
  EXPECT_EQ(left[5], "notes");
}

TEST(Backup, BadBackupsChangeNothing) {
  test::TempDir dir;
  const fs::path data = dir.path / "data";
  write_slots(data, test::ten_slots());
  const std::string save = slurp(save_file_path(data.string()));
  const std::string key = slurp(key_file_path(data.string()));

  auto good = backup_json(test::ten_slots());
  const auto with = [&](const std::function<void(nlohmann::json&)>& change) {
    auto j = good;
    change(j);
    return j.dump();
  };
  struct Case {
    std::string text;
    std::string says;
  };
  const std::vector<Case> cases = {
      {"{\"slots\": [", "not valid JSON"},
      {"[]", "an object"},
      {with([](auto& j) { j["slots"][1]["heroes"][0]["level"] = -3; }),
       "slot 2, hero 1: level is negative"},
      {with([](auto& j) { j["slots"][0]["heroes"][0]["level"] = 2.5; }),
       "level is not a whole number"},
      {with([](auto& j) { j["slots"][0]["heroes"][0]["hero"] = "悟能"; }), "is no hero"},
      {with([](auto& j) { j["slots"][0]["heroes"][0]["bag"][0]["item_name"] = "宝剑"; }),
       "bag item 1: \"宝剑\" is not in the item table"},
      {with([](auto& j) { j["slots"][0]["heroes"][0]["souls"] = "many"; }),
       "souls is not a whole number"},
      {with([](auto& j) { j["slots"][0]["heroes"][0]["skills"][0] = "升龙斩芬"; }), "cannot hold"},
      {with([](auto& j) { j["slots"][0]["heroes"][0]["colour"] = 1; }), "unknown field \"colour\""},
      {with([](auto& j) { j["slots"][0]["progress"] = {1}; }), "progress"},
      // Text from the file reaches the terminal escaped: no line break, no control character.
      {with([](auto& j) { j["slots"][0]["heroes"][0]["col\nour\x1b[2J"] = 1; }),
       "unknown field \"col\\nour\\u001b[2J\""},
      {with([](auto& j) { j["slots"][0]["heroes"][0]["bag"][0]["item_name"] = "宝\r剑"; }),
       "\"宝\\r剑\" is not in the item table"},
      {with([](auto& j) { j["slots"].push_back(j["slots"][0]); }), "more than ten"},
  };
  for (const auto& c : cases) {
    std::ofstream(dir.file("bad.json"), std::ios::trunc) << c.text;
    const test::RunResult r = run_cli({"--import-saves", dir.file("bad.json")}, data);
    EXPECT_EQ(r.code, 2) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("nothing was changed"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    EXPECT_EQ(slurp(save_file_path(data.string())), save);
    EXPECT_EQ(slurp(key_file_path(data.string())), key);
  }
  int files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(data)) ++files;
  EXPECT_EQ(files, 2) << "no copy was made either";
}

TEST(Backup, ExportOfADamagedFileSaysSoAndExportOfNothingIsEmpty) {
  test::TempDir dir;
  const fs::path data = dir.path / "data";
  const test::RunResult none = run_cli({"--export-saves", dir.file("none.json")}, data);
  ASSERT_EQ(none.code, 0) << none.err;
  EXPECT_EQ(nlohmann::json::parse(slurp(dir.file("none.json")))["slots"].size(), 0u);
  EXPECT_FALSE(fs::exists(data)) << "exporting creates nothing";

  write_slots(data, test::ten_slots());
  std::string text = slurp(save_file_path(data.string()));
  text.replace(text.rfind("壹"), std::string("壹").size(), "");
  std::ofstream(save_file_path(data.string()), std::ios::binary | std::ios::trunc) << text;
  const test::RunResult r = run_cli({"--export-saves", dir.file("part.json")}, data);
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("damaged"), std::string::npos) << r.err;
  EXPECT_EQ(nlohmann::json::parse(slurp(dir.file("part.json")))["slots"].size(), 9u);

  // Written with another key, nothing is believed and nothing exported.
  write_slots(data, test::ten_slots());
  Rng rng(8);
  KeyFile other = 加密(rng);
  other.selector = encode_selector(static_cast<int>(other.selector));
  std::ofstream(key_file_path(data.string()), std::ios::trunc) << key_file_text(other);
  const test::RunResult foreign = run_cli({"--export-saves", dir.file("foreign.json")}, data);
  EXPECT_EQ(foreign.code, 2);
  EXPECT_NE(foreign.err.find("was not written with the key file"), std::string::npos)
      << foreign.err;
  EXPECT_FALSE(fs::exists(dir.file("foreign.json")));
}

}  // namespace
}  // namespace vk
