// The bag screen (key C): the hero's figure and stats, the seven equipment positions, the bag of
// up to 36 items, and the three-place alchemy furnace.  Equip, unequip, sell, give, release pets,
// switch to the other player's bag, and refine three items into one.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "progression/modal.h"
#include "progression/records.h"
#include "progression/screen_state.h"
#include "shell/feedback.h"

namespace vk {

struct Game;

class BagScreen final : public ModalScreen {
 public:
  // Opens on the bag of the player whose hero is unit 0, cursor 0, furnace closed and empty.
  explicit BagScreen(Game& g);
  // The furnace's items go back to the bag however the screen ends.
  ~BagScreen() override;
  BagScreen(const BagScreen&) = delete;
  BagScreen& operator=(const BagScreen&) = delete;

  ModalKey key(Game& g, Key k) override;
  void frame(Game& g) override;
  // An "OHH" for a bag of exactly 38, the furnace emptied into the bag, the monk's effect
  // pictures made to match the costumes worn.
  void close(Game& g) override;

 private:
  // Icons glide between the places of the screen; each follows its item when the item moves.
  struct Icons {
    std::array<Glider, 7> equipment{};
    std::vector<Glider> bag;      // one per item of the shown bag, in its order
    std::vector<Glider> furnace;  // one per furnace item
  };

  BagScreenState& state();
  HeroRecord& record();
  std::int64_t hero_unit() const;  // unit index of the shown player's hero, or -1
  Item* item_at_cursor();

  void reset_icons();
  void clear_release();

  void use(Game& g);  // G
  void unequip_all(Game& g);
  void sell(Game& g);  // J
  void release_pet(Game& g, std::size_t cell);
  void toggle_furnace(Game& g);
  void give(Game& g);  // P
  void switch_player(Game& g);
  void put_in_furnace(Game& g, std::size_t cell);
  void refine_furnace(Game& g);
  void return_furnace();
  void drop_beside_hero(Game& g, const Item& item);

  void draw_pet_frame(Game& g);
  void draw_figure_and_stats(Game& g);
  void draw_icons(Game& g);
  void draw_tooltip(Game& g);

  Game& g_;
  Icons icons_;
  bool refined_ = false;  // the furnace refined during this frame's keys
};

// Runs the bag screen until C closes it.
void open_bag(Game& g);

}  // namespace vk
