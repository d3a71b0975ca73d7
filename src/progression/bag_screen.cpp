/*
 * Runs the bag menu: moves items between a hero's bag, worn equipment, the furnace, the other
 * player and the ground, and draws the result. The cursor, furnace contents and pet-release
 * countdown live in the battle's screen state, while BagScreen keeps the icons and the flare flag.
 * key() picks an action from the pressed key; frame() runs the countdown, glides the icons and
 * draws. The icon lists run parallel to the shown bag and the furnace, so an action that adds or
 * erases an item must do the same to the icon at the same index; draw_icons() evens out changes
 * made elsewhere.
 */
#include "progression/bag_screen.h"

#include <algorithm>
#include <limits>
#include <string>

#include "app/game.h"
#include "battle/arith.h"
#include "battle/saturating.h"
#include "battle/units.h"
#include "data/hero_tables.h"
#include "data/item_types.h"
#include "data/screen_texts.h"
#include "data/startup_tables.h"
#include "progression/furnace.h"
#include "progression/hero_stats.h"
#include "progression/items.h"
#include "progression/names.h"

namespace vk {

namespace {

constexpr int kCols = data::kBagColumns;

// Screen spots (top-left of a 120-pixel icon) as (y, x).
struct Spot {
  double y, x;
};
constexpr std::array<Spot, 7> kEquipmentSpots = {{
    {179, 453},  // armour
    {259, 453},  // weapon
    {179, 533},  // accessory
    {259, 533},  // treasure
    {259, 188},  // wings
    {179, 188},  // fashion
    {608, 862},  // pet
}};
constexpr std::array<Spot, 3> kFurnaceSpots = {{{174, 253}, {184, 363}, {174, 473}}};
constexpr Spot kFurnaceOutput{304, 363};

// Cells fill row by row, 63 pixels apart: cell 0 is at y 134, x 698, cell 1 at x 761, and cell
// kCols starts the second row at y 197.
Spot cell_spot(std::size_t n) {
  const auto row = static_cast<double>(n / kCols);
  const auto col = static_cast<double>(n % kCols);
  return {134 + 63 * row, 698 + 63 * col};
}

// Position and target are equal, so the icon has nowhere to go until aim() or a velocity moves it.
Glider glider_at(Spot s) {
  Glider gl;
  gl.y = gl.target_y = s.y;
  gl.x = gl.target_x = s.x;
  return gl;
}

void aim(Glider& gl, Spot s) {
  gl.target_y = s.y;
  gl.target_x = s.x;
}

// A gain that would pass the largest int64 stops there. Comparing with top - more keeps the test
// itself from overflowing: with souls at top - 2 and more at 5, top - 2 is above top - 5, so the
// result is top.
std::int64_t add_souls(std::int64_t souls, std::int64_t more) {
  constexpr auto top = std::numeric_limits<std::int64_t>::max();
  if (more > 0 && souls > top - more) return top;
  return souls + more;
}

Rgb name_colour(std::int64_t world) {
  if (world == 0) return k绿;
  if (world == 1) return k紫;
  return k黄;
}

// Differs from name_colour() for world 3, which is grey here but yellow in the item's name.
Rgb world_colour(std::int64_t world) {
  switch (world) {
    case 0:
      return k绿;
    case 1:
      return k紫;
    case 3:
      return k灰;
    default:
      return k黄;
  }
}

std::string bracket(std::string_view label) {
  return "【" + std::string(label) + "】";
}

}  // namespace

// --- Opening and closing -------------------------------------------------------------------

BagScreen::BagScreen(Game& g) : g_(g) {
  BagScreenState& s = state();
  // The state outlives the screen object, so each opening resets it; the cursor, furnace and
  // release countdown do not carry over from the last time.
  s = BagScreenState{};
  const auto& units = g.battle.单位;
  // The first unit decides whose bag is shown, if it is a hero. Otherwise, or if that player has
  // no record, player 0 is taken below.
  if (!units.empty() && units.front().hero()) s.player = player_of(units.front());
  if (s.player < 0 || static_cast<std::size_t>(s.player) >= g.session.玩家.size()) s.player = 0;
  // Pads short equipment lists so that the rest of the screen can index any position without a
  // size check.
  for (auto& r : g.session.玩家) {
    if (r.equipment.size() < kEquipmentPositions) r.equipment.resize(kEquipmentPositions);
  }
  // Reads record(), so it has to come after the player is settled.
  reset_icons();
  place_arrow(g, 159, 668);
}

// Gives back what the furnace still holds if the screen goes away without close(). After close()
// the furnace is empty and this does nothing. The check for players is needed because record()
// throws when there is none.
BagScreen::~BagScreen() {
  if (g_.session.玩家.empty()) return;
  return_furnace();
}

BagScreenState& BagScreen::state() {
  return g_.battle.screens.bag;
}

HeroRecord& BagScreen::record() {
  return g_.session.玩家.at(static_cast<std::size_t>(state().player));
}

// A unit's side is its player's number plus one, so player 0 is looked up as side 1. Gives -1 when
// the hero has no unit on the field; callers must test for that before indexing.
std::int64_t BagScreen::hero_unit() const {
  const auto& units = g_.battle.单位;
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (units[i].side == g_.battle.screens.bag.player + 1) return static_cast<std::int64_t>(i);
  }
  return -1;
}

// Null when the cursor is on a cell past the last item. The pointer goes into the bag vector, so
// it must not be used after an item is added or erased.
Item* BagScreen::item_at_cursor() {
  auto& bag = record().bag;
  const auto c = static_cast<std::size_t>(state().cursor);
  return c < bag.size() ? &bag[c] : nullptr;
}

void BagScreen::reset_icons() {
  icons_ = Icons{};
  for (std::size_t k = 0; k < icons_.equipment.size(); ++k) {
    Glider& gl = icons_.equipment[k] = glider_at(kEquipmentSpots[k]);
    // Equipment icons start on their spots with a small random push, so they wobble when the
    // screen opens.
    gl.vy = static_cast<double>(g_.randint(-2, 2));
    gl.vx = static_cast<double>(g_.randint(-2, 2));
  }
  // The bag cascades into place, the later cells from further away.
  const auto n = record().bag.size();
  for (std::size_t i = 0; i < n; ++i) {
    Glider& gl = icons_.bag.emplace_back(glider_at(cell_spot(i)));
    // The upward push grows with the cell number: cell 0 gets none, cell 9 gets -3.
    gl.vy = -static_cast<double>(i) / 3;
  }
}

// release_cell is a bag index, so every action that shifts the bag has to call this. Otherwise the
// second press could free a different pet that had moved into the cell.
void BagScreen::clear_release() {
  state().release_cell = -1;
  state().release_frames = 0;
}

void BagScreen::close(Game& g) {
  // Counted before the furnace is emptied, so items still in it do not help to reach the number.
  if (record().bag.size() == static_cast<std::size_t>(data::kBagCellsDrawn)) {
    Item ohh;
    ohh.item_name = std::string(data::kOHH);
    ohh.slot = data::kTypeWings;
    ohh.world = 3;
    ohh.bonus_crit = 1;
    drop_beside_hero(g, ohh);
  }
  return_furnace();
  state().furnace_open = false;
  // The monk's effects take their fire colours while any hero wears "上善若火".
  bool fire = false;
  for (const auto& r : g.session.玩家) {
    fire = fire || (r.equipment.size() > data::kPosFashion &&
                    r.equipment[data::kPosFashion].item_name == "上善若火");
  }
  for (const auto& row : data::k唐技) {
    const std::string key = "特" + std::string(row.name);
    // The pictures are replaced under the same key in both cases, so taking the fashion item off
    // brings the ordinary colours back at the next close.
    g.assets.皮肤.insert_or_assign(key, load_picture(g, fire ? key + "火" : key, row.w, row.h));
  }
}

// --- Keys ----------------------------------------------------------------------------------

ModalKey BagScreen::key(Game& g, Key k) {
  BagScreenState& s = state();
  switch (k) {
    case Key::C:
      return ModalKey::Close;
    case Key::A:
      --s.cursor;
      break;
    case Key::D:
      ++s.cursor;
      break;
    case Key::W:
      s.cursor -= kCols;
      break;
    case Key::S:
      s.cursor += kCols;
      break;
    case Key::R:
      unequip_all(g);
      break;
    case Key::G:
      use(g);
      break;
    case Key::J:
      sell(g);
      break;
    case Key::T:
      toggle_furnace(g);
      break;
    case Key::P:
      give(g);
      break;
    case Key::F:
      switch_player(g);
      break;
    case Key::B: {
      auto& shown = g.settings.隐藏装备;
      // The setting is clamped to 0..3 before it is used as an index, then replaced by its
      // successor in the table; the tip shown belongs to the new value.
      shown = data::kCostumeNext[static_cast<std::size_t>(std::clamp(shown, 0, 3))];
      show_tip(g, data::kCostumeTips[static_cast<std::size_t>(shown)], 40);
      break;
    }
    default:
      break;
  }
  // The moves above may leave the range, so the cursor is clamped once here. A on cell 0 gives -1
  // and returns to 0, and W anywhere in the top row ends on cell 0, not in the same column.
  s.cursor = std::clamp(s.cursor, 0, data::kBagCellsReachable - 1);
  return ModalKey::Next;
}

void BagScreen::use(Game& g) {
  BagScreenState& s = state();
  const auto cell = static_cast<std::size_t>(s.cursor);
  if (!item_at_cursor()) return;
  if (s.furnace_open) {
    put_in_furnace(g, cell);
    return;
  }
  // The item is copied, and had is read, before equipping, because equip_from_bag() changes both
  // the bag and the equipment.
  const Item item = record().bag[cell];
  const int pos = equipment_position(item.slot);
  const bool had = pos >= 0 && !record().equipment[static_cast<std::size_t>(pos)].empty();
  const EquipResult r = equip_from_bag(g, s.player, hero_unit(), cell);
  if (r != EquipResult::Equipped && r != EquipResult::Deployed) return;
  clear_release();
  // The item's icon flies to its position, the one it replaced to the end of the bag.
  const Glider moving = icons_.bag[cell];
  // Erase first, then append: the replaced item is at the end of the shortened bag, and its icon
  // must get the same index.
  icons_.bag.erase(icons_.bag.begin() + static_cast<std::ptrdiff_t>(cell));
  Glider& place = icons_.equipment[static_cast<std::size_t>(pos)];
  if (had) icons_.bag.push_back(place);
  place = moving;
}

void BagScreen::unequip_all(Game& g) {
  HeroRecord& r = record();
  bool any = false;
  // Goes from the pet position down to 0. If the bag fills up on the way, the remaining pieces
  // stay worn.
  for (int pos = data::kPosPet; pos >= 0; --pos) {
    Item& it = r.equipment[static_cast<std::size_t>(pos)];
    if (it.empty() || !bag_has_room(r)) continue;
    r.bag.push_back(it);
    it = Item{};
    // The icon enters the bag list where it was on the equipment side, so draw_icons() glides it
    // over to its new cell.
    icons_.bag.push_back(icons_.equipment[static_cast<std::size_t>(pos)]);
    icons_.equipment[static_cast<std::size_t>(pos)] =
        glider_at(kEquipmentSpots[static_cast<std::size_t>(pos)]);
    show_tip(g, "已卸装", 40);
    any = true;
  }
  if (any) clear_release();
  // Runs even if nothing came off, but only for a hero with a unit on the field.
  if (const auto l = hero_unit(); l >= 0) 换装(g, state().player, l);
}

void BagScreen::sell(Game& g) {
  BagScreenState& s = state();
  Item* item = item_at_cursor();
  if (!item) return;
  const auto cell = static_cast<std::size_t>(s.cursor);
  Glider& icon = icons_.bag[cell];
  // The icon gets a random kick before any of the checks, so it shakes on a refused sale too.
  icon.vy = static_cast<double>(g.randint(-6, 6));
  icon.vx = static_cast<double>(g.randint(-6, 6));
  for (const auto& t : data::kUnsellableTips) {
    if (item->item_name == t.item) {
      show_tip(g, t.tip, 40);
      return;
    }
  }
  HeroRecord& r = record();
  // This item is never sold; each branch ends in a tip. Above the shown price the demand is one
  // soul more than the player has: 200 over it, the tip asks for 201 over.
  if (item->item_name == data::k黑衣人的丝袜) {
    if (r.souls > data::kStockingPriceShown) {
      show_tip(g, "我要[" + std::to_string(add_souls(r.souls, 1)) + "]灵魂才能卖", 40);
    } else {
      show_tip(g, "我要十万灵魂才能卖", 40);
    }
    return;
  }
  if (is_pet(*item)) {
    // A pet needs two presses on the same cell before frame() has counted release_frames down to
    // zero. J on cell 4 stores 4 and starts the wait; J on cell 4 again frees the pet, while J on
    // a pet in cell 5 starts a new wait for that one.
    if (s.release_cell == s.cursor && s.release_frames > 0) {
      release_pet(g, cell);
    } else {
      s.release_cell = s.cursor;
      s.release_frames = data::kReleaseWait;
      show_tip(g, "双按放生", data::kReleaseWait);
    }
    return;
  }
  // The value is read before the erase below, since item points into the bag.
  r.souls = add_souls(r.souls, sale_value(*item));
  r.bag.erase(r.bag.begin() + static_cast<std::ptrdiff_t>(cell));
  icons_.bag.erase(icons_.bag.begin() + static_cast<std::ptrdiff_t>(cell));
  clear_release();
  show_tip(g, "出售成功", 40);
}

void BagScreen::release_pet(Game& g, std::size_t cell) {
  HeroRecord& r = record();
  // A copy, because the bag entry is erased before the freed pet is dropped.
  const Item pet = r.bag[cell];
  // Its experience is lost; its level and its name go with it.
  Item freed = make_pet(pet.item_name, g.session.大关, pet.pet_given_name);
  // For pets, bonus_crit holds the level, which is why it is read here and shown as the level
  // elsewhere on the screen.
  freed.pet_level() = pet.bonus_crit;
  r.bag.erase(r.bag.begin() + static_cast<std::ptrdiff_t>(cell));
  icons_.bag.erase(icons_.bag.begin() + static_cast<std::ptrdiff_t>(cell));
  clear_release();
  drop_beside_hero(g, freed);
  show_tip(g, "放生成功", 40);
}

void BagScreen::toggle_furnace(Game&) {
  BagScreenState& s = state();
  if (s.furnace_open) {
    // Closing puts the items back into the bag, so nothing stays in a furnace that is out of
    // sight.
    return_furnace();
    s.furnace_open = false;
  } else {
    s.furnace_open = true;
  }
  clear_release();
}

void BagScreen::give(Game& g) {
  BagScreenState& s = state();
  const Item* item = item_at_cursor();
  if (!item || item->item_name == data::k通天之靴) return;
  if (s.furnace_open) {
    show_tip(g, "请先停罢丹炉", 40);
    return;
  }
  // There are two players at most here: 0 becomes 1 and 1 becomes 0.
  const int other = 1 - s.player;
  const bool exists = static_cast<std::size_t>(other) < g.session.玩家.size();
  // In nightmare mode it is enough that the other player has a record; otherwise one of the units
  // must be on that player's side.
  bool alive = exists;
  if (exists && !g.session.噩梦模式) {
    alive = false;
    for (const auto& u : g.battle.单位) alive = alive || u.side == other + 1;
  }
  if (!alive) {
    show_tip(g, "请确保另一玩家存活", 40);
    return;
  }
  HeroRecord& to = g.session.玩家[static_cast<std::size_t>(other)];
  if (!bag_has_room(to)) {
    show_tip(g, "对方背包已满", 40);
    return;
  }
  const auto cell = static_cast<std::size_t>(s.cursor);
  HeroRecord& from = record();
  // The receiver's items get no icon here, because icons_ belongs to the shown player;
  // switch_player() builds the other set.
  to.bag.push_back(from.bag[cell]);
  from.bag.erase(from.bag.begin() + static_cast<std::ptrdiff_t>(cell));
  icons_.bag.erase(icons_.bag.begin() + static_cast<std::ptrdiff_t>(cell));
  clear_release();
  show_tip(g, "已赠送", 40);
}

void BagScreen::switch_player(Game& g) {
  BagScreenState& s = state();
  // The furnace must be closed first: return_furnace() gives the items to whoever is shown, so
  // switching with items inside would hand them to the other player.
  if (s.furnace_open) {
    show_tip(g, "请先停罢丹炉", 40);
    return;
  }
  if (g.session.噩梦模式) return;
  const int other = 1 - s.player;
  bool on_field = false;
  for (const auto& u : g.battle.单位) on_field = on_field || u.side == other + 1;
  if (!on_field || static_cast<std::size_t>(other) >= g.session.玩家.size()) {
    show_tip(g, "请确保另一玩家存活", 40);
    return;
  }
  s.player = other;
  clear_release();
  // Lays out the icons from record(), so s.player must already be the new one.
  reset_icons();
}

void BagScreen::put_in_furnace(Game& g, std::size_t cell) {
  BagScreenState& s = state();
  HeroRecord& r = record();
  // The speed-run boot must stay first in the bag.
  if (s.furnace.size() >= static_cast<std::size_t>(data::kFurnacePlaces) ||
      r.bag[cell].item_name == data::k通天之靴) {
    return;
  }
  s.furnace.push_back(r.bag[cell]);
  r.bag.erase(r.bag.begin() + static_cast<std::ptrdiff_t>(cell));
  icons_.furnace.push_back(icons_.bag[cell]);
  icons_.bag.erase(icons_.bag.begin() + static_cast<std::ptrdiff_t>(cell));
  clear_release();
  // The third item refines at once, so the bag and the furnace never hold more than they did.
  if (s.furnace.size() == static_cast<std::size_t>(data::kFurnacePlaces)) refine_furnace(g);
}

void BagScreen::refine_furnace(Game& g) {
  BagScreenState& s = state();
  play(g, "开始");
  const RefineResult out = refine(s.furnace, g.session.大关);
  // Set on failure as well, so the next frame() draws the flare whatever the outcome.
  refined_ = true;
  if (out.success) {
    // On success the result goes straight into the bag. Its icon starts at the furnace's output
    // spot and glides from there to the cell.
    record().bag.push_back(out.item);
    icons_.bag.push_back(glider_at(kFurnaceOutput));
    s.furnace.clear();
    icons_.furnace.clear();
    if (!out.bonus_loot.empty()) {
      Item bonus;
      bonus.item_name = std::string(out.bonus_loot);
      bonus.slot = data::kTypeProp;
      bonus.world = 2;
      drop_beside_hero(g, bonus);
    }
    show_tip(g, "合成成功", 40);
    return;
  }
  // A failed mix costs nothing: all items go back into the bag, and the furnace stays open.
  return_furnace();
  show_tip(g, out.mortal ? "阳间之物不可合成" : "合成失败", 40);
}

void BagScreen::return_furnace() {
  BagScreenState& s = state();
  auto& bag = record().bag;
  for (std::size_t i = 0; i < s.furnace.size(); ++i) {
    bag.push_back(s.furnace[i]);
    // Icons normally travel with their items. An item that has no icon yet starts from its furnace
    // place.
    icons_.bag.push_back(i < icons_.furnace.size() ? icons_.furnace[i]
                                                   : glider_at(kFurnaceSpots[i % 3]));
  }
  // Emptying both lists makes a repeated call harmless, which toggle_furnace(), close() and the
  // destructor rely on.
  s.furnace.clear();
  icons_.furnace.clear();
}

void BagScreen::drop_beside_hero(Game& g, const Item& item) {
  auto& units = g.battle.单位;
  std::int64_t l = hero_unit();
  // If the shown player has no unit, the item falls beside the first unit on the field; with no
  // units at all nothing is dropped.
  if (l < 0 && !units.empty()) l = 0;
  if (l < 0) return;
  const Unit& u = units[static_cast<std::size_t>(l)];
  Loot loot;
  loot.height = u.height + 90;
  loot.x = u.x;
  loot.item = item;
  loot.pickup_delay = 30;
  g.battle.dlw.push_back(std::move(loot));
}

// --- Each frame ----------------------------------------------------------------------------

void BagScreen::frame(Game& g) {
  BagScreenState& s = state();
  HeroRecord& r = record();
  // The wait loses one per frame. When it reaches zero the remembered cell is forgotten, and the
  // next press on the pet counts as a first one.
  if (s.release_frames > 0 && --s.release_frames == 0) s.release_cell = -1;
  g.fb.shake_amp = g.settings.UI抖动 ? 0.5 : 0;

  g.p().draw(fixed_image(g, s.furnace_open ? "背包界面" : "背包界面主"), 168, 94);
  draw_pet_frame(g);
  if (!s.furnace_open) draw_figure_and_stats(g);
  // The furnace flares on the frame it refines.
  if (refined_) g.p().draw(fixed_image(g, "炼丹界面"), 168, 94);
  // Cleared right after the drawing, so the flare lasts a single frame.
  refined_ = false;

  const bool blink = 闪(g);
  if (blink) {
    for (std::size_t i = 0; i < data::kBagHints.size(); ++i) {
      g.p().draw_text(20, data::kBagHints[i], k白, 407, 538 + 20 * static_cast<double>(i));
    }
  }
  g.p().draw_text(30, "灵魂", k黄, 900, 583);
  g.p().draw_text(30, std::to_string(r.souls), k白, 980, 583);
  g.p().draw_text(40, "C", k红, k总宽 - 220, 145);

  draw_icons(g);
  const int row = s.cursor / kCols, col = s.cursor % kCols;
  设箭头目标(g, 159 + 63.0 * row, 668 + 63.0 * col);
  箭头移动(g);
  draw_tooltip(g);

  if (r.bag.size() == 37 && blink && g.randint(1, 10) == 1) show_tip(g, "还差一格", 1);
  // The same bag size that close() rewards. The tip is asked for again on each frame, so it lasts
  // as long as the count holds.
  if (r.bag.size() == static_cast<std::size_t>(data::kBagCellsDrawn)) show_tip(g, "OHHHHHHH", 1);
}

void BagScreen::draw_pet_frame(Game& g) {
  g.p().draw(fixed_image(g, "宠物界面"), 852, 614);
  Item& pet = record().equipment[data::kPosPet];
  if (pet.empty() || !is_pet(pet)) return;
  // Drawing also changes the record: a pet without a name is given one here, and keeps it from
  // then on.
  if (pet.pet_given_name.empty()) {
    pet.pet_given_name = 取name(g, 2);
    pet.has_pet_name = true;
  }
  g.p().draw_text(30, "等级 " + std::to_string(pet.bonus_crit), k蓝, 972, 653);
  g.p().draw_text(30, "本名 " + pet.pet_given_name, k黄, 972, 703);
}

void BagScreen::draw_figure_and_stats(Game& g) {
  const HeroRecord& r = record();
  const int h = data::hero_index(r.hero);
  if (const Image* body = find_sprite(g, r.hero)) g.p().draw(*body, 323, 194);
  // An unknown hero has no row in the plain armour and weapon tables, so just the body is drawn.
  // For the others an empty position falls back to the plain piece.
  if (h >= 0) {
    const auto hi = static_cast<std::size_t>(h);
    const Item& armour = r.equipment[data::kPosArmour];
    const Item& weapon = r.equipment[data::kPosWeapon];
    const Image* a = find_sprite(g, armour.empty() ? data::kPlainArmour[hi] : armour.item_name);
    const Image* w = find_sprite(g, weapon.empty() ? data::kPlainWeapon[hi] : weapon.item_name);
    if (a) g.p().draw(*a, 323, 194);
    if (w) g.p().draw(*w, 323, 194);
  }
  // The values of the hero on the field; a record without one shows what it would have.
  HeroStats st = derive_stats(r, g.session.无伤模式);
  std::int64_t hp = st.hp, mp = st.mp;
  if (const auto l = hero_unit(); l >= 0) {
    const Unit& u = g.battle.单位[static_cast<std::size_t>(l)];
    hp = u.hp;
    mp = u.mp;
    st.defense = u.defense;
    st.attack = u.attack;
    st.crit = u.crit;
    st.hp_regen = u.hp_regen;
    st.mp_regen = u.mp_regen;
  }
  struct Stat {
    std::string_view icon;
    std::string text;
    Rgb colour;
    double x, y;
  };
  const Stat stats[] = {
      {"血量", std::to_string(hp), k红, 207, 378},
      {"蓝量", std::to_string(mp), k蓝, 432, 378},
      {"防御", std::to_string(st.defense), k绿, 207, 428},
      {"攻击", std::to_string(st.attack), k黄, 432, 428},
      {"暴击率", std::to_string(st.crit) + "%", k紫, 207, 473},
      {"回血", std::to_string(st.hp_regen), k粉, 432, 473},
      {"加蓝", std::to_string(st.mp_regen), k蓝, 207, 519},
  };
  for (const auto& s : stats) {
    g.p().draw(fixed_image(g, s.icon), s.x, s.y);
    // Only the number jitters; the icon beside it stays still.
    const Jitter d = 抖xy(g, 1);
    g.p().draw_text(30, s.text, s.colour, s.x + 60 + d.x, s.y + d.y);
  }
  if (const auto it = g.assets.字图.find("中" + r.hero); it != g.assets.字图.end()) {
    g.p().draw(it->second, 322, 106);
  }
  g.p().draw_text(30, "等级 " + std::to_string(r.level), k蓝, 492, 148);
}

void BagScreen::draw_icons(Game& g) {
  BagScreenState& s = state();
  HeroRecord& r = record();
  // Icons follow their items; anything that changed the bag behind the screen's back gets an
  // icon at its cell.
  while (icons_.bag.size() < r.bag.size())
    icons_.bag.push_back(glider_at(cell_spot(icons_.bag.size())));
  // The loop above adds missing icons, and this cuts surplus ones. Afterwards the counts match,
  // and the drawing loops can index both lists with one number.
  icons_.bag.resize(r.bag.size());
  while (icons_.furnace.size() < s.furnace.size()) {
    icons_.furnace.push_back(glider_at(kFurnaceSpots[icons_.furnace.size() % 3]));
  }
  icons_.furnace.resize(s.furnace.size());

  const auto draw_item = [&](const Item& it, Glider& gl) {
    // The glider moves even when there is no item, so an empty position's icon still settles on
    // its spot.
    物件移动(gl);
    if (it.empty()) return;
    if (const Image* img = find_sprite(g, it.item_name)) g.p().draw(*img, gl.x, gl.y);
  };
  for (std::size_t k = 0; k < icons_.equipment.size(); ++k) {
    Glider& gl = icons_.equipment[k];
    aim(gl, kEquipmentSpots[k]);
    // The furnace covers the hero's side of the screen; only the pet stays in view.
    if (s.furnace_open && k != data::kPosPet) {
      // Hidden icons keep moving, so they do not jump when the furnace closes.
      物件移动(gl);
      continue;
    }
    draw_item(r.equipment[k], gl);
  }
  for (std::size_t n = 0; n < r.bag.size(); ++n) {
    Spot home = cell_spot(n);
    // The selected item is lifted by 30 pixels: cell 0 aims at y 104 instead of 134.
    if (static_cast<int>(n) == s.cursor) home.y -= 30;
    aim(icons_.bag[n], home);
    draw_item(r.bag[n], icons_.bag[n]);
  }
  for (std::size_t k = 0; k < s.furnace.size(); ++k) {
    aim(icons_.furnace[k], kFurnaceSpots[k % 3]);
    draw_item(s.furnace[k], icons_.furnace[k]);
  }
}

void BagScreen::draw_tooltip(Game& g) {
  const Item* item = item_at_cursor();
  if (!item) return;
  const Item& it = *item;
  const bool pet = is_pet(it);
  const bool boot = it.item_name == data::k通天之靴;
  struct Line {
    std::string text;
    Rgb colour = k白;
    const Image* plate = nullptr;
  };
  std::vector<Line> lines;
  lines.push_back({std::string(display_name(it.item_name)), name_colour(it.world)});
  lines.push_back({bracket("类型") + std::string(type_word(it.slot))});
  lines.push_back(
      {bracket("世界") + std::string(data::world_word(it.world)), world_colour(it.world)});
  const auto field = [&](std::string_view label, std::int64_t v) {
    lines.push_back({bracket(label) + std::to_string(v)});
  };
  if (it.bonus_hp != 0 && !pet) {
    // In speed-run mode the boot's bonus_hp is a running timer, not life. At 600 above
    // kSpeedRunTimerStart the line shows kSpeedRunFrames - 600.
    if (boot && g.session.速通模式) {
      field("倒计时",
            sat_sub(data::kSpeedRunFrames, sat_sub(it.bonus_hp, data::kSpeedRunTimerStart)));
    } else {
      field("生命", it.bonus_hp);
    }
  }
  // Shown at a tenth of the stored number: 50 appears as 5.
  if (it.bonus_mp != 0) field("蓝量", fdiv(it.bonus_mp, 10));
  if (!pet) {
    if (it.bonus_attack != 0) field("攻击", it.bonus_attack);
    if (it.item_name == "鬼王剑") lines.push_back({bracket("吸血") + "2%"});
    if (it.item_name == "三生锤" || it.item_name == "九齿钉耙") {
      lines.push_back({bracket("重击") + "5%"});
    }
  }
  if (it.bonus_defense != 0) field("防御", it.bonus_defense);
  if (it.bonus_crit != 0) field(pet ? "等级" : "暴击率", it.bonus_crit);
  if (it.bonus_hp_regen != 0) field("回血", it.bonus_hp_regen);
  if (it.bonus_mp_regen != 0) field("回蓝", it.bonus_mp_regen);
  if (!it.owner_hero.empty()) {
    const auto plate = g.assets.字图.find("小" + it.owner_hero);
    // The plate points into the asset map and is used before this method returns. Without a
    // picture it stays null, and just the label is drawn.
    lines.push_back(
        {bracket("适用"), k白, plate == g.assets.字图.end() ? nullptr : &plate->second});
  }
  if (pet) {
    lines.push_back({bracket("本名") + it.pet_given_name});
  } else {
    // The boot is listed at 0 souls whatever sale_value() would give.
    field("灵魂", boot ? 0 : sale_value(it));
  }

  const Arrow& a = g.fb.jiantou;
  const Image& strip = fixed_image(g, "小条");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const double x = a.x + 90, y = a.y + 20 * static_cast<double>(i);
    g.p().draw(strip, x, y);
    g.p().draw_text(20, lines[i].text, lines[i].colour, x + 6, y + 2);
    if (lines[i].plate) g.p().draw(*lines[i].plate, x + 66, y - 27);
  }
}

void open_bag(Game& g) {
  // The screen needs at least one record, since its constructor already calls record().
  if (g.session.玩家.empty()) return;
  BagScreen screen(g);
  run_modal(g, "bag", screen);
}

}  // namespace vk
