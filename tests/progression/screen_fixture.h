// A battle cut down to what the screens opened inside it need: the fixed pictures, the hero
// records and their units, and no stage.  Screens are driven key by key, or through their own
// frame loop with scripted keys.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game.h"
#include "data/item_catalogue.h"
#include "progression/hero_stats.h"
#include "support/recording_platform.h"
#include "support/test_game.h"

namespace vk::test {

struct ScreenFixture : ::testing::Test {
  RecordingGame t;
  Game& g = t.g;

  void SetUp() override {
    g.rng.reseed(7);
    load_fixed_assets(g);
    begin_frames(g);
    g.battle.running = true;
  }

  // Fresh heroes on the field, in player order, as stage set-up makes them.
  void heroes(std::vector<std::pair<std::string, std::int64_t>> list) {
    for (const auto& [name, level] : list) g.session.玩家.push_back(new_hero(name, level));
    for (std::size_t p = 0; p < g.session.玩家.size(); ++p) {
      g.battle.单位.push_back(升级(g, static_cast<int>(p)));
      g.battle.玩.push_back(PlayerState{});
      g.battle.飞技能.push_back(IconHops{});
    }
    g.battle.贰 = g.battle.单位.size() > 1 ? 1 : 0;
  }

  HeroRecord& rec(std::size_t p = 0) { return g.session.玩家.at(p); }

  // An item as it drops: type, world and owner from the item table, then the numbers.
  static Item item(const std::string& name, std::int64_t hp = 0, std::int64_t attack = 0) {
    Item it;
    it.item_name = name;
    if (const auto* f = data::find_item(name)) {
      it.slot = f->type;
      it.world = f->world;
      it.owner_hero = std::string(f->owner);
    }
    it.bonus_hp = hp;
    it.bonus_attack = attack;
    return it;
  }
  // `n` plain items that sell for nothing and refine into nothing.
  static std::vector<Item> filler(std::size_t n) { return std::vector<Item>(n, item("三生锤")); }

  // A key pressed on frame `frame` of the run (and let go on the next).
  void tap(std::int64_t frame, Key k) {
    g.run.script[frame].push_back({k, true});
    g.run.script[frame + 1].push_back({k, false});
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto& c : t.rec->texts) out.push_back(c.text);
    return out;
  }
  bool drew_text(const std::string& s) const {
    for (const auto& c : t.rec->texts) {
      if (c.text == s) return true;
    }
    return false;
  }
};

}  // namespace vk::test
