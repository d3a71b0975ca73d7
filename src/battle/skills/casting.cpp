#include "battle/skills/casting.h"

#include <string>

#include "app/game.h"
#include "battle/hero.h"
#include "battle/skills.h"
#include "battle/skills/heroes.h"
#include "battle/skills/notation.h"
#include "battle/statuses.h"
#include "battle/units.h"
#include "data/hero_tables.h"
#include "data/item_types.h"
#include "data/startup_tables.h"
#include "progression/items.h"

namespace vk {

namespace {

// The place of skill `name` in hero `h`'s row, or -1 (a name from elsewhere casts nothing).
int skill_index(int h, std::string_view name) {
  const auto& row = data::k技名[static_cast<std::size_t>(h)];
  for (std::size_t k = 0; k < row.size(); ++k) {
    if (row[k] == name) return static_cast<int>(k);
  }
  return -1;
}

bool with_bow(const Game& g, const Unit& u) {
  return is_bow(worn(g, u, data::kPosWeapon));
}

std::int64_t threshold_of(const Game& g, const Unit& u, const data::SkillMana& m) {
  return m.bow_threshold > 0 && with_bow(g, u) ? m.bow_threshold : m.threshold;
}

std::int64_t row_cost_of(const Game& g, const Unit& u, const data::SkillMana& m) {
  return m.bow_threshold > 0 && with_bow(g, u) ? m.bow_cost : m.cost;
}

// The thunder shadows of hero unit `l`, first to last.
template <class F>
void each_shadow(Game& g, std::int64_t l, F&& f) {
  auto& ufo = g.battle.ufo;
  for (std::size_t i = 0; i < ufo.size(); ++i) {
    if (ufo[i].kind == "特雷影儿" && ufo[i].owner == l) f(i);
  }
}

void trade_places(Unit& u, Effect& e) {
  std::swap(u.height, e.height);
  std::swap(u.x, e.x);
}

// "真雷影": the hero fights from the shadow's place, unhurt, and jumps back to the first shadow
// (which then ends) on the first frame it is free to move again.
void 真雷影_each_frame(Game& g, std::int64_t l, std::size_t) {
  Unit* u = unit_at(g, l);
  if (!u || has_status(*u, "顿") || has_status(*u, "不转向") || has_status(*u, "雷击")) return;
  remove_statuses(*u, "真雷影");
  bool back = false;
  each_shadow(g, l, [&](std::size_t i) {
    if (back) return;
    back = true;
    trade_places(*u, g.battle.ufo[i]);
    g.battle.ufo[i].life = 0;
  });
}

// Drawn as the shadow while it lasts; the invulnerability is given here, outside the countdown,
// so that it holds for the rest of the frame and the start of the next.
void 真雷影_pose(Game& g, std::int64_t l, const Status&, HeroLook& look) {
  look.hidden = true;
  if (Unit* u = unit_at(g, l)) add_status(*u, "无敌", 1);
}

void 真雷影_overlay(Game& g, std::int64_t l, const Status&, double xx, double yy) {
  draw_on_hero(g, l, "特雷影儿", xx, yy);
  draw_on_hero(g, l, "特雷影枪", xx, yy, 30);
}

}  // namespace

void shadow_jump_in(Game& g, std::int64_t l) {
  Unit* u = unit_at(g, l);
  if (!u) return;
  remove_statuses(*u, "雷影");
  add_status(*u, "真雷影", 999);
  std::int64_t last = -1;
  each_shadow(g, l, [&](std::size_t i) {
    g.battle.ufo[i].speed = 0;
    last = static_cast<std::int64_t>(i);
  });
  if (!has_status(*u, "备雷") && last >= 0) {
    trade_places(*u, g.battle.ufo[static_cast<std::size_t>(last)]);
  }
}

void add_shadow_status_hooks(StatusHooks& h) {
  h.per_frame.insert_or_assign("真雷影", 真雷影_each_frame);
}

void add_shadow_draw_hooks(HeroDrawHooks& h) {
  h.pose.insert_or_assign("真雷影", 真雷影_pose);
  h.overlay.insert_or_assign("真雷影", 真雷影_overlay);
}

const SkillBook& skill_book() {
  static const SkillBook book = [] {
    SkillBook b;
    add_sun_wukong_skills(b);
    add_tang_sanzang_skills(b);
    add_zhu_bajie_skills(b);
    add_sha_wujing_skills(b);
    add_xiao_bailong_skills(b);
    return b;
  }();
  return book;
}

void 放技能(Game& g, std::int64_t l, int slot) {
  放技能(g, l, slot, skill_book());
}

void 放技能(Game& g, std::int64_t l, int slot, const SkillBook& book) {
  Unit* u = unit_at(g, l);
  if (!u || l < 0 || !u->hero() || slot < 0 || slot >= kSkillKeys) return;
  const int h = data::hero_index(u->name);
  if (h < 0) return;
  const std::string n = record_of(g, *u).skills[static_cast<std::size_t>(slot)];
  // A silenced hero casts nothing, not even a second press; an empty position costs nothing.
  if (has_status(*u, "沉默") || n.empty()) return;
  const int k = skill_index(h, n);
  if (k < 0) return;
  const SkillRow& row = book.rows[static_cast<std::size_t>(h)][static_cast<std::size_t>(k)];
  const data::SkillMana& mana =
      data::kSkillMana[static_cast<std::size_t>(h)][static_cast<std::size_t>(k)];

  Outcome done = passed();
  if (row.second_press) done = row.second_press(g, l, mana);
  if (done.kind == Outcome::Kind::Pass) {
    u = unit_at(g, l);
    if (has_status(*u, "顿") || has_status(*u, "不转向")) return;
    if (row.free_action) done = row.free_action(g, l, mana);
  }
  if (done.kind == Outcome::Kind::Pass) {
    u = unit_at(g, l);
    if (u->mp < threshold_of(g, *u, mana)) return;
    if (row.needs_ready_swing) {
      const PlayerState* ps = player_state_or_null(g, *u);
      if (!ps || ps->attack_timer != 0) return;
    }
    if (row.needs && !row.needs(g, l)) return;
    if (!row.cast) return;
    done = row.cast(g, l, mana);
  }
  if (done.kind != Outcome::Kind::Cast) return;

  // The cast reports itself: it pays, its icon hops, and the thunder shadow swaps in.
  u = unit_at(g, l);
  if (!u) return;
  u->mp -= done.cost == kRowCost ? row_cost_of(g, *u, mana) : done.cost;
  const auto player = static_cast<std::size_t>(player_of(*u));
  if (player < g.battle.飞技能.size())
    g.battle.飞技能[player][static_cast<std::size_t>(slot)] = -20;
  if (has_status(*u, "雷影") && n != "雷影") shadow_jump_in(g, l);
}

}  // namespace vk
