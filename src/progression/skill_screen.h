// The skill screen (key V): souls buy the skills of the hero's row by position and the levels of
// the five talents; the key-binding view (T) moves skills between key positions.
#pragma once

#include <cstdint>
#include <string_view>

#include "progression/modal.h"
#include "progression/screen_state.h"
#include "shell/assets.h"

namespace vk {

struct Game;
struct HeroRecord;

// Souls the next level of a talent at `level` costs.
std::int64_t talent_price(std::int64_t level);
// Whether any hero of the save wears the wings that open the tenth skill.
bool tenth_skill_open(const Game& g);

class SkillScreen final : public ModalScreen {
 public:
  // Opens on player 1's record, cursor 0, skills mode.
  explicit SkillScreen(Game& g);

  ModalKey key(Game& g, Key k) override;
  void frame(Game& g) override;

 private:
  SkillScreenState& state();
  HeroRecord& record();
  int rows() const;  // rows of the current list

  void move_cursor(int step);
  ModalKey binding_key(Game& g, Key k);
  void buy_skill(Game& g);
  ModalKey buy_talent(Game& g);
  void move_skill(Game& g, int from, int to, std::string_view way);
  void rederive(Game& g);

  void draw_skills(Game& g);
  void draw_talents(Game& g);
  void draw_binding(Game& g);
  void draw_description(Game& g, std::string_view text, double y);
  const Image& icon(Game& g, std::string_view skill);

  Game& g_;
  Image backdrop_;
  NameMap<Image> icons_;  // skill icons at the list's size
};

// Runs the skill screen until V closes it.
void open_skills(Game& g);

}  // namespace vk
