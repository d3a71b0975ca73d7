// The bosses of the heavenly halls: the golden-axe general before the rainbow tower, the ape
// general of the court hall, the three-eyed god and his hound, the true monkey king of the peach
// garden, the horse marshal, the fire mage, and the glutton of the beast forest.
#include <algorithm>
#include <cmath>

#include "effects/monster_side/families.h"
#include "stages/bosses/heaven/common.h"
#include "stages/monsters.h"

namespace vk::heaven {

namespace {

// Draws picture `name` turned by `degrees` over the monster. The picture's own side is the right:
// facing left it is mirrored, the angle is negated and the `_left` offsets apply, so both sides
// need their own pair of offsets. A missing or empty picture draws nothing.
void turned_overlay(Game& g, const MonsterLook& look, std::string_view name, double degrees,
                    double dx, double dy, double dx_left, double dy_left) {
  const Image* img = find_sprite(g, name);
  if (!img || !*img) return;
  const Image pic = look.right ? *img : 反(*img);
  const double x = look.x + (look.right ? dx : dx_left), y = look.y + (look.right ? dy : dy_left);
  const Turned t = 转动(pic, look.right ? degrees : -degrees, x, y);
  // The corner comes from `t.rect`, not from x and y, since turning a picture changes the size of
  // its box.
  g.p().draw(t.image, t.rect.x, t.rect.y);
}

// The heroes at the front of the list in box (below, above)/dx of monster `l`, chosen before any
// is struck; `then` runs on each after its blow.
template <class Then>
void strike_front(Game& g, std::int64_t l, double below, double above, double dx,
                  std::int64_t damage, Then&& then) {
  // Two slots are enough: the loop below looks at index 0, and at index 1 only when `贰` is 1.
  std::int64_t targets[2];
  int n = 0;
  for (std::int64_t h = 0; h <= (g.battle.贰 == 1 ? 1 : 0); ++h) {
    if (hero_box(g, h, l, below, above, dx)) targets[n++] = h;
  }
  for (int i = 0; i < n; ++i) {
    怪打(g, targets[i], l, damage);
    // The index is checked again after the blow, so `then` does not run on a place past the end of
    // the list.
    if (targets[i] < unit_count(g)) then(unit_ref(g, targets[i]));
  }
}

// --- 朱子真 -------------------------------------------------------------------------------------

// How long the stomp holds a hero it hits.
constexpr std::int64_t kStompHold = 30;

MoveEnd 朱子真(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  if (cooldown_over(g, u, "不晕", 180, 180)) {
    // The hold spans the whole move: 20 frames of wind-up and 50 of `践踏` make 70.
    add_status(u, "顿", 70);
    add_status(u, "准备", 20);
  }
  if (shows(u, "准备")) add_all(u, {"践踏", "怪霸体"}, 50);
  // The bomb starts only while neither stomp status is on the boss. Its hold of 80 is likewise the
  // 20 frames of `准备弹` plus the 60 of `弹完`.
  if (!has_status(u, "不") && !has_status(u, "准备") && !has_status(u, "践踏")) {
    add_status(u, "不", 360);
    add_status(u, "顿", 80);
    add_status(u, "准备弹", 20);
  }
  if (shows(u, "准备弹")) {
    quake(g, 3);
    add_status(u, "弹完", 60);
    // The single extra, 0, is the phase that `light_bomb` reads and advances.
    add_effect(g, u.height + 110, u.x, "巨光弹", u.facing, l, 9999, 24, {0.0});
  }
  return MoveEnd::Go;
}

// The axe's pose follows the move statuses, and the first match wins. Wind-up and stomp share the
// angle of 90 and differ only in dy, -30 against 30, so the axe shifts 60 pixels between them.
void 朱子真_weapon(Game& g, std::int64_t l, MonsterLook& look) {
  const Unit& u = unit_ref(g, l);
  if (has_status(u, "准备")) {
    turned_overlay(g, look, "大金斧", 90, -30, -30, 30, -30);
  } else if (has_status(u, "践踏")) {
    turned_overlay(g, look, "大金斧", 90, -30, 30, 30, 30);
  } else if (has_status(u, "准备弹")) {
    turned_overlay(g, look, "大金斧", 135, -180, -60, 90, -60);
  } else if (has_status(u, "弹完")) {
    turned_overlay(g, look, "大金斧", 45, 0, -150, -90, -150);
  } else {
    overlay(g, look, "大金斧");
  }
}

// The stomp's blows are dealt here, from the drawing hook, and not in the move step.
void 朱子真_post(Game& g, std::int64_t l, MonsterLook& look) {
  const Unit& u = unit_ref(g, l);
  if (has_status(u, "准备弹")) overlay(g, look, "巨光弹", 0, -120);
  if (!has_status(u, "践踏")) return;
  overlay(g, look, "践踏", -60, -90, -90, -90);
  // The shared frame counter sets the rhythm, not the age of the status: a stomp of 50 frames
  // meets a multiple of 10 five times. The hold of 30 outlasts the gap of 10, so a hero who is hit
  // stays held until the next blow.
  if (!every_frames(g, 10)) return;
  quake(g, 5);
  strike_front(g, l, 60, 120, 240, 3000, [](Unit& h) {
    if (h.hero()) add_all(h, {"顿", "受击"}, kStompHold);
  });
}

// --- 袁洪 -------------------------------------------------------------------------------------

constexpr std::int64_t kUnitCap = 30;

// Three parts run in order: the split at low life, the roll, and a joint roll with lightning that
// opens only once the anger is gone. The unit reference is taken anew between them because the
// unit list may change.
MoveEnd 袁洪(Game& g, std::int64_t& l) {
  Battle& b = g.battle;
  {
    // This reference lives only inside the block: `push_back` below can move the whole list and
    // would leave it dangling.
    Unit& u = unit_ref(g, l);
    // The split, once: the copy shares everything but the anger.
    if (u.hp <= 5000000 && has_status(u, "愤怒")) {
      // The anger goes before the copy is made, so neither of the two can split again. It goes
      // even when the list is too full for a copy.
      remove_statuses(u, "愤怒");
      // `贰` counts towards the cap: with `贰` at 1 a copy is still made at 28 units, but not at 29.
      if (unit_count(g) + b.贰 < kUnitCap) {
        // The copy is a separate object, so growing the list cannot disturb its source halfway.
        Unit copy = u;
        b.单位.push_back(std::move(copy));
      }
    }
  }
  Unit& u = unit_ref(g, l);
  if (cooldown_over(g, u, "不滚", 230, 230)) add_all(u, {"滚动", "不转向"}, 60);
  if (has_status(u, "滚动")) {
    // The speed is set again on each step of the roll, and `不转向` lasts as long as the roll, 60
    // frames.
    u.vx = u.facing == 1 ? 12 : -12;
    // At one round of blows per 5 frames, a roll of 60 frames holds at most 12 of them, while the
    // joint roll of 90 holds 18.
    if (every_frames(g, 5)) hit_front_heroes(g, l, 60, 120, 120, 7000);
  }
  Unit& m = unit_ref(g, l);
  // The whole of side 0 takes part, whatever its kind. Putting `不电` on all of them keeps a split
  // copy from starting the same move right afterwards.
  if (!has_status(m, "愤怒") && !has_status(m, "滚动") && !has_status(m, "不电")) {
    for (auto& any : b.单位) {
      if (any.side != 0) continue;
      add_status(any, "不电", 460);
      add_all(any, {"滚动", "电"}, 90);
      add_status(any, "不", 240);
      add_status(any, "顿", 230);
      any.facing = 1;
    }
    Unit& k = unit_ref(g, l);
    // All the others were turned to face 1, so this unit rolls the opposite way.
    k.facing = 0;
    // Only this unit gets the wind-up, so the lightning is released once and not once per roller.
    // Its 100 frames outlast the roll of 90.
    add_status(k, "准备电", 100);
  }
  if (shows(unit_ref(g, l), "准备电")) {
    quake(g, 5);
    // The two chains start at this unit's height plus 30 and run towards each other, from 240 left
    // of the camera's edge and from 2040 right of it.
    const double h = unit_ref(g, l).height + 30, cam = b.zsj.x;
    add_effect(g, h, cam - 240, "袁洪电", 1, -1, 40, 120, {8.0, 1.0});
    add_effect(g, h, cam + 2040, "袁洪电", 0, -1, 40, 120, {8.0, 1.0});
  }
  return MoveEnd::Go;
}

void 袁洪_post(Game& g, std::int64_t l, MonsterLook& look) {
  if (has_status(unit_ref(g, l), "电")) overlay(g, look, "电球");
}

// --- 二郎神 and 邪·二郎神
// -------------------------------------------------------------------------

bool seal(Unit& u) {
  // Starts the stare when its cooldown is absent and answers true, which tells the caller to start
  // nothing else. The lock of 40 runs 10 frames beyond the stare; the sealing itself is done in
  // `二郎神_eye`.
  if (has_status(u, "不封")) return false;
  add_status(u, "不封", 600);
  add_all(u, {"对视", "顿"}, 30);
  add_status(u, kLock, 40);
  return true;
}

MoveEnd 二郎神(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  // The order matters: with the lock on, `seal` is not even called, so its cooldown is not spent.
  // Once the lock is off, the stare comes before the other moves.
  if (casting(u) || seal(u)) return MoveEnd::Go;
  // Only the statuses are set here; the jump to the hero happens in `二郎神_weapon` on the last frame
  // of `瞬移`.
  if (!has_status(u, "不瞬")) {
    add_status(u, "不瞬", 400);
    add_all(u, {"顿", "瞬移", kLock}, 30);
  } else if (!has_status(u, "不三连")) {
    add_status(u, "不三连", 200);
    add_status(u, "顿", 40);
    // The 39 frames are a countdown that `二郎神_weapon` reads: 39 to 28 are the wind-up, then come
    // three slashes of 9 frames.
    add_status(u, "三连", 39);
    add_status(u, kLock, 40);
  }
  return MoveEnd::Go;
}

MoveEnd 邪二郎神(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  // The same gate as for `二郎神`, followed by the dogs and then the dark balls. As an else-if chain,
  // it starts one move at most per step.
  if (casting(u) || seal(u)) return MoveEnd::Go;
  const Camera cam = g.battle.zsj;
  if (!has_status(u, "不狗")) {
    add_status(u, "不狗", 400);
    add_status(u, "顿", 60);
    add_status(u, kLock, 70);
    u.vy = 4;
    const int facing = u.facing;
    for (int z = 0; z <= 6; ++z) {
      // Seven dogs form a slanted wall: z = 0 flies at `offset` + 230, and z = 6 at `offset` + 770
      // and 240 further out. They come from behind the boss's back or front according to `facing`,
      // always flying the way it faces.
      const double h = cam.offset + 230 + 90 * z;
      if (facing == 0) {
        add_effect(g, h, cam.x + k总宽 + 40 * z, "飞狗", 0, -1, 200, 12);
      } else {
        add_effect(g, h, cam.x - 120 - 40 * z, "飞狗", 1, -1, 200, 12);
      }
    }
  } else if (!has_status(u, "不丢")) {
    add_status(u, "不丢", 600);
    add_status(u, "顿", 30);
    add_status(u, kLock, 40);
    u.vy = 4;
    recoil(u, 4);
    for (int i = 0; i < 2; ++i) {
      const auto vy = static_cast<double>(g.randint(-7, 7));
      const auto vx = static_cast<double>(g.randint(-7, 7));
      const Unit& m = unit_ref(g, l);
      // The effect's own speed is 0 because `dark_ball` moves it by the two extras, vertical
      // first. Both balls leave from the same point and part only through their random speeds.
      add_effect(g, m.height, m.x, "黑球", m.facing, -1, 900, 0, {vy, vx});
    }
  }
  return MoveEnd::Go;
}

// The third eye: when the stare ends every hero's life is sealed where it stands.
void 二郎神_eye(Game& g, std::int64_t l, MonsterLook& look) {
  const Unit& u = unit_ref(g, l);
  if (!has_status(u, "对视")) return;
  if (const Image* img = find_sprite(g, "天眼")) {
    g.p().draw(反(*img), look.x + (look.right ? 50 : 0), look.y);
  }
  // The eye is drawn through the stare, but the seal is applied only when `shows` reports its
  // moment.
  if (!shows(u, "对视")) return;
  for (auto& h : g.battle.单位) {
    // Each hero's entry carries that hero's own `hp` at this instant, for 300 frames.
    if (h.hero()) add_status(h, "三眼封印", 300, {h.hp});
  }
}

// Besides drawing the spear, this hook carries out the triple slash and the end of the teleport.
// The branches return early, so the slash replaces the spear and the resting pose is drawn only
// when no move is on.
void 二郎神_weapon(Game& g, std::int64_t l, MonsterLook& look) {
  Unit& u = unit_ref(g, l);
  if (const int k = find_status(u, "三连"); k >= 0) {
    const std::int64_t left = u.statuses[static_cast<std::size_t>(k)].frames;
    // The countdown is cut into 27 to 19, 18 to 10 and 9 to 1. Above 27 there is no slash picture,
    // and nothing is drawn.
    const char* slash = left >= 19 && left <= 27   ? "三连1"
                        : left >= 10 && left <= 18 ? "三连2"
                        : left >= 1 && left <= 9   ? "三连3"
                                                   : nullptr;
    if (slash) {
      // The slash slides outwards by the square of r, up to 90 pixels. In the second slash, `left`
      // 18 gives r = 1 and s of about 1.1, while `left` 10 gives r = 9 and s = 90.
      const auto r = static_cast<double>(9 - left % 10);
      const double s = r * r * 180 / 81 / 2;
      if (const Image* img = find_sprite(g, slash)) {
        if (look.right) {
          g.p().draw(反(*img), look.x + s, look.y - 150);
        } else {
          g.p().draw(*img, look.x - 90 - s, look.y - 150);
        }
      }
    }
    // One blow per slash, on the first frame of each range. The reach is tested anew each time, so
    // a hero who has left it escapes the later blows.
    if (left == 27 || left == 18 || left == 9) {
      if (const std::int64_t t = hero_in_reach(g, l, 240, 120, 180); t >= 0) 怪打(g, t, l, 30000);
    }
    return;
  }
  if (has_status(u, "对视")) {
    turned_overlay(g, look, "三尖两刃枪", 90, -30, -50, -30, -50);
    return;
  }
  if (const int k = find_status(u, "瞬移"); k >= 0) {
    // The spear trembles by up to 5 pixels each way while the teleport winds up.
    const auto jx = static_cast<double>(g.randint(-5, 5)),
               jy = static_cast<double>(g.randint(-5, 5));
    overlay(g, look, "三尖两刃枪", -30 + jx, -30 + jy);
    // The entry is read through index k before any status is added below.
    if (u.statuses[static_cast<std::size_t>(k)].frames == 1) {
      // The triple slash follows directly, with the same timing as in `二郎神` but a cooldown of 300
      // instead of 200. It starts even when there is no hero to step to.
      add_status(u, "不三连", 300);
      add_status(u, "顿", 40);
      add_status(u, "三连", 39);
      add_status(u, kLock, 40);
      // It steps out 120 in front of the hero, 60 above it, facing it.
      if (const std::int64_t t = target_hero(g, l); t >= 0) {
        const Unit& h = unit_ref(g, t);
        const double ahead = h.facing == 1 ? 120 : -120;
        Unit& m = unit_ref(g, l);
        m.x = h.x + ahead;
        m.height = h.height + 60;
        // A hero at x 1000 facing 1 puts the god at 1120, facing 0; a hero facing 0 puts him at
        // 880, facing 1.
        m.facing = m.x > h.x ? 0 : 1;
      }
    }
    return;
  }
  overlay(g, look, "三尖两刃枪", -30, -30);
}

// --- 哮天犬 and 邪·哮天犬
// -------------------------------------------------------------------------

MoveEnd 哮天犬(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  // This only begins the wind-up; `哮天犬_pre` turns it into the charge. The cooldown is not asked
  // while the lock is on.
  if (!casting(u) && cooldown_over(g, u, "不冲", 300, 300)) {
    add_all(u, {"顿", "无敌", "准备"}, 30);
    add_status(u, kLock, 40);
  }
  return MoveEnd::Go;
}

void 哮天犬_pre(Game& g, std::int64_t l, MonsterLook& look) {
  // This is the shift of the resting picture. The wind-up cancels it fully and the charge by half.
  look.y += 60;
  Unit& u = unit_ref(g, l);
  if (const int k = find_status(u, "准备"); k >= 0) {
    look.drawn = "狗蓄";
    look.x -= 30;
    look.y -= 60;
    // On the last wind-up frame the charge is added, and the block below already acts on it in the
    // same call, so its picture wins.
    if (u.statuses[static_cast<std::size_t>(k)].frames == 1) {
      add_status(u, "顿", 45);
      add_all(u, {"冲", "无敌", kLock}, 40);
    }
  }
  if (has_status(u, "冲")) {
    u.vx = u.facing == 1 ? 14 : -14;
    look.drawn = "狗冲";
    look.x -= 30;
    look.y -= 30;
    if (every_frames(g, 2)) {
      const Unit* first = unit_at(g, 0);
      // The first unit's defense is added to the damage, so a defense of 800 makes the blow 5800.
      // An empty list counts as 0.
      const std::int64_t defense = first ? first->defense : 0;
      hit_front_heroes(g, l, 60, 120, 90, 5000 + defense);
    }
  }
}

MoveEnd 邪哮天犬(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  if (!casting(u) && cooldown_over(g, u, "不炮", 900, 900)) {
    add_all(u, {"顿", "准备", kLock}, 40);
    // `被吸` covers the whole cannon move: 40 frames of wind-up and 150 of fire make 190.
    add_status(u, "被吸", 190);
  }
  return MoveEnd::Go;
}

void 邪哮天犬_pre(Game& g, std::int64_t l, MonsterLook& look) {
  Unit& u = unit_ref(g, l);
  if (shows(u, "准备")) add_all(u, {"顿", "射爆", "无敌", kLock}, 150);
  if (has_status(u, "射爆")) {
    look.drawn = "狗炮";
    look.x += 30;
    look.y += 30;
    const double sign = u.facing == 1 ? 1 : -1;
    const double h = u.height + 20, x = u.x;
    const int facing = u.facing;
    // The beam is a stream of separate pieces, one per 5 frames, each flying on by itself.
    if (every_frames(g, 5)) add_effect(g, h, x + 120 * sign, "激光", facing, -1, 100, 24);
    // The muzzle lives only 2 frames and is added again on each call, so it stays at the dog's
    // mouth and vanishes soon after the firing ends.
    add_effect(g, h, x + 90 * sign, "激光口", facing, -1, 2, 0.01);
  } else {
    look.y += 60;
  }
  Unit& dog = unit_ref(g, l);
  if (!has_status(dog, "被吸")) return;
  // The god wields the dog like a cannon.
  auto& units = g.battle.单位;
  for (std::size_t i = 0; i < units.size(); ++i) {
    Unit& god = units[i];
    if (god.side != 0 || (god.name != "二郎神" && god.name != "邪·二郎神")) continue;
    // The dog is moved to the god, yet the god takes the dog's facing, so the shot decides where
    // both look.
    Unit& d = unit_ref(g, l);
    pull_toward(d, god.height, god.x);
    god.facing = d.facing;
    // Two frames are enough because they are renewed on each call. When `被吸` runs out, the god is
    // free again almost at once.
    add_all(god, {kLock, "怪霸体", "顿"}, 2);
  }
}

// --- 真·弥猴王 ---------------------------------------------------------------------------------

MoveEnd 真弥猴王(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  // The throw waits for the whirlwind to end, and the test further down keeps the whirlwind from
  // starting during the throw's wind-up.
  if (!has_status(u, "不") && !has_status(u, "转风")) {
    add_status(u, "不", 300);
    add_all(u, {"顿", "准备"}, 20);
  }
  if (shows(u, "准备")) {
    add_status(u, "顿", 20);
    // The staff is owned by this unit and leaves 60 above its height.
    add_effect(g, u.height + 60, u.x, "真·丢棍", u.facing, l, 120, 15);
    recoil(unit_ref(g, l), 4);
  }
  Unit& m = unit_ref(g, l);
  if (!has_status(m, "不转") && !has_status(m, "准备")) {
    const std::int64_t t = target_hero(g, l);
    // The hero must be closer than 140. The cooldown is set only when the spin really starts, so
    // until then the distance is tested on each step.
    if (t >= 0 && jdz(unit_ref(g, t).x - m.x) < 140) {
      Unit& k = unit_ref(g, l);
      add_all(k, {"转风", "顿", "无敌", "怪霸体"}, 240);
      // The cooldown includes the 240 frames of spinning, which leaves 430 before the next one.
      add_status(k, "不转", 670);
    }
  }
  return MoveEnd::Go;
}

// A whirlwind that turns every `flip` frames and strikes every `period`.
template <const char* Picture, int Flip, int Period, int Damage, int Above, int Dx>
void whirlwind_pre(Game& g, std::int64_t l, MonsterLook& look) {
  Unit& u = unit_ref(g, l);
  if (!has_status(u, "转风")) return;
  // Facing is 0 or 1, so 1 - facing swaps the two. Both rhythms follow the shared frame counter.
  if (every_frames(g, Flip)) u.facing = 1 - u.facing;
  look.drawn = Picture;
  look.x -= 120;
  look.y -= 180;
  if (every_frames(g, Period)) hit_front_heroes(g, l, 60, Above, Dx, Damage);
}
// The pictures need named arrays because a string literal cannot be a template argument.
constexpr char k猴龙卷风[] = "猴龙卷风";
constexpr char k邪龙卷风[] = "邪龙卷风";

void 真弥猴王_post(Game& g, std::int64_t l, MonsterLook& look) {
  if (!has_status(unit_ref(g, l), "准备")) return;
  if (const Image* img = find_sprite(g, "丢棍")) {
    // The staff is mirrored on alternate frames, which makes it seem to spin. Facing right, even
    // frames are plain; facing left, odd ones are.
    const bool plain = (g.battle.shijian % 2 == 0) == look.right;
    g.p().draw(plain ? *img : 反(*img), look.x, look.y);
  }
}

// --- 马天君 -----------------------------------------------------------------------------------

MoveEnd 马天君(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  // Moves are tried in the order wind, whirlwind, thunder, and each start ends or completes the
  // step, so one begins at a time.
  if (casting(u)) return MoveEnd::Go;
  if (!has_status(u, "邪风")) {
    add_status(u, "邪风", 190);
    add_all(u, {"顿", kLock}, 30);
    u.vy = 6;
    // Two winds leave in opposite directions, whatever the boss's facing.
    add_effect(g, u.height + 30, u.x, "邪风", 1, -1, 150, 9);
    add_effect(g, u.height + 30, u.x, "邪风", 0, -1, 150, 9);
    return MoveEnd::Go;
  }
  if (!has_status(u, "不转")) {
    const std::int64_t t = target_hero(g, l);
    // With no hero closer than 140 the cooldown stays unspent and control falls through to the
    // thunder.
    if (t >= 0 && jdz(unit_ref(g, t).x - u.x) < 140) {
      add_status(u, "不转", 410);
      add_all(u, {"转风", "顿", kLock, "无敌", "怪霸体"}, 120);
      return MoveEnd::Go;
    }
  }
  if (!has_status(u, "落雷")) {
    add_status(u, "落雷", 310);
    add_all(u, {"顿", kLock}, 30);
    u.vy = 6;
    // Thunder falls on every hero at once.
    for (std::int64_t i = 0; i < unit_count(g); ++i) {
      const Unit& h = unit_ref(g, i);
      if (!h.hero()) continue;
      add_effect(g, h.height + 120, h.x, "邪落雷", 1, -1, 20, 0.01);
      // The blow does not depend on distance or on the picture above the hero. `h` is not used
      // after it, and the loop asks for the count again on each round, since the list may have
      // changed.
      怪打(g, i, l, 4000);
    }
  }
  return MoveEnd::Go;
}

// --- Ulmsee ---------------------------------------------------------------------------------

MoveEnd Ulmsee(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  if (casting(u)) return MoveEnd::Go;
  // The else-if order is the priority: pillars, wave, orbs, healing. The healing, last in line,
  // starts only when the other three are cooling down.
  if (!has_status(u, "火爆")) {
    add_status(u, "火爆", 740);
    add_all(u, {"施法", "顿", kLock}, 45);
    const int facing = u.facing;
    for (std::int64_t i = 0; i < unit_count(g); ++i) {
      const Unit& h = unit_ref(g, i);
      // The mark takes the hero's x at the moment of casting and has speed 0, so it does not
      // follow him.
      if (h.hero()) add_effect(g, 620, h.x - 30, "特水魔爆二段假火", facing, -1, 30, 0);
    }
  } else if (!has_status(u, "火波")) {
    // The monk's ice wave turned to fire, with its sound.
    play(g, "冰龙波");
    add_status(u, "火波", 210);
    add_all(u, {"施法", "顿", kLock}, 30);
    add_effect(g, u.height - 50, u.x, "特冰龙波火", u.facing, -1, 150, 9);
    recoil(unit_ref(g, l), 5);
  } else if (!has_status(u, "玄火")) {
    add_status(u, "玄火", 370);
    add_all(u, {"施法", "顿", kLock}, 30);
    play(g, "烈焰风暴");
    const double h = u.height, x = u.x;
    // The orb on the left faces right and the one on the right faces left, so they start towards
    // each other across the mage. Each gets its own random height.
    add_effect(g, h + static_cast<double>(g.randint(-30, 30)), x - 60, "特圣光球火", 1, -1, 360, 20,
               {3.0, 1.0});
    add_effect(g, h + static_cast<double>(g.randint(-30, 30)), x + 60, "特圣光球火", 0, -1, 360, 20,
               {3.0, 1.0});
  } else if (!has_status(u, "火血")) {
    add_status(u, "火血", 1800);
    add_status(u, "施法", 70);
    add_all(u, {"顿", kLock}, 80);
    add_status(u, "回血", 70);
    // The healing comes at once and is capped: with a maximum of 5000 and 4800 left, the sum of
    // 5300 becomes 5000. `回血` only keeps the picture on for 70 frames.
    u.hp = std::min(u.max_hp, u.hp + fdiv(u.max_hp, 10));
  }
  return MoveEnd::Go;
}

void Ulmsee_weapon(Game& g, std::int64_t l, MonsterLook& look) {
  if (has_status(unit_ref(g, l), "施法")) {
    overlay(g, look, "噬魔杖", 30, 0, -30, 0);
  } else {
    overlay(g, look, "噬魔杖");
  }
}

void Ulmsee_post(Game& g, std::int64_t l, MonsterLook& look) {
  if (has_status(unit_ref(g, l), "回血")) overlay(g, look, "特天降甘露火", 0, -30);
}

// --- 饕餮 -------------------------------------------------------------------------------------

MoveEnd 饕餮(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  // The fireball asks only for its own cooldown, while the inhaling also waits for the lock to be
  // off.
  if (!has_status(u, "不吐")) {
    add_status(u, "不吐", 150);
    add_status(u, "顿", 30);
    add_status(u, kLock, 40);
    recoil(u, 3);
    add_effect(g, u.height + 20, u.x, "绿火球", u.facing, l, 60, 10);
  } else if (!casting(u) && !has_status(u, "不")) {
    add_status(u, "不", 310);
    add_status(u, "顿", 30);
    add_status(u, "吸", 40);
    add_status(u, "准备", 30);
  }
  Unit& m = unit_ref(g, l);
  if (shows(m, "准备")) {
    // The hold of 80 equals the life of the vines, so the boss stands still while they are out.
    add_all(m, {"顿", "怪霸体"}, 80);
    const auto floor = static_cast<double>(g.battle.dbb) + 30;
    add_effect(g, floor, m.x, "藤蔓1", 1, -1, 80, 0.0001, {21.6, 5.0, 1.0});
    add_effect(g, floor, m.x, "藤蔓1", 0, -1, 80, 0.0001, {21.6, 5.0, 1.0});
  }
  return MoveEnd::Go;
}

void 饕餮_post(Game& g, std::int64_t l, MonsterLook& look) {
  if (!has_status(unit_ref(g, l), "吸")) return;
  overlay(g, look, "饕餮吸", 150, 30, -30, 30);
  // Pulling sets the speed of all heroes, however far away, so an inhaling of 40 frames tugs them
  // up to four times.
  if (every_frames(g, 10)) pull_heroes(g, l);
}

// --- Effects ---------------------------------------------------------------------------------

// "巨光弹": the golden axe's light bomb crosses the screen, turns at its edge, climbs out of
// sight and comes down again.  Extra: phase 0, 1, 2.
StepEnd light_bomb(Game& g, std::size_t l, EffectVisit& v) {
  Effect& e = g.battle.ufo[l];
  v.sx -= 60;
  v.sy -= 90;
  e.speed -= 0.1;
  const double left = g.battle.zsj.x, right = left + k总宽;
  // The phase is read once, so a change made below takes effect on the next visit.
  const auto phase = static_cast<std::int64_t>(extra_at(e, 0));
  if (phase == 0) {
    // Direction and position are tested together, so a bomb that is still outside the screen but
    // flying inwards is not turned.
    if (e.dir == 1 && e.x > right) {
      e.dir = 0;
      set_extra(e, 0, 1);
    } else if (e.dir == 0 && e.x < left) {
      e.dir = 1;
      set_extra(e, 0, 1);
    }
  } else if (phase == 1) {
    e.height += e.speed;
    if (e.height > 756) {
      set_extra(e, 0, 2);
      // The long first life is replaced by 180 frames, which limits the way down.
      e.life = 180;
    }
  } else {
    e.height -= e.speed;
  }
  const std::int64_t hero = nearest_hero(g, e.x);
  if (hero_in_box(g, hero, e, 120, 120)) {
    strike_hero(g, hero, 6000, -1, owner_as_attacker(g, e, "朱子真"));
  }
  return StepEnd::Draw;
}

// "黑球": the dark god's balls home on the hero nearest by |dh| + |dx|.  Extras: vy and the
// horizontal speed.
StepEnd dark_ball(Game& g, std::size_t l, EffectVisit& v) {
  v.flag = 1;
  const auto& units = g.battle.单位;
  Effect& e = g.battle.ufo[l];
  // -1 means no hero so far. On equal distances the earlier one in the list is kept.
  std::int64_t best = -1;
  double dist = 0;
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (!units[i].hero()) continue;
    const double d = jdz(units[i].height - e.height) + jdz(units[i].x - e.x);
    if (best < 0 || d < dist) {
      best = static_cast<std::int64_t>(i);
      dist = d;
    }
  }
  double vy = extra_at(e, 0), vx = extra_at(e, 1);
  if (best >= 0 && every_frames(g, 10)) {
    const Unit& h = units[static_cast<std::size_t>(best)];
    // Steering moves each speed by 0.5 and then clamps it to 6. A ball launched at 7 with the hero
    // above goes 7.5, then 6; one at -3 becomes -2.5.
    vy = std::clamp(vy + (h.height > e.height ? 0.5 : -0.5), -6.0, 6.0);
    vx = std::clamp(vx + (h.x > e.x ? 0.5 : -0.5), -6.0, 6.0);
    set_extra(e, 0, vy);
    set_extra(e, 1, vx);
  }
  // The ball keeps drifting at its last speeds between corrections, and also when no hero is left.
  e.height += vy;
  e.x += vx;
  if (best >= 0 && every_frames(g, 5)) {
    const Unit& h = units[static_cast<std::size_t>(best)];
    // The distance is measured again because the ball has just moved. The two parts are added: 40
    // and 20 still hit, 40 and 30 do not.
    if (jdz(h.height - e.height) + jdz(h.x - e.x) <= 60) strike_hero(g, best, 30000);
  }
  return StepEnd::Draw;
}

// The laser beam flickers between two pictures.
StepEnd laser(Game& g, std::size_t l, EffectVisit& v);

// "特水魔爆二段假火": the fire mage's pillar strikes the heroes below its top as it erupts, with
// the last unit of the list as the attacker when that is a monster.
void fire_pillar_erupts(Game& g, std::size_t l, EffectVisit&) {
  pillar_erupts(g, l, "特水魔爆二段火", 11000);
}

// Runs after the blow, so the burn carries a 25th of the life that is left: 10000 gives 400. The
// index is checked first, since the blow may have shortened the list.
void burns_25(Game& g, std::int64_t hero, std::size_t) {
  if (hero >= unit_count(g)) return;
  Unit& h = unit_ref(g, hero);
  if (h.hero()) add_status(h, "灼烧", 480, {fdiv(h.hp, 25)});
}
// Used as the `before` hook: the share is taken from the life before the blow, and the burn lasts
// 300 frames instead of 480.
void burns_25_short(Game& g, std::int64_t hero, std::size_t) {
  if (hero >= unit_count(g)) return;
  Unit& h = unit_ref(g, hero);
  if (h.hero()) add_status(h, "灼烧", 300, {fdiv(h.hp, 25)});
}

// The vines creep out; at life 40 each link hardens into a thorn wall.
StepEnd vine(Game& g, std::size_t l, EffectVisit& v);

constexpr StraightRow k飞狗{.damage = 90000};
constexpr StraightRow k邪风{.damage = 6000, .draw_dx = -30, .draw_dy = -30};
constexpr StraightRow k绿火球{.damage = 30000};
// Shared by the beam, through `laser`, and by the muzzle, so both strike with the same box and
// damage.
constexpr HazardRow k激光{.box = {30, 30, 60}, .blow = {.damage = 20000}};
constexpr HazardRow k特冰龙波火{
    .period = 12, .box = box(90, 60), .blow = {.damage = 2000, .aimed = true, .after = burns_25}};
// At one blow per 5 frames, a wall that stands for 40 frames has time for eight.
constexpr HazardRow k藤蔓2{
    .period = 5, .box = box(90, 90), .blow = {.damage = 9000}, .draw_dx = -30, .draw_dy = -30};
constexpr MarkRow k火柱假{.turn = fire_pillar_erupts};
constexpr ChainRow k袁洪电{.decay = 120,
                           .reset = 120,
                           .period = 5,
                           .box = box(60, 60),
                           .blow = {.damage = 9000},
                           .left_field = 0};
constexpr ChainRow k特圣光球火{.decay = 2.4,
                               .reset = 20,
                               .period = 14,
                               .box = box(60, 60),
                               .blow = {.damage = 1000, .before = burns_25_short},
                               .left_field = 0};
// The vine never strikes (period 0): it has no box and no blow.
constexpr ChainRow k藤蔓1{
    .decay = 2.4, .reset = 21.6, .period = 0, .box = {}, .blow = {}, .left_field = 0};

StepEnd laser(Game& g, std::size_t l, EffectVisit& v) {
  // The picture is drawn by lot on each visit and does not affect the blow.
  v.drawn = g.randint(0, 1) == 0 ? "激光1" : "激光2";
  return lingering_hazard(g, l, v, k激光);
}

StepEnd vine(Game& g, std::size_t l, EffectVisit& v) {
  const StepEnd end = chain_wave(g, l, v, k藤蔓1);
  v.sy += 30;
  // Taken only after `chain_wave`, so the reference holds even if that call adds links to the
  // list.
  Effect& e = g.battle.ufo[l];
  // 40 is half the life of 80 that `饕餮` gives the vine, so it creeps and stands for equal times.
  // Speed 0 then keeps the wall in place.
  if (e.life == 40) {
    turn_into(e, "藤蔓2", 40);
    e.speed = 0;
  }
  return end;
}

}  // namespace

// The keys are unit names and must match them exactly, including the dot that the function names
// lack. A row already present under the same key is replaced.
void add_palace_moves(MonsterRows& r) {
  r.move.insert_or_assign("朱子真", 朱子真);
  r.move.insert_or_assign("袁洪", 袁洪);
  r.move.insert_or_assign("二郎神", 二郎神);
  r.move.insert_or_assign("邪·二郎神", 邪二郎神);
  r.move.insert_or_assign("哮天犬", 哮天犬);
  r.move.insert_or_assign("邪·哮天犬", 邪哮天犬);
  r.move.insert_or_assign("真·弥猴王", 真弥猴王);
  r.move.insert_or_assign("马天君", 马天君);
  r.move.insert_or_assign("Ulmsee", Ulmsee);
  r.move.insert_or_assign("饕餮", 饕餮);
  r.weapon.insert_or_assign("朱子真", 朱子真_weapon);
  r.post_draw.insert_or_assign("朱子真", 朱子真_post);
  r.post_draw.insert_or_assign("袁洪", 袁洪_post);
  r.weapon.insert_or_assign("二郎神", 二郎神_weapon);
  r.post_draw.insert_or_assign("二郎神", 二郎神_eye);
  r.post_draw.insert_or_assign("邪·二郎神", 二郎神_eye);
  r.pre_draw.insert_or_assign("哮天犬", 哮天犬_pre);
  r.pre_draw.insert_or_assign("邪·哮天犬", 邪哮天犬_pre);
  // Turns every 3 frames and strikes every 15 for 1200, so a spin of 240 frames has 16 rounds of
  // blows.
  r.pre_draw.insert_or_assign("真·弥猴王", whirlwind_pre<k猴龙卷风, 3, 15, 1200, 360, 120>);
  r.post_draw.insert_or_assign("真·弥猴王", 真弥猴王_post);
  // A spin of 120 frames with a blow every 10 gives 12 rounds of 4003.
  r.pre_draw.insert_or_assign("马天君", whirlwind_pre<k邪龙卷风, 5, 10, 4003, 360, 120>);
  r.weapon.insert_or_assign("Ulmsee", Ulmsee_weapon);
  r.post_draw.insert_or_assign("Ulmsee", Ulmsee_post);
  r.post_draw.insert_or_assign("饕餮", 饕餮_post);
}

// The keys are the kind names given to `add_effect` and `turn_into`; a changed name has to be
// changed in both places.
void add_palace_effects(EffectSteps& s) {
  auto& m = s.step;
  m.insert_or_assign("巨光弹", light_bomb);
  m.insert_or_assign("黑球", dark_ball);
  m.insert_or_assign("飞狗", straight<k飞狗>);
  m.insert_or_assign("邪风", straight<k邪风>);
  m.insert_or_assign("绿火球", straight<k绿火球>);
  m.insert_or_assign("激光", laser);
  m.insert_or_assign("激光口", hazard<k激光>);
  m.insert_or_assign("特冰龙波火", hazard<k特冰龙波火>);
  m.insert_or_assign("藤蔓1", vine);
  m.insert_or_assign("藤蔓2", hazard<k藤蔓2>);
  m.insert_or_assign("特水魔爆二段假火", mark<k火柱假>);
  m.insert_or_assign("袁洪电", chain<k袁洪电>);
  m.insert_or_assign("特圣光球火", chain<k特圣光球火>);
  m.insert_or_assign("真·丢棍", staff<1000>);
}

}  // namespace vk::heaven
