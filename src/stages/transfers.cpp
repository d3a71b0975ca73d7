/*
 * Moves the party to another place by rewriting the running battle instead of starting a new one.
 * Climbing and falling look up a table row for the current place and pass it to `transfer`, while
 * a hidden door may cost a token before `enter_destination` takes over. Both ways strip the unit
 * list to the heroes, set these down near the left edge, and replace scenery and waves.
 */
#include "stages/transfers.h"

#include <algorithm>

#include "app/game.h"
#include "data/item_types.h"
#include "data/stage_layout.h"
#include "progression/items.h"
#include "shell/feedback.h"
#include "stages/stage_setup.h"

namespace vk {

namespace {

bool on_stage(const Game& g, std::string_view name) {
  return g.session.去 == name;
}

// The first row that fits both the trigger and the current place wins. Null means that no way
// leads on from here in that direction.
const data::TransferRow* transfer_row(const Game& g, data::TransferTrigger trigger) {
  for (const auto& r : data::kTransfers) {
    if (r.trigger == trigger && on_stage(g, r.from)) return &r;
  }
  return nullptr;
}

// Everything but the heroes goes: monsters, bosses and their bars.
void remove_all_but_heroes(Battle& b) {
  auto& units = b.单位;
  // The heroes keep their order, but indices and references into the list are stale after this.
  units.erase(std::remove_if(units.begin(), units.end(), [](const Unit& u) { return !u.hero(); }),
              units.end());
  b.boss.clear();
  // Player 2's hero is unit 1 again if it was pushed further down the list.
  b.贰 = units.size() > 1 && units[1].side == 2 ? 1 : 0;
}

}  // namespace

void transfer(Game& g, bool rising, const data::TransferRow* row, bool fade) {
  Battle& b = g.battle;
  b.pt.clear();
  b.dbb = 200;
  b.刷完 = false;
  remove_all_but_heroes(b);
  for (auto& u : b.单位) {
    u.x = static_cast<double>(g.randint(10, 40));
    // Greater heights are further up: climbers arrive low at 200, fallers high at 956.
    u.height = rising ? 200 : 956;
    if (row && row->rising_hop) u.vy = 9;
  }
  // The treasure is shifted rather than placed, so it keeps its offset: down 756 after a climb, up
  // twice that after a fall.
  for (auto& p : b.玩) p.treasure.height += rising ? -756 : 1512;
  b.ufo.clear();
  b.st.clear();
  if (rising) b.dlw.clear();
  if (row) {
    load_tiles(g, row->tile_stem, row->tiles);
    load_backdrop(g, row->backdrop, row->backdrop_static);
    g.session.去 = std::string(row->to);
    b.波.current_screen = 1;
    b.波.waves_left = row->waves;
    if (!row->music.empty()) g.p().play_music(std::string(row->music));
    b.flags.天王殿 = row->天王殿;
    if (row->to == "东天王殿") b.隐藏.push_back({200, 320, 160, 400, "Pellimo试炼"});
  } else {
    // The pagoda: the floor just fought is dropped and the next one is fought on the same screen.
    if (!b.波.waves_left.empty()) b.波.waves_left.erase(b.波.waves_left.begin());
    // Overrides the false set at the top, for the pagoda only.
    b.刷完 = true;
  }
  b.zsj = Camera{};
  b.dyzsj = CameraSmooth{};
  b.shijian = 0;
  if (fade) 渐黑(g);
}

void rise_out(Game& g) {
  const Battle& b = g.battle;
  if (b.flags.玲珑宝塔 && on_stage(g, "玲珑宝塔")) {
    // On the last floor one entry is left and nothing happens. The return below keeps the pagoda
    // away from the table lookup either way.
    if (b.波.waves_left.size() > 1) transfer(g, true, nullptr);
    return;
  }
  // The rainbow tower can only be left upwards from screen 5.
  if (on_stage(g, "彩虹楼") && b.波.current_screen != 5) return;
  if (const auto* row = transfer_row(g, data::TransferTrigger::Rising)) transfer(g, true, row);
}

bool fall_out(Game& g) {
  if (on_stage(g, "忘川河")) {
    // The fall is paid for here; without the item the hero is lost.
    if (!use_up_from_bags(g, data::k避水珠)) return false;
  } else if (!on_stage(g, "彩虹楼")) {
    return false;
  }
  const auto* row = transfer_row(g, data::TransferTrigger::Falling);
  if (!row) return false;
  transfer(g, false, row);
  return true;
}

bool enter_destination(Game& g, std::string_view destination, bool fade) {
  // The swap has to precede the lookup, so that the row, and with it the stored name, is that of
  // the replacement.
  if (destination == "刑天狱" && any_bag_holds(g, "引路金鹊")) destination = "战神刑天狱";
  const data::DestinationRow* row = data::find_destination(destination);
  // Nothing has been touched yet, so an unknown name leaves the battle intact.
  if (!row) return false;
  Battle& b = g.battle;
  b.刷完 = false;
  remove_all_but_heroes(b);
  for (auto& u : b.单位) {
    u.x = static_cast<double>(g.randint(10, 40));
    u.height = 956;
  }
  for (auto& p : b.玩) p.treasure.height += 2 * 756;
  b.波.current_screen = 1;
  b.波.waves_left = row->waves;
  b.ufo.clear();
  b.pt.clear();
  b.st.clear();
  b.dlw.clear();
  b.隐藏.clear();
  b.dyzsj = CameraSmooth{};
  b.shijian = 0;
  load_tiles(g, row->tile_stem, row->tiles);
  load_backdrop(g, row->backdrop, row->backdrop_static);
  // The platform has one way to play a tune: looped.  The two that the places behind the
  // judge's and the spiral's doors play once loop too.
  if (!row->music.empty()) g.p().play_music(std::string(row->music));
  if (row->kings_off) b.flags.天王殿 = false;
  // Taken from the row, so the text behind `destination` need not survive the clearing of the
  // lists above.
  g.session.去 = std::string(row->name);
  if (fade) 渐黑(g);
  return true;
}

void enter_hidden_door(Game& g, const HiddenDoor& door) {
  // The token is used up only when the destination asks for one, because `&&` stops before the
  // bags otherwise.
  if (data::door_needs_token(door.destination) && !use_up_from_bags(g, data::k阎罗令)) return;
  enter_destination(g, door.destination);
}

}  // namespace vk
