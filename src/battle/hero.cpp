/*
 * Composes and draws a hero for one battle frame after its move is done. The worn items, statuses,
 * costume and hiding setting first become a HeroLook, then pose hooks and built-in poses alter it,
 * and only then are the layers painted from back to front. Overlays, icons and the treasure follow
 * on top. Hooks may change the battle's lists, so the unit is looked up by index again after them.
 * Drawing also advances the somersault counter, so it belongs once in each frame.
 */
#include "battle/hero.h"

#include <algorithm>
#include <cmath>

#include "app/game.h"
#include "battle/arith.h"
#include "battle/attacks.h"
#include "battle/rewards.h"
#include "battle/skills.h"
#include "battle/treasures.h"
#include "battle/units.h"
#include "data/hero_tables.h"
#include "data/item_types.h"
#include "progression/items.h"

namespace vk {

namespace {

// An empty name means the layer is not worn; the null it gives is skipped when the layers are
// drawn.
const Image* sprite_or_null(const Game& g, std::string_view name) {
  return name.empty() ? nullptr : find_sprite(g, name);
}

// The red copy of a sprite made by a blow, when one exists.
const Image* red_or(const Game& g, std::string_view name, const Image* plain) {
  // The fallback may itself be null, so a layer without a picture stays undrawn.
  const auto it = g.assets.红皮.find(name);
  return it == g.assets.红皮.end() ? plain : &it->second;
}

// Both hero and fashion must match. Null means the fashion is no full costume and stays an
// ordinary layer over the armour.
const data::FashionCostume* costume_of(std::string_view hero, std::string_view fashion) {
  for (const auto& c : data::kFashionCostumes) {
    if (c.hero == hero && c.fashion == fashion) return &c;
  }
  return nullptr;
}

// Extra pictures of the costumes, decided with the layers.
struct Extras {
  double wings_behind = 0;  // pixels behind the hero
  bool banners = false;     // "齐天旗"
  bool halo = false;        // "光环"
  bool feathers = false;    // "雉鸡翎"
  bool bobbing = false;     // "真的滑稽"
};

// Names are settled in rising priority: worn item or plain default, the "邪气" look, the full
// costume, then the hiding setting. Sprites are looked up only after the last of these, so
// reordering the blocks changes which picture wins.
HeroLook layers(Game& g, std::int64_t l, Extras& ex) {
  const Unit& u = g.battle.单位[static_cast<std::size_t>(l)];
  const HeroRecord& r = record_of(g, u);
  const PlayerState& ps = player_state_of(g, u);
  // An unknown hero gives a negative index, held to 0 so that the tables below are not read out of
  // range.
  const int h = std::max(0, data::hero_index(r.hero));
  const auto eq = [&](int pos) { return worn(g, u, pos); };
  // 1 hides the fashion, 2 the wings, 3 both; a full costume is therefore looked for only under 0
  // and 2.
  const int hide = g.settings.隐藏装备;
  const bool fashion_shown = hide == 0 || hide == 2;

  std::string_view body = r.hero;
  std::string_view armour = eq(data::kPosArmour);
  if (armour.empty()) armour = data::kPlainArmour[static_cast<std::size_t>(h)];
  std::string_view weapon = eq(data::kPosWeapon);
  if (weapon.empty()) weapon = data::kPlainWeapon[static_cast<std::size_t>(h)];
  std::string_view wings = eq(data::kPosWings);
  std::string_view fashion = eq(data::kPosFashion);

  // This item is not drawn in the wings layer: its name is cleared and draw_hero paints it
  // separately above the head.
  if (wings == "真的滑稽") {
    ex.bobbing = hide != 2 && hide != 3;
    wings = {};
  } else if (wings == "山河社稷图") {
    ex.wings_behind = 30;
    if (has_status(u, "不得生肆")) wings = "合上的山河社稷图";
  }
  if (has_status(u, "邪气")) {
    const auto& evil = data::kEvilCostume[static_cast<std::size_t>(h)];
    // The bow is judged by the weapon really worn, as `weapon` may already hold the plain default.
    const bool bow = !evil.bow.empty() && is_bow(eq(data::kPosWeapon));
    armour = evil.armour;
    weapon = bow ? evil.bow : evil.weapon;
  }
  if (fashion_shown) {
    // A costume replaces body and armour but not the weapon, so under "邪气" the evil weapon stays
    // in hand. The fashion name is cleared because the costume already shows it.
    if (const auto* c = costume_of(r.hero, fashion)) {
      body = c->body;
      armour = ps.musou_active == 1 && !c->armour_musou.empty() ? c->armour_musou : c->armour;
      switch (c->wings) {
        case data::CostumeWings::Keep:
          break;
        case data::CostumeWings::None:
          wings = {};
          break;
        case data::CostumeWings::Streamer:
          wings = "飘带";
          ex.wings_behind = 30;
          break;
        case data::CostumeWings::Bones:
          wings = "骨堆";
          break;
      }
      ex.banners = c->banners;
      fashion = {};
    }
  }
  if (r.hero == "唐三藏" && fashion == "上善若火") fashion = {};
  // These tests read the worn items, not the names chosen above, so a costume over the armour
  // leaves the halo and feathers on.
  if (r.hero == "唐三藏" && eq(data::kPosArmour) == "锦镧袈裟" && eq(data::kPosWings).empty()) {
    ex.halo = true;
  }
  if (r.hero == "孙悟空" && eq(data::kPosArmour) == "大圣战铠") ex.feathers = true;
  if (hide == 3) {
    fashion = {};
    wings = {};
    ex.bobbing = false;
  } else if (hide == 1) {
    fashion = {};
  } else if (hide == 2) {
    wings = {};
  }

  HeroLook look;
  look.body = sprite_or_null(g, body);
  look.armour = sprite_or_null(g, armour);
  look.weapon = sprite_or_null(g, weapon);
  look.wings = sprite_or_null(g, wings);
  look.fashion = sprite_or_null(g, fashion);
  const int red = find_status(u, "变红");
  // The status can be present with no frames left, and then the plain pictures stay. Wings,
  // fashion and weapon do not turn red.
  if (red >= 0 && u.statuses[static_cast<std::size_t>(red)].frames > 0) {
    look.body = red_or(g, body, look.body);
    look.armour = red_or(g, armour, look.armour);
  }
  if (has_status(u, "施法") || ps.attack_timer > 0) {
    look.weapon_forward = 30;
    if (weapon == "如意金箍棒") look.weapon = sprite_or_null(g, "如意金箍棒攻");
  }
  return look;
}

// The height the bobbing wings "真的滑稽" rise on their 80-frame cycle.
double bob(std::int64_t shijian) {
  // k runs from 1 to 80, and the four pieces meet at their ends: 10 at k = 20, 30 at k = 40, 20 at
  // k = 60 and 0 at k = 80, so the cycle restarts without a jump.
  const double k = static_cast<double>(shijian % 80 + 1);
  if (k <= 20) return k * k / 40;
  if (k <= 40) {
    const double s = k - 20;
    return 10 + s / 2 + s * s / 40;
  }
  if (k <= 60) {
    const double s = k - 40;
    return 30 - s * s / 40;
  }
  const double s = k - 60;
  return 20 - s / 2 - s * s / 40;
}

}  // namespace

const HeroDrawHooks& hero_draw_hooks() {
  // Built on the first call and kept, so hooks are registered once and not per frame.
  static const HeroDrawHooks hooks = [] {
    HeroDrawHooks h;
    add_skill_draw_hooks(h);
    add_treasure_draw_hooks(h);
    return h;
  }();
  return hooks;
}

// Drawing comes last, so it shows the statuses as the combo beat and the pickup leave them.
void hero_after_move(Game& g, std::int64_t l, double xx, double yy) {
  if (g.battle.shijian % 15 == 0) 连普攻(g, l);
  pick_up_loot(g, l);
  draw_hero(g, l, xx, yy);
}

void draw_hero(Game& g, std::int64_t l, double xx, double yy) {
  Battle& b = g.battle;
  const HeroDrawHooks& hooks = hero_draw_hooks();
  Unit& u = b.单位[static_cast<std::size_t>(l)];
  const int player = player_of(u);
  PlayerState& ps = player_state_of(g, u);
  const HeroRecord& r = record_of(g, u);
  const bool right = u.facing == 1;
  // Sign of "backwards" on screen: an offset of 30 becomes x - 30 facing right and x + 30 facing
  // left.
  const double behind = right ? -1 : 1;
  Platform& plat = g.p();
  // A picture of the hero's, mirrored when it faces left and turned about its centre.
  const auto put = [&](const Image* img, double x, double y, double angle = 0) {
    if (!img) return;
    const Image pic = right ? *img : 反(*img);
    if (angle == 0) {
      plat.draw(pic, x, y);
      return;
    }
    // The angle is negated with the mirroring, so one pose serves both facings. The turned picture
    // brings its own corner, which replaces x and y.
    const Turned t = 转动(pic, right ? angle : -angle, x, y);
    plat.draw(t.image, t.rect.x, t.rect.y);
  };
  const auto spr = [&](std::string_view name) { return find_sprite(g, name); };

  // 4. Marks under the hero.
  if (has_status(u, "黑衣诅咒")) put(spr("黑衣诅咒"), xx, yy - 60);
  if (has_status(u, "太极"))
    put(spr(has_status(u, "不得生贰") ? "太极阵灰" : "太极阵"), xx - 30, yy - 10);

  // 7 to 12. Layers and costumes.
  Extras ex;
  HeroLook look = layers(g, l, ex);
  // 5. The blink of a revival.
  if (has_status(u, "重生") && b.shijian % 4 == 0) look.hidden = true;
  // The poses of skills, once per status name.
  if (!hooks.pose.empty()) {
    for (std::size_t i = 0; i < u.statuses.size(); ++i) {
      const Status& s = u.statuses[i];
      // Of several statuses with one name only the entry find_status answers runs the hook;
      // otherwise additive poses would be applied twice.
      if (static_cast<std::size_t>(find_status(u, s.name)) != i) continue;
      if (const auto it = hooks.pose.find(s.name); it != hooks.pose.end()) {
        it->second(g, l, s, look);
      }
    }
  }
  // 13. Somersault after an air jump.
  if (ps.flip_frame > 0) {
    ++ps.flip_frame;
    // k is the count before this frame's step. Started at 1, it gives 270 degrees for k = 1 to 9,
    // 180 to 19 and 90 to 29; at 30 the counter clears and the hero is upright.
    const std::int64_t k = ps.flip_frame - 1;
    if (k >= 30) {
      ps.flip_frame = 0;
    } else {
      look.somersault = true;
      look.angle += k < 10 ? 270 : (k < 20 ? 180 : 90);
    }
  }
  if (r.hero == "沙悟净" && has_status(u, "垂射")) {
    // Assigned, not added: this pose discards angles from the hooks and the somersault, though the
    // hit tilt below still adds to it.
    look.angle = 270;
  } else if (!look.somersault && has_status(u, "举起")) {
    look.weapon_angle += 90;
    look.weapon_raise += 30;
  }
  // 15. Hit pose.
  double body_dx = 0, all_dx = 0, all_dy = 0;
  if (const int k = find_status(u, "受击"); k >= 0) {
    // Only the body rattles against the other layers, switching side every two counts and fading:
    // 9 or 8 frames left give +4, 7 or 6 give -3. More than 11 frames are held to 5 pixels.
    const std::int64_t d2 = fdiv(u.statuses[static_cast<std::size_t>(k)].frames, 2);
    const double d = static_cast<double>(std::min<std::int64_t>(d2, 5));
    body_dx = d2 % 2 == 0 ? d : -d;
    all_dy = -20;
    all_dx = right ? -30 : 10;
    look.angle += 30;
  }
  // 6. The 无双 trail.
  if (ps.musou_active == 1 && jdz(u.vx) > 0.5) {
    // The clamp bounds the spacing: at vx = 8 it counts as 6, so the shadows trail by 18, 36 and
    // 54 pixels.
    const double vx = std::clamp(u.vx, -6.0, 6.0);
    const double vy = std::floor(u.vy / 2);
    for (int k = 1; k <= 3; ++k) put(spr("黑影"), xx - 3 * vx * k, yy + vy * k);
  }
  // 16. The five layers.
  if (!look.hidden) {
    // Kept and put back after the layers, so the amplitude of 1 does not reach anything drawn
    // later.
    const double saved_amp = g.fb.shake_amp;
    const bool shaking = r.hero == "孙悟空" && has_status(u, "悟空");
    if (shaking) g.fb.shake_amp = 1;
    // Each layer shakes on its own, the jitter drawn even for a layer not worn.
    const auto put_shaken = [&](const Image* img, double x, double y, double angle) {
      const Jitter d = shaking ? 抖xy(g, 2) : Jitter{};
      put(img, x + d.x, y + d.y, angle);
    };
    const double x0 = xx + all_dx, y0 = yy + all_dy;
    if (ex.banners) {
      put(spr("齐天旗"), x0 + behind * 30, y0 - 30);
      put(spr("齐天旗"), x0 + behind * 40, y0 - 30, 30);
    }
    put_shaken(look.wings, x0 + behind * ex.wings_behind, y0 - 10, look.angle);
    put_shaken(look.body, x0 + body_dx, y0, look.angle);
    put_shaken(look.armour, x0, y0, look.angle);
    put_shaken(look.fashion, x0, y0, look.angle);
    // A falling hero's weapon lags upwards: vy = -4 lifts it 4 pixels, -25 the full 10, and rising
    // gives 0.
    const double fall = std::clamp(-u.vy, 0.0, 10.0);
    const double forward = right ? look.weapon_forward : -look.weapon_forward;
    put_shaken(look.weapon, x0 + forward, y0 - look.weapon_raise - fall,
               (look.weapon_fixed ? 0 : look.angle) + look.weapon_angle);
    if (ex.bobbing) put(spr("真的滑稽"), x0, y0 - 80 - bob(b.shijian));
    if (ex.halo) put(spr("光环"), x0, y0 - 20);
    if (ex.feathers && !look.somersault) put(spr("雉鸡翎"), x0, y0 - 45);
    g.fb.shake_amp = saved_amp;
  }
  // 17. Skill overlays, status icons, the treasure and the boss curses.
  if (!hooks.overlay.empty()) {
    // The size and the unit are read afresh on each pass, because a hook may add units or statuses
    // and move their storage. The status is copied for the same reason.
    for (std::size_t i = 0; i < b.单位[static_cast<std::size_t>(l)].statuses.size(); ++i) {
      const Unit& cur = b.单位[static_cast<std::size_t>(l)];
      const Status& s = cur.statuses[i];
      if (static_cast<std::size_t>(find_status(cur, s.name)) != i) continue;
      if (const auto it = hooks.overlay.find(s.name); it != hooks.overlay.end()) {
        const Status copy = s;
        it->second(g, l, copy, xx, yy);
      }
    }
  }
  Unit& me = b.单位[static_cast<std::size_t>(l)];
  constexpr double icon_above = -70;
  struct Icon {
    const char* status;
    const char* sprite;
    double dy;
  };
  static constexpr Icon kIcons[] = {
      {"同心", "同心连接", 0},       {"白虎标记", "白虎标记", -70}, {"秦广反伤", "秦广反伤", -70},
      {"神行", "神行", -70},         {"沉默符号", "沉默", -70},     {"灼烧", "灼烧", -70},
      {"枯叶", "枯叶灵", -70},       {"混元", "混元盾", 0},         {"连击保护", "连击盾", 0},
      {"回蓝", "回蓝", -70},         {"水蛭上身", "水蛭", -30},     {"莲花护体", "莲花", 0},
      {"法力消耗", "法力消耗", -70},
  };
  // Icons use xx and yy, not the hit-shifted spot, and are never mirrored. Those sharing a height
  // overlap, with later table entries on top. They show even while the layers are hidden.
  for (const auto& icon : kIcons) {
    if (!has_status(me, icon.status)) continue;
    if (const Image* img = spr(icon.sprite)) plat.draw(*img, xx, yy + icon.dy);
  }
  // Mana bleeding away shows the mana picture every 10th frame.
  if (has_status(me, "负魔") && b.shijian % 10 == 0) {
    if (const Image* img = spr("回蓝")) plat.draw(*img, xx, yy + icon_above);
  }
  法宝(g, player, l);
  // Taken by index again after the treasure's turn, so no reference from before that call is used.
  Unit& again = b.单位[static_cast<std::size_t>(l)];
  if (has_status(again, "李靖")) {
    if (const Image* img = spr("李靖黑影")) plat.draw(*img, xx, yy);
  }
  if (has_status(again, "三眼封印")) {
    if (const Image* img = spr("三眼封印")) plat.draw(*img, xx, yy + icon_above);
  }
}

}  // namespace vk
