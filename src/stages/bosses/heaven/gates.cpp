// The heavens' gates: the far-seeing archer and the far-hearing caller of the heavenly road, the
// giant of the southern gate, and the four heavenly kings of the four halls.
#include <cmath>

#include "effects/monster_side/families.h"
#include "stages/bosses/heaven/common.h"

namespace vk::heaven {

namespace {

// --- 千里眼: the charged arrow ---------------------------------------------------------------

constexpr std::int64_t kArrowCooldown = 240, kArrowDraw = 60, kArrowPause = 20;

// Three timed statuses carry the attack. 不射 (240 frames) spaces the shots, 准备 (60) is the draw,
// and the arrow leaves when shows() answers for 准备. The draw runs inside the cooldown, so shots
// begin about 240 frames apart, not 300.
MoveEnd 千里眼(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  if (!has_status(u, "不射")) {
    add_status(u, "不射", kArrowCooldown);
    add_status(u, "准备", kArrowDraw);
    add_status(u, "顿", kArrowDraw);
  }
  // It creeps forward while it draws the bow.
  if (has_status(u, "准备")) u.vx = u.facing == 1 ? 2 : -2;
  if (shows(u, "准备")) {
    quake(g, 5);
    recoil(u, 6);
    // The stagger set at the start runs out together with the draw, so this second one holds the
    // archer for 20 frames after the release.
    add_status(u, "顿", kArrowPause);
    add_effect(g, u.height + 30, u.x, "蓄力箭箭", u.facing, l, 180, 19);
  }
  return MoveEnd::Go;
}

void 千里眼_post(Game& g, std::int64_t l, MonsterLook& look) {
  if (has_status(unit_ref(g, l), "准备")) overlay(g, look, "蓄力箭", 90, 0, -90, 0);
}

// --- 顺风耳: the call and the ball -------------------------------------------------------------

constexpr std::int64_t kCallCooldown = 480, kCallLength = 90, kCallBallPause = 150;
constexpr std::int64_t kBallCooldown = 150, kBallPause = 30;

MoveEnd 顺风耳(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  // On a fresh unit the call goes first. It sets 不 for 150 frames, which also closes the ball
  // branch below in the same frame, so the first ball comes about 60 frames after the 90-frame
  // call is over.
  if (!has_status(u, "不吸")) {
    add_status(u, "不吸", kCallCooldown);
    add_all(u, {"顿", "吸", "怪霸体"}, kCallLength);
    add_status(u, "不", kCallBallPause);
  }
  if (!has_status(u, "不")) {
    recoil(u, 4);
    add_status(u, "顿", kBallPause);
    add_status(u, "不", kBallCooldown);
    add_effect(g, u.height + 20, u.x, "光球", u.facing, l, 125, 7);
  }
  return MoveEnd::Go;
}

void 顺风耳_post(Game& g, std::int64_t l, MonsterLook& look) {
  // The move only sets 吸; the pulling itself happens in this draw hook, every 10 frames while the
  // status lasts, which gives about nine pulls per call.
  if (!has_status(unit_ref(g, l), "吸")) return;
  overlay(g, look, "呼唤");
  if (every_frames(g, 10)) pull_heroes(g, l);
}

// --- 巨灵神: the spin and the hammer -----------------------------------------------------------

constexpr std::int64_t kSpinLength = 120, kSpinCooldown = 600;
constexpr std::int64_t kHammerCooldown = 300, kHammerRaise = 40, kHammerDown = 30;

// The spin and the hammer exclude each other through their statuses. From a fresh start the spin
// fills frames 0 to 120, the hammer goes up at about 120 and again at 420, and the next spin
// starts at 600. The spin waits for 举锤 and 真锤 to end, and the hammer waits for 转风.
MoveEnd 巨灵神(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  if (!has_status(u, "不转") && !has_status(u, "举锤") && !has_status(u, "真锤")) {
    add_all(u, {"转风", "顿", "怪霸体"}, kSpinLength);
    add_status(u, "不转", kSpinCooldown);
  }
  if (!has_status(u, "转风") && !has_status(u, "锤")) {
    add_status(u, "锤", kHammerCooldown);
    add_status(u, "举锤", kHammerRaise);
    add_status(u, "顿", kHammerRaise);
    // It leaps at the first hero, landing short of it when it faces it.
    if (const Unit* h = unit_at(g, 0); h && h->hero()) {
      const double dx = jdz(h->x - u.x);
      const double d = u.facing == 1 ? dx - 120 : dx + 120;
      // The leap speed grows with the root of the distance: facing right with the hero 400 away, d
      // is 280 and v is about 10.6. When d is zero or less, v is 0, which keeps the root off
      // negative numbers and leaves a leap straight up.
      const double v = d > 0 ? std::sqrt(0.4 * d) : 0;
      u.vx = h->x >= u.x ? v : -v;
      u.vy = 9;
    }
  }
  if (shows(u, "举锤")) {
    if (const std::int64_t t = hero_in_reach(g, l, 300, 120, 180); t >= 0) 怪打(g, t, l, 6000);
    // The unit is looked up again because the hit above may have changed the unit list, and u
    // could then refer to something else.
    Unit& m = unit_ref(g, l);
    add_all(m, {"真锤", "怪霸体"}, kHammerDown);
    add_status(m, "顿", 30);
    quake(g, 5);
  }
  return MoveEnd::Go;
}

void 巨灵神_post(Game& g, std::int64_t l, MonsterLook& look) {
  Unit& u = unit_ref(g, l);
  if (const int k = find_status(u, "举锤"); k >= 0) {
    // The 40 here is kHammerRaise written out, so t counts the frames since the hammer began to
    // rise. Changing the constant alone would put the picture out of step with the blow.
    const auto t = static_cast<double>(40 - u.statuses[static_cast<std::size_t>(k)].frames);
    // A curve that slows toward the top: t = 0 gives 0, t = 20 gives 90, and t = 40 gives its peak
    // of 120. Because t is a double, the division by 20 keeps its fraction.
    const double lift = (12 - t * 3 / 20) / 2 * t;
    if (const Image* img = find_sprite(g, "巨灵锤")) {
      const Image pic = look.right ? *img : 反(*img);
      const Turned tr = 转动(pic, look.right ? 90 : -90, look.x, look.y - lift);
      g.p().draw(tr.image, tr.rect.x, tr.rect.y);
    }
    overlay(g, look, "蓄力锤", 30, -30 - lift);
    return;
  }
  if (has_status(u, "转风")) {
    overlay(g, look, "巨灵锤", 60, 50, -60, 50);
    // The facing itself is flipped between 0 and 1, not just the picture, so the blows that follow
    // land on alternating sides. Over 120 frames there are about 24 flips and 12 rounds of blows.
    if (every_frames(g, 5)) u.facing = 1 - u.facing;
    if (every_frames(g, 10)) hit_front_heroes(g, l, 60, 240, 300, 1500);
    overlay(g, look, "巨灵旋转", -100, 30);
    return;
  }
  if (has_status(u, "真锤")) {
    overlay(g, look, "巨灵锤", 180, 60, -180, 60);
    overlay(g, look, "蓄力锤", 280, 80, -220, 80);
    return;
  }
  overlay(g, look, "巨灵锤", 0, 60);
}

// --- 增长天王: ice cones and the sword rain ----------------------------------------------------

MoveEnd 增长天王(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  // New attacks wait until the last one releases the king. The cones are asked first, so the sword
  // rain starts only while 不蓄 is still running: on a fresh unit the cones open, and the swords
  // follow once their lock has ended.
  if (!casting(u)) {
    if (!has_status(u, "不蓄")) {
      add_status(u, "不蓄", 150);
      add_status(u, kLock, 40);
      add_status(u, "顿", 40);
      add_status(u, "蓄力", 30);
    } else if (!has_status(u, "不")) {
      add_status(u, "不", 370);
      add_status(u, kLock, 50);
      add_status(u, "顿", 40);
      add_status(u, "准备", 30);
    }
  }
  if (shows(u, "蓄力")) {
    add_status(u, "顿", 10);
    // Together with fans_out the four speeds make the fan: 15 climbs 15 a frame, 20 climbs 10, 25
    // climbs 5, and 30 flies level. A speed above 30 would make a cone sink.
    for (const double speed : {15.0, 20.0, 25.0, 30.0}) {
      add_effect(g, u.height, u.x, "寒冰锥", u.facing, l, 180, speed);
    }
    recoil(unit_ref(g, l), 7);
  }
  Unit& m = unit_ref(g, l);
  if (shows(m, "准备")) {
    // Height and x are copied once so that the whole row hangs from one point. The seven swords
    // stand 90 apart, from x - 270 to x + 270, and start 360 above the king.
    const double height = m.height + 360, x = m.x;
    for (int i = 0; i <= 6; ++i) {
      const int dir = static_cast<int>(g.randint(0, 1));
      add_effect(g, height, x - 270 + 90 * i, "增长坠剑", dir, l, 90, 0);
    }
    Unit& k = unit_ref(g, l);
    // The 90 frames match the life given to the swords, so the king stays locked in the raised
    // pose until they are gone.
    add_all(k, {"顿", kLock, "坠剑"}, 90);
  }
  return MoveEnd::Go;
}

void 增长天王_weapon(Game& g, std::int64_t l, MonsterLook& look) {
  const Unit& u = unit_ref(g, l);
  // The order matters only if two statuses overlap: the charge pose then wins over the raised
  // sword, and the plain sword is what remains.
  if (has_status(u, "蓄力")) {
    overlay(g, look, "增长蓄力剑", -60, 0, 60, 0);
  } else if (has_status(u, "准备") || has_status(u, "坠剑")) {
    overlay(g, look, "增长硬剑", 0, -60);
  } else {
    overlay(g, look, "增长剑", 30, 0, -30, 0);
  }
}

// --- 广目天王: fire guard, the fire dragon and the flame spear ----------------------------------

MoveEnd 广目天王(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  // The three are tried in the same frame: the lock only keeps later uses apart.
  if (!casting(u)) {
    // Since these are separate ifs and not an else chain, a fresh king starts all three attacks at
    // once, and their 30-frame wind-ups also end together. Afterwards the differing cooldowns of
    // 280, 950 and 310 pull them apart.
    if (!has_status(u, "不蓄")) {
      add_status(u, "不蓄", 280);
      add_status(u, kLock, 60);
      add_all(u, {"顿", "蓄力"}, 30);
    }
    if (!has_status(u, "不")) {
      add_status(u, "不", 950);
      add_all(u, {kLock, "顿", "准备"}, 30);
    }
    if (!has_status(u, "不丢")) {
      add_status(u, "不丢", 310);
      add_all(u, {kLock, "顿", "丢"}, 30);
    }
  }
  if (shows(u, "准备")) {
    add_all(u, {"顿", kLock}, 2);
    // The guard burns 490 of the 950 frames of its cooldown, so it is down for roughly half the
    // time. Its damage is dealt in 广目天王_post.
    add_status(u, "火龙护体", 490);
  }
  if (shows(u, "蓄力")) {
    add_all(u, {"顿", "劈砍"}, 30);
    add_status(u, "火龙出击", 40);
    // The mark is laid where the hero stands now and has speed 0. It strikes later through
    // dragon_strikes, so a hero who has left the box by then is missed. With no target the swing
    // still happens, without a mark.
    if (const std::int64_t t = target_hero(g, l); t >= 0) {
      const Unit& h = unit_ref(g, t);
      add_effect(g, h.height, h.x, "火龙出击", unit_ref(g, l).facing, -1, 20, 0);
    }
  }
  Unit& m = unit_ref(g, l);
  if (shows(m, "丢")) {
    add_status(m, "顿", 30);
    add_status(m, kLock, 20);
    add_effect(g, m.height + 20, m.x, "广目炎枪", m.facing, -1, 150, 16);
    recoil(unit_ref(g, l), 5);
  }
  return MoveEnd::Go;
}

void 广目天王_weapon(Game& g, std::int64_t l, MonsterLook& look) {
  const Unit& u = unit_ref(g, l);
  // While 丢 lasts nothing is drawn in the hand, because the spear is being thrown. This test must
  // come first, since 丢 and 蓄力 can run at the same time.
  if (has_status(u, "丢")) return;
  if (has_status(u, "劈砍")) {
    overlay(g, look, "广目劈", 80, 20, -80, 20);
  } else if (has_status(u, "准备") || has_status(u, "蓄力")) {
    overlay(g, look, "广目竖枪", 0, -60);
  } else {
    overlay(g, look, "广目天王枪");
  }
}

// The fire dragon guard burns a hero close by every 12 frames.
void 广目天王_post(Game& g, std::int64_t l, MonsterLook& look) {
  if (!has_status(unit_ref(g, l), "火龙护体")) return;
  const auto jx = static_cast<double>(g.randint(-3, 3)), jy = static_cast<double>(g.randint(-3, 3));
  overlay(g, look, "火龙护体", jx, jy);
  if (!every_frames(g, 12)) return;
  const std::int64_t t = target_hero(g, l);
  if (t < 0) return;
  const Unit& u = unit_ref(g, l);
  const Unit& h = unit_ref(g, t);
  // Both limits are exclusive: a hero exactly 90 above or exactly 120 to the side is not burned.
  if (jdz(h.height - u.height) >= 90 || jdz(h.x - u.x) >= 120) return;
  strike_hero(g, t, 800, u.facing);
  // The blow may have removed the hero. Its index can then lie past the end or belong to another
  // unit, so both tests are needed before a status is added.
  if (t < unit_count(g) && unit_ref(g, t).hero()) {
    Unit& hero = unit_ref(g, t);
    // The burn carries a twenty-fifth of the hp left after the blow: 5000 left gives 200.
    add_status(hero, "灼烧", 300, {fdiv(hero.hp, 25)});
  }
}

// --- 多闻天王: the umbrella ------------------------------------------------------------------

MoveEnd 多闻天王(Game& g, std::int64_t& l) {
  // Each raising of the umbrella ends in one attack, the first of ball, lightning and rain whose
  // cooldown has run out. A fresh king therefore uses them in that order over three raisings. When
  // all three are cooling, the umbrella rests for 60 frames, and only that rest opens the suction
  // branch.
  Unit& u = unit_ref(g, l);
  if (!casting(u)) {
    // The umbrella goes up only when it is neither resting nor already up.
    if (!has_status(u, "不举伞") && !has_status(u, "举伞")) {
      add_all(u, {"顿", "举伞"}, 30);
    } else if (has_status(u, "不举伞") && !has_status(u, "吸蓝")) {
      add_status(u, "顿", 55);
      add_status(u, kLock, 50);
      // 吸蓝 is the cooldown of the suction, while 多闻吸 is the suction itself. Its 50 frames allow
      // about five pulls, and each silence of 160 frames lasts well beyond the next pull.
      add_status(u, "吸蓝", 510);
      add_status(u, "多闻吸", 50);
    }
  }
  if (has_status(u, "多闻吸") && every_frames(g, 10)) {
    pull_heroes(g, l);
    silence_heroes(g, 160);
  }
  Unit& m = unit_ref(g, l);
  if (!shows(m, "举伞")) return MoveEnd::Go;
  if (!has_status(m, "丢光球")) {
    add_status(m, "丢光球", 190);
    add_all(m, {"顿", kLock}, 30);
    add_effect(g, m.height + 20, m.x, "多闻球", m.facing, -1, 150, 9);
    recoil(unit_ref(g, l), 5);
  } else if (!has_status(m, "放闪电")) {
    add_status(m, "放闪电", 490);
    add_all(m, {"顿", kLock}, 50);
    const double h = m.height + 30, x = m.x;
    // The two bolts start 60 to either side and head apart. The row k多闻电 names extra field 0 as
    // its left_field; it starts at 5 here and at 1 for the rain, which shares the same row.
    add_effect(g, h, x - 60, "多闻电", 1, -1, 40, 120, {5.0, 1.0});
    add_effect(g, h, x + 60, "多闻电", 0, -1, 40, 120, {5.0, 1.0});
  } else if (!has_status(m, "撑伞")) {
    add_status(m, "撑伞", 230);
    add_all(m, {"顿", kLock, "下雨"}, 60);
    const double h = m.height, x = m.x;
    for (const double up : {0.0, 120.0}) {
      add_effect(g, h + up, x - 60, "多闻雨", 1, -1, 60, 120, {1.0, 1.0});
      add_effect(g, h + up, x + 60, "多闻雨", 0, -1, 60, 120, {1.0, 1.0});
    }
  } else {
    // Reached only when all three attack cooldowns are still running.
    add_status(m, "不举伞", 60);
  }
  return MoveEnd::Go;
}

void 多闻天王_weapon(Game& g, std::int64_t l, MonsterLook& look) {
  const Unit& u = unit_ref(g, l);
  if (has_status(u, "多闻吸")) {
    // The umbrella may still count as raised when the suction begins, and the suction picture is
    // then placed on the other side of the king.
    const bool raised = has_status(u, "举伞");
    if (const Image* img = find_sprite(g, "多闻伞开")) {
      const Image pic = look.right ? *img : 反(*img);
      const Turned t = 转动(pic, -90, look.x + (look.right ? 120 : -120), look.y);
      g.p().draw(t.image, t.rect.x, t.rect.y);
    }
    // The suction is drawn the same way round whichever way the king faces.
    if (const Image* img = find_sprite(g, "多闻吸")) {
      const double dx = look.right ? (raised ? -180 : 240) : (raised ? 180 : -240);
      g.p().draw(反(*img), look.x + dx, look.y);
    }
    return;
  }
  if (has_status(u, "下雨")) {
    overlay(g, look, "多闻伞开", 0, -120);
  } else if (has_status(u, "举伞")) {
    overlay(g, look, "多闻伞", 90, -30, -90, -30);
  } else {
    overlay(g, look, "多闻伞", -60, -30, 60, -30);
  }
}

// --- 持国天王: the lute and the stones --------------------------------------------------------

MoveEnd 持国天王(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  if (!has_status(u, "不晕")) {
    add_status(u, "不晕", 80);
    add_all(u, {"顿", "弹"}, 30);
    add_status(u, "准备", 20);
  }
  if (shows(u, "准备")) aimed_shot(g, l, g.randint(0, 1) == 0 ? "音符1" : "音符2");
  Unit& m = unit_ref(g, l);
  // The stones wait for the note's wind-up to finish. On a fresh unit 准备 has just been set above,
  // so the first stones are held back by about 20 frames.
  if (!has_status(m, "不") && !has_status(m, "准备")) {
    add_status(m, "不", 320);
    add_status(m, "顿", 60);
    add_status(m, "准备落", 20);
    add_status(m, "落", 60);
  }
  if (shows(m, "准备落")) {
    const double h = m.height + 60, x = m.x;
    // Five stones, 30 apart from x - 60 to x + 60, begin 60 above the king. The extra value is
    // their vertical speed, which stone_falls expects in field 0.
    for (int z = 0; z <= 4; ++z) {
      add_effect(g, h, x - 60 + 30 * z, "持国石", unit_ref(g, l).facing, l, 1601, 0, {0.0});
    }
    // The king's own stage: one platform under it in place of all the others.
    const Unit& k = unit_ref(g, l);
    // Assigning the list discards every platform that stood before, and each later fall of stones
    // replaces the king's own platform with one at his new place.
    g.battle.pt = {PlatformEntry{k.height - 60, k.x - 60, "持国台", 240, 1, 0}};
  }
  return MoveEnd::Go;
}

void 持国天王_weapon(Game& g, std::int64_t l, MonsterLook& look) {
  const Unit& u = unit_ref(g, l);
  if (has_status(u, "弹")) {
    overlay(g, look, "持国琵琶", 0, -60);
  } else if (has_status(u, "落")) {
    overlay(g, look, "持国琵琶", 60, 0, -60, 0);
  } else {
    overlay(g, look, "持国琵琶", -60, 0, 60, 0);
  }
}

// --- Effects ---------------------------------------------------------------------------------

// The ice cones fan out: each climbs by 30 − its speed a frame.
void fans_out(Game&, Effect& e) {
  e.height += 30 - e.speed;
}

// The falling swords drop fast and stick in the floor.
void sword_drops(Game& g, Effect& e) {
  // The height is tested before the drop, so a sword can end a little below the floor: from 1
  // above it, a drop of 40 leaves it 39 under. After that it stays put.
  if (e.height > static_cast<double>(g.battle.dbb))
    e.height -= static_cast<double>(g.randint(20, 40));
}

// Runs after the spear's blow, hence the checks that the index is still in range and still a hero.
// The burn takes a thirtieth of the remaining hp: 6000 gives 200.
void burns_30(Game& g, std::int64_t hero, std::size_t) {
  if (hero >= unit_count(g)) return;
  Unit& h = unit_ref(g, hero);
  if (h.hero()) add_status(h, "灼烧", 480, {fdiv(h.hp, 30)});
}

// The fire dragon's mark strikes as it turns.
void dragon_strikes(Game& g, std::size_t l, EffectVisit&) {
  turn_into(g.battle.ufo[l], "火龙出击完", 20);
  if (const std::int64_t h = hero_in(g, l, box(90, 90)); h >= 0) strike_hero(g, h, 9000);
}

// The lute's stones fall; once low enough they stay as spikes.
void stone_falls(Game&, Effect& e) {
  const double vy = extra_at(e, 0) - 0.4;
  set_extra(e, 0, vy);
  e.height += vy;
  // Renaming the effect hands it to another step: from then on it is handled as 持国刺, which hurts
  // in a smaller box at intervals. The 210 is a fixed height, not one relative to the floor.
  if (e.height <= 210) e.kind = "持国刺";
}
// Used as the armed test of the falling row, it answers false once stone_falls has renamed the
// stone, so a fresh spike does not also deal the stone's blow.
bool still_a_stone(const Effect& e) {
  return e.kind == "持国石";
}

constexpr StraightRow k光球{.damage = 3000};
constexpr StraightRow k寒冰锥{.damage = 3104, .motion = fans_out};
constexpr StraightRow k多闻球{.damage = 9103};
constexpr StraightRow k音符{.damage = 30000, .motion = ballistic};
constexpr HazardRow k蓄力箭箭{.period = 2,
                              .box = {90, 60, 60},
                              .blow = {.damage = 1700, .aimed = true},
                              .draw_dx = -30,
                              .draw_dy = -30};
constexpr HazardRow k增长坠剑{.period = 5,
                              .box = box(90, 30),
                              .blow = {.damage = 1300},
                              .motion = sword_drops,
                              .draw_dx = -30,
                              .draw_dy = -30};
constexpr HazardRow k广目炎枪{.period = 12,
                              .box = box(90, 90),
                              .blow = {.damage = 2000, .aimed = true, .after = burns_30},
                              .draw_dx = -30,
                              .draw_dy = -30};
constexpr HazardRow k持国刺{.period = 15, .box = box(30, 30), .blow = {.damage = 7010}};
constexpr MarkRow k火龙出击{.turn = dragon_strikes, .draw_dx = -30, .draw_dy = -30};
constexpr ChainRow k多闻电{.decay = 120,
                           .reset = 120,
                           .period = 5,
                           .box = box(60, 60),
                           .blow = {.damage = 4013},
                           .left_field = 0};
constexpr FallingRow k持国石{
    .motion = stone_falls, .box = box(60, 60), .blow = {.damage = 10000}, .armed = still_a_stone};

}  // namespace

// Moves and drawing hooks are found by the monster's name, so a key must match that name exactly.
// An entry already present under the same key is replaced.
void add_gate_moves(MonsterRows& r) {
  r.move.insert_or_assign("千里眼", 千里眼);
  r.move.insert_or_assign("顺风耳", 顺风耳);
  r.move.insert_or_assign("巨灵神", 巨灵神);
  r.move.insert_or_assign("增长天王", 增长天王);
  r.move.insert_or_assign("广目天王", 广目天王);
  r.move.insert_or_assign("多闻天王", 多闻天王);
  r.move.insert_or_assign("持国天王", 持国天王);
  r.post_draw.insert_or_assign("千里眼", 千里眼_post);
  r.post_draw.insert_or_assign("顺风耳", 顺风耳_post);
  r.post_draw.insert_or_assign("巨灵神", 巨灵神_post);
  r.post_draw.insert_or_assign("广目天王", 广目天王_post);
  r.weapon.insert_or_assign("增长天王", 增长天王_weapon);
  r.weapon.insert_or_assign("广目天王", 广目天王_weapon);
  r.weapon.insert_or_assign("多闻天王", 多闻天王_weapon);
  r.weapon.insert_or_assign("持国天王", 持国天王_weapon);
}

void add_gate_effects(EffectSteps& s) {
  // The keys must equal the kind strings given to add_effect, turn_into or assigned to e.kind. 持国刺
  // and 火龙出击完 are reached only by such a change of kind.
  auto& m = s.step;
  m.insert_or_assign("光球", straight<k光球>);
  m.insert_or_assign("寒冰锥", straight<k寒冰锥>);
  m.insert_or_assign("多闻球", straight<k多闻球>);
  m.insert_or_assign("音符1", straight<k音符>);
  m.insert_or_assign("音符2", straight<k音符>);
  m.insert_or_assign("蓄力箭箭", hazard<k蓄力箭箭>);
  m.insert_or_assign("增长坠剑", hazard<k增长坠剑>);
  m.insert_or_assign("广目炎枪", hazard<k广目炎枪>);
  m.insert_or_assign("持国刺", hazard<k持国刺>);
  m.insert_or_assign("火龙出击", mark<k火龙出击>);
  m.insert_or_assign("火龙出击完", shifted_picture<-30.0, -30.0>);
  m.insert_or_assign("多闻电", chain<k多闻电>);
  m.insert_or_assign("多闻雨", chain<k多闻电>);
  m.insert_or_assign("持国石", falling<k持国石>);
}

}  // namespace vk::heaven
