// Drawing a monster: the hops of the puppet, the size offset, the linked deaths, the pre-draw
// rows of its kind, the body with its hit shake, turn and red flash, the weapon overlay and the
// post-draw rows, where the strikes tied to its poses run.
#include "effects/monster_drawing.h"

#include <algorithm>
#include <array>

#include "app/game.h"
#include "battle/arith.h"
#include "battle/damage.h"
#include "battle/units.h"
#include "effects/effects.h"
#include "stages/monsters/moves.h"
#include "stages/monsters/rows.h"

namespace vk {

namespace {

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::ranges::find(names, name) != names.end();
}

// Drawn with the background by the frame loop, not here.
constexpr std::array<std::string_view, 3> kDrawnWithBackground = {"鬼门", "蝙蝠石像", "转轮王·叁"};

// The puppet's hiding places in the rock garden at the end of its stage.
struct Spot {
  double x, height;
};
constexpr std::array<Spot, 5> kHideouts = {
    {{6048, 300}, {6828, 205}, {6288, 230}, {6503, 240}, {6378, 440}}};

// Kinds that die when their master is gone from the unit list.
struct Bond {
  std::string_view kind, master;
};
constexpr std::array<Bond, 2> kBonds = {{{"鲨鱼", "鲨魔王"}, {"真傀儡", "傀儡"}}};

// The puppet hops to another hiding place every 120 frames.
void puppet_hops(Game& g, std::int64_t l) {
  Unit& u = unit_ref(g, l);
  if (g.battle.shijian % 120 != 0 || has_status(u, "不")) return;
  add_status(u, "不", 120);
  const Spot s = kHideouts[static_cast<std::size_t>(g.randint(0, kHideouts.size() - 1))];
  u.x = s.x;
  u.height = s.height;
}

// A bound kind outlives its master by less than 300 frames, and dies without a reward.
void linked_death(Game& g, std::int64_t l) {
  Unit& u = unit_ref(g, l);
  for (const Bond& bond : kBonds) {
    if (u.name != bond.kind) continue;
    const auto& units = g.battle.单位;
    const bool master = std::ranges::any_of(
        units, [&](const Unit& m) { return m.side <= 0 && m.name == bond.master; });
    if (!master) u.hp = 0;
  }
}

// The red copy of the monster's own picture, made the first time it is needed.
const Image* red_copy(Game& g, std::string_view name) {
  if (!g.assets.红皮.contains(name)) make_red_copy(g, name);
  const auto it = g.assets.红皮.find(name);
  return it == g.assets.红皮.end() ? nullptr : &it->second;
}

void draw_turned(Game& g, const Image& img, double degrees, double x, double y) {
  const Turned t = 转动(img, degrees, x, y);
  g.p().draw(t.image, t.rect.x, t.rect.y);
}

// The body: shaken and turned back while "受击" lasts (red while the flash lasts), tilted
// forward while butting, plain otherwise.  Never shimmering.
void draw_body(Game& g, std::int64_t l, const MonsterLook& look) {
  const Unit& u = unit_ref(g, l);
  const Image* img = find_sprite(g, look.drawn);
  if (const int k = find_status(u, "受击"); k >= 0) {
    const std::int64_t d2 = fdiv(u.statuses[static_cast<std::size_t>(k)].frames, 2);
    const auto d = static_cast<double>(std::clamp<std::int64_t>(d2, 0, 5));
    const double shake = d2 % 2 == 0 ? d : -d;
    if (const int r = find_status(u, "变红");
        r >= 0 && u.statuses[static_cast<std::size_t>(r)].frames > 0) {
      if (const Image* red = red_copy(g, u.name)) img = red;
    }
    if (!img || !*img) return;
    draw_turned(g, look.right ? *img : 反(*img), 30, look.x + shake + (look.right ? -30 : 0),
                look.y - 20);
    return;
  }
  if (!img || !*img) return;
  const Image pic = look.right ? *img : 反(*img);
  if (has_status(u, "顶你")) {
    draw_turned(g, pic, -30, look.x + (look.right ? 0 : -30), look.y - 20);
    return;
  }
  g.p().draw(pic, look.x, look.y);
}

void run(Game& g, std::int64_t l, MonsterLook& look, const NameMap<DrawRow>& table) {
  if (table.empty()) return;
  if (const auto it = table.find(unit_ref(g, l).name); it != table.end()) it->second(g, l, look);
}

// --- Bodies the drawing knows ------------------------------------------------------------------

// The bull king winding up.
bool 牛魔王贰_body(Game& g, std::int64_t l, MonsterLook& look) {
  if (!has_status(unit_ref(g, l), "牛魔在准备")) return false;
  if (const Image* img = find_sprite(g, "牛魔准备")) {
    g.p().draw(look.right ? *img : 反(*img), look.x, look.y);
  }
  return true;
}

// The bull king's heart: its body is the giant drawn with the background.
bool 牛魔王叁_body(Game&, std::int64_t, MonsterLook&) {
  return true;
}

// The ape general rolls: a ball turning clockwise 15 degrees a frame.
bool 袁洪_body(Game& g, std::int64_t l, MonsterLook& look) {
  if (!has_status(unit_ref(g, l), "滚动")) return false;
  if (const Image* img = find_sprite(g, "滚动袁洪")) {
    const Image pic = look.right ? *img : 反(*img);
    draw_turned(g, pic, -15.0 * static_cast<double>(g.battle.shijian % 24), look.x, look.y);
  }
  return true;
}

}  // namespace

void add_common_drawing_rows(MonsterRows& r) {
  r.body.insert_or_assign("牛魔王·贰", 牛魔王贰_body);
  r.body.insert_or_assign("牛魔王·叁", 牛魔王叁_body);
  r.body.insert_or_assign("袁洪", 袁洪_body);
}

void draw_monster(Game& g, std::int64_t l, double xx, double yy) {
  const MonsterRows& rows = monster_rows();
  // 1.
  {
    const Unit& u = unit_ref(g, l);
    if (u.name == "傀儡") {
      puppet_hops(g, l);
      return;
    }
    if (listed(kDrawnWithBackground, u.name)) return;
  }
  // 2. The size offset.
  MonsterLook look;
  {
    const Unit& u = unit_ref(g, l);
    const auto grow = static_cast<double>(u.size - 1);
    look.x = xx - 30 * grow;
    look.y = yy - 60 * grow;
    look.drawn = u.name;
    look.right = u.facing == 1;
  }
  // 3.
  if (g.battle.shijian % 300 == 0) linked_death(g, l);
  const double amp = g.fb.shake_amp;
  // 4. Pre-draw rows: their overlays shimmer.
  g.fb.shake_amp = 1;
  run(g, l, look, rows.pre_draw);
  // 5.
  if (has_status(unit_ref(g, l), "隐身")) look.drawn = "空";
  // 6. The body, still.
  g.fb.shake_amp = 0;
  const auto body = rows.body.find(unit_ref(g, l).name);
  if (body == rows.body.end() || !body->second(g, l, look)) draw_body(g, l, look);
  // 7, 8. The weapon and the post-draw rows shimmer again.
  g.fb.shake_amp = 1;
  run(g, l, look, rows.weapon);
  run(g, l, look, rows.post_draw);
  // 9. The look was this frame's only: the amplitude goes back to what the frame had.
  g.fb.shake_amp = amp;
}

void overlay(Game& g, const MonsterLook& look, std::string_view name, double dx, double dy) {
  overlay(g, look, name, dx, dy, dx, dy);
}

void overlay(Game& g, const MonsterLook& look, std::string_view name, double dx, double dy,
             double dx_left, double dy_left) {
  const Jitter j = 抖xy(g, 1);
  const Image* img = find_sprite(g, name);
  if (!img || !*img) return;
  const double x = look.x + (look.right ? dx : dx_left) + j.x;
  const double y = look.y + (look.right ? dy : dy_left) + j.y;
  g.p().draw(look.right ? *img : 反(*img), x, y);
}

bool hero_box(const Game& g, std::int64_t hero, std::int64_t monster, double below, double above,
              double dx) {
  const auto& units = g.battle.单位;
  const auto n = static_cast<std::int64_t>(units.size());
  if (hero < 0 || hero >= n || monster < 0 || monster >= n) return false;
  const Unit& h = units[static_cast<std::size_t>(hero)];
  const Unit& m = units[static_cast<std::size_t>(monster)];
  return h.hero() && h.height > m.height - below && h.height < m.height + above &&
         jdz(h.x - m.x) < dx;
}

int hit_front_heroes(Game& g, std::int64_t l, double below, double above, double dx,
                     std::int64_t damage) {
  std::int64_t targets[2];
  int n = 0;
  for (std::int64_t h = 0; h <= (g.battle.贰 == 1 ? 1 : 0); ++h) {
    if (hero_box(g, h, l, below, above, dx)) targets[n++] = h;
  }
  for (int i = 0; i < n; ++i) 怪打(g, targets[i], l, damage);
  return n;
}

void punch_flurry(Game& g, std::int64_t l, const Flurry& f) {
  if (g.battle.shijian % f.period == 0) {
    if (const std::int64_t t = target_hero(g, l); t >= 0) {
      const Unit& h = unit_ref(g, t);
      const Unit& u = unit_ref(g, l);
      const Span s = reach_forward(g, l, f.forward);
      if (h.x >= s.left && h.x <= s.right && h.height > u.height - f.below &&
          h.height < u.height + f.above) {
        add_status(unit_ref(g, l), "顿", 20);
        怪打(g, t, l, f.damage);
      }
    }
  }
  const Unit& u = unit_ref(g, l);
  const auto spread = static_cast<std::int64_t>(f.spread);
  const auto dh = static_cast<double>(g.randint(-spread, spread));
  const auto dx = static_cast<double>(g.randint(-spread, spread));
  const double x = u.facing == 1 ? u.x + f.ahead : u.x - f.behind;
  add_effect(g, u.height + f.up + dh, x + dx, f.picture, u.facing, l, 4, 0);
}

}  // namespace vk
