// The final palace's man in black, who rises again as the master of the heavens, and the hidden
// trial behind the eastern king's hall: the bound scholar who breaks free, the flying boss bar
// and the reset countdown.
#include <algorithm>
#include <array>
#include <cmath>

#include "data/startup_tables.h"
#include "effects/monster_side/families.h"
#include "stages/bosses/heaven/common.h"

namespace vk::heaven {

namespace {

// --- 黑衣人 and 通天教主 ------------------------------------------------------------------------

// How long the master's pull keeps its other moves locked.
constexpr std::int64_t kPullLock = 60;

MoveEnd man_in_black(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  const bool master = u.name == "通天教主";
  if (master && !casting(u) && cooldown_over(g, u, "不吸", 450, 450)) {
    add_status(u, "顿", 80);
    add_status(u, "刑天吸", 60);
    add_status(u, kLock, kPullLock);
  }
  if (!casting(u)) {
    const std::int64_t pause = master ? 10 : 30;
    if (cooldown_over(g, u, "不波", master ? 500 : 700, master ? 500 : 700)) {
      add_status(u, "顿", pause);
      add_all(u, {"准备", "准备波"}, 30);
      add_status(u, kLock, 40);
    } else if (cooldown_over(g, u, "不射", master ? 150 : 300, master ? 150 : 300)) {
      add_status(u, "顿", pause);
      add_all(u, {"准备", "准备射", kLock}, 30);
    }
  }
  if (shows(u, "准备波")) {
    recoil(u, 4);
    add_all(u, {"顿", "射爆", kLock}, 150);
  }
  if (shows(u, "准备射")) {
    recoil(u, 4);
    add_all(u, {kLock, "顿"}, 30);
    struct Wave {
      double speed, vy;
    };
    static constexpr std::array<Wave, 7> kWaves = {
        {{9, 15}, {10, 13}, {11, 11}, {12, 9}, {11, 7}, {10, 5}, {9, 0}}};
    for (const Wave& w : kWaves) {
      const Unit& m = unit_ref(g, l);
      add_effect(g, m.height, m.x, "黑衣波", m.facing, -1, 200, w.speed, {w.vy});
    }
  }
  return MoveEnd::Go;
}

void man_in_black_post(Game& g, std::int64_t l, MonsterLook& look) {
  Unit& u = unit_ref(g, l);
  const bool master = u.name == "通天教主";
  if (has_status(u, "射爆")) {
    const double sign = u.facing == 1 ? 1 : -1;
    const double h = u.height + 20, x = u.x;
    const int facing = u.facing;
    if (every_frames(g, 5)) add_effect(g, h, x + 80 * sign, "黑光1", facing, -1, 100, 23);
    add_effect(g, h, x + 60 * sign, "黑光口", facing, -1, 2, 0.01);
  }
  // The charge orb swings down and out along a curve while the move winds up.
  if (const int k = find_status(unit_ref(g, l), "准备"); k >= 0) {
    const Unit& m = unit_ref(g, l);
    const auto t = static_cast<double>(30 - m.statuses[static_cast<std::size_t>(k)].frames);
    double ox = t <= 15 ? -t * t / 2 : -112.5 + (t - 15) * (t - 15);
    double oy = t <= 15 ? -60 + t * t / 2 : 0;
    if (master) {
      ox += 30;
      oy += 30;
    } else {
      ox = std::floor(ox * 2 / 3);
      oy = std::floor(oy * 2 / 3);
    }
    if (const Image* img = find_sprite(g, "黑衣蓄力")) {
      g.p().draw(*img, look.x + (look.right ? ox : -ox), look.y + oy);
    }
  }
  if (master && has_status(unit_ref(g, l), "刑天吸")) {
    if (const Image* img = find_sprite(g, "黑衣蓄力")) g.p().draw(*img, look.x + 30, look.y + 30);
    if (every_frames(g, 5)) {
      pull_heroes(g, l);
      silence_heroes(g, 60);
    }
  }
}

// --- The trial ---------------------------------------------------------------------------------

constexpr std::int64_t kBoundFrames = 302;

// Bound, the scholar neither moves nor acts.
MoveEnd Pellimo困(Game& g, std::int64_t& l) {
  Unit& u = unit_ref(g, l);
  for (const std::string_view name : {"毛", "顿", "怪霸体"}) {
    if (const int k = find_status(u, name); k >= 0) {
      u.statuses[static_cast<std::size_t>(k)].frames = kBoundFrames;
    } else {
      add_status(u, name, kBoundFrames);
    }
  }
  return MoveEnd::End;
}

MoveEnd Pellimo解(Game& g, std::int64_t& l) {
  Battle& b = g.battle;
  {
    Unit& u = unit_ref(g, l);
    if (has_status(u, "愤怒")) {
      // Free: the boss bar flies off, the scholar turns to the heroes, and the countdown begins.
      b.boss.clear();
      u.hp = u.max_hp;
      u.statuses.clear();
      add_status(u, "飞", 0);
      add_status(u, "Pellimo隐", 160);
      add_effect(g, 705, b.zsj.x + 508, "boss血条", 1, -1, 240, 0, {0.0, 0.0});
      Unit& m = unit_ref(g, l);
      add_status(m, "准备重置", 60);
      add_all(m, {"无敌", "缓冲"}, 250);
    }
  }
  if (shows(unit_ref(g, l), "准备重置")) {
    add_effect(g, 756, b.zsj.x + 60, "重置", 1, l, 11, 0, {std::int64_t{1}});
  }
  if (has_status(unit_ref(g, l), "缓冲")) return MoveEnd::Go;
  give_heroes(g, "负血", 2);
  if (every_frames(g, 130)) {
    if (const Unit* first = unit_at(g, 0); first && first->hero()) {
      add_status(unit_ref(g, l), "自残", 1);
      if (被打(g, l, 0, 50000)) return MoveEnd::Removed;
    }
  }
  if (every_frames(g, 60)) give_heroes(g, "负魔", 2);
  if (every_frames(g, 50)) from_a_side(g, "毛笔", -1, 180);
  return MoveEnd::Go;
}

void Pellimo解_pre(Game& g, std::int64_t l, MonsterLook& look) {
  if (has_status(unit_ref(g, l), "Pellimo隐")) look.drawn = "空";
}

// --- Effects ---------------------------------------------------------------------------------

// The dark waves rise as they fly: `vy` drops by 0.3 while above 0.
void rises_then_flies(Game&, Effect& e) {
  const double vy = extra_at(e, 0);
  if (vy <= kTiny) return;
  set_extra(e, 0, vy - 0.3);
  e.height += vy - 0.3;
}

// "boss血条": the bar flies up and away.  Extra: `vy`.
StepEnd flying_bar(Game& g, std::size_t l, EffectVisit&) {
  Effect& e = g.battle.ufo[l];
  const double vy = extra_at(e, 0) + 0.1;
  set_extra(e, 0, vy);
  e.height += vy;
  return StepEnd::Draw;
}

// "重置": the countdown over the whole window.  Extra: the picture number, 1..17.  While it
// runs it is the only effect; its last picture ends in the blow nobody survives unrevived.
StepEnd reset_countdown(Game& g, std::size_t l, EffectVisit&) {
  Battle& b = g.battle;
  Effect self = b.ufo[l];
  self.height = b.zsj.offset + 756;
  self.x = b.zsj.x + 60;
  auto picture = static_cast<std::int64_t>(extra_at(self, 0));
  bool blow = false;
  if (self.life == 1) {
    if (picture < data::kResetCountdownFrames) {
      ++picture;
      self.life = picture == data::kResetCountdownFrames ? 50 : 10;
      self.extras.assign({Extra{picture}});
    } else {
      blow = true;
    }
  }
  b.ufo.assign({std::move(self)});
  if (blow) {
    g.p().play_music("试炼.mp3");
    b.shijian = 0;
    for (std::int64_t i = 0; i < unit_count(g); ++i) {
      Unit& h = unit_ref(g, i);
      if (!h.hero()) continue;
      h.statuses.clear();
      strike_hero(g, i, 1000000000);
    }
  }
  const std::string name = std::string(data::kResetCountdownStem) +
                           std::to_string(std::clamp<std::int64_t>(picture, 1, 17));
  if (const Image* img = find_sprite(g, name)) g.p().draw(*img, 0, 0);
  return StepEnd::EndPass;
}

constexpr StraightRow k黑衣波{.damage = 90000, .motion = rises_then_flies};
constexpr HazardRow k黑光{.box = box(30, 60), .blow = {.damage = 20000}};

}  // namespace

void add_final_moves(MonsterRows& r) {
  r.move.insert_or_assign("黑衣人", man_in_black);
  r.move.insert_or_assign("通天教主", man_in_black);
  r.post_draw.insert_or_assign("黑衣人", man_in_black_post);
  r.post_draw.insert_or_assign("通天教主", man_in_black_post);
  r.move.insert_or_assign("Pellimo·困", Pellimo困);
  r.move.insert_or_assign("Pellimo·解", Pellimo解);
  r.pre_draw.insert_or_assign("Pellimo·解", Pellimo解_pre);
}

void add_final_effects(EffectSteps& s) {
  auto& m = s.step;
  m.insert_or_assign("黑衣波", straight<k黑衣波>);
  m.insert_or_assign("黑光1", hazard<k黑光>);
  m.insert_or_assign("黑光口", hazard<k黑光>);
  m.insert_or_assign("boss血条", flying_bar);
  m.insert_or_assign("重置", reset_countdown);
}

}  // namespace vk::heaven
