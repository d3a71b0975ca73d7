#include "battle/skills/voodoo_doll.h"

#include <algorithm>

#include "app/game.h"
#include "battle/damage.h"
#include "battle/units.h"
#include "stages/spawning.h"

namespace vk {

namespace {

constexpr std::string_view kDoll = "毒娃娃";

enum Field : std::size_t { kCaster, kSeen, kBound, kCasterId, kBoundId, kFields };

std::int64_t units_now(const Game& g) {
  return static_cast<std::int64_t>(g.battle.单位.size());
}

std::int64_t field(const Unit& doll, Field f) {
  return static_cast<std::int64_t>(extra_number(doll.more[f]));
}

}  // namespace

std::uint64_t identity_of(Game& g, std::int64_t i) {
  if (i < 0 || i >= units_now(g)) return 0;
  Unit& u = g.battle.单位[static_cast<std::size_t>(i)];
  if (u.identity == 0) u.identity = ++g.battle.identities;
  return u.identity;
}

std::int64_t find_identity(const Game& g, std::uint64_t id, std::int64_t hint) {
  if (id == 0) return -1;
  const auto& units = g.battle.单位;
  if (hint >= 0 && hint < units_now(g) && units[static_cast<std::size_t>(hint)].identity == id) {
    return hint;
  }
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (units[i].identity == id) return static_cast<std::int64_t>(i);
  }
  return -1;
}

std::int64_t make_voodoo_doll(Game& g, std::int64_t caster, std::int64_t target) {
  const Unit& h = g.battle.单位.at(static_cast<std::size_t>(caster));
  const double height = h.height, x = h.x;
  const int facing = h.facing;
  const std::int64_t life = h.attack * 42;
  const std::int64_t before = units_now(g);
  造怪(g, 1, x, life, 0, kDoll, 0, 1);
  if (units_now(g) <= before) return -1;
  const std::int64_t d = units_now(g) - 1;
  const auto caster_id = static_cast<std::int64_t>(identity_of(g, caster));
  const auto bound_id = static_cast<std::int64_t>(identity_of(g, target));
  identity_of(g, d);
  Unit& doll = g.battle.单位[static_cast<std::size_t>(d)];
  doll.height = height;
  doll.facing = facing;
  doll.more = {Extra{caster}, Extra{doll.hp}, Extra{target}, Extra{caster_id}, Extra{bound_id}};
  return d;
}

void remove_first_doll(Game& g) {
  auto& units = g.battle.单位;
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (units[i].name == kDoll && units[i].side <= 0) {
      remove_unit(g, static_cast<std::int64_t>(i));
      return;
    }
  }
}

DollStep voodoo_doll_step(Game& g, std::int64_t l) {
  auto& units = g.battle.单位;
  DollStep out;
  out.index = l;
  Unit& doll = units.at(static_cast<std::size_t>(l));
  if (doll.more.size() < kBoundId + 1 && doll.more.size() >= kCasterId) {
    // A doll given only the three index fields (a stage or a test placing one) is bound, from
    // its first step on, to the units those indices name now.
    const std::int64_t c = field(doll, kCaster), b = field(doll, kBound);
    const auto id_at = [&](std::int64_t i) {
      return static_cast<std::int64_t>(i >= 0 && i < units_now(g) ? identity_of(g, i) : 0);
    };
    const std::int64_t caster_id = id_at(c), bound_id = b == l ? 0 : id_at(b);
    Unit& d = units[static_cast<std::size_t>(l)];
    d.more.resize(kCasterId);
    d.more.push_back(Extra{caster_id});
    d.more.push_back(Extra{bound_id});
  }
  // A doll without its bond is bound to nothing.
  const std::int64_t bound =
      doll.more.size() < kFields
          ? -1
          : find_identity(g, static_cast<std::uint64_t>(field(doll, kBoundId)),
                          field(doll, kBound));
  if (bound < 0 || bound == l || units[static_cast<std::size_t>(bound)].side > 0) {
    remove_unit(g, l);
    out.removed = true;
    return out;
  }
  const std::int64_t caster =
      find_identity(g, static_cast<std::uint64_t>(field(doll, kCasterId)), field(doll, kCaster));
  doll.more[kBound] = bound;
  doll.more[kCaster] = caster;
  const std::int64_t seen = field(doll, kSeen);
  if (doll.hp == seen) return out;
  const std::int64_t loss = std::max<std::int64_t>(0, seen - doll.hp);
  doll.more[kSeen] = doll.hp;
  const std::uint64_t me = identity_of(g, l);
  const std::uint64_t enemy = units[static_cast<std::size_t>(bound)].identity;
  const std::int64_t before = units_now(g);
  // A caster that has fallen strikes nothing (`被打` refuses an attacker that is no hero).
  // The bound enemy is gone only when it no longer stands anywhere on the list: a king that
  // takes a leech's place moves down a place but lives on.
  const bool killed =
      caster >= 0 && 被打(g, bound, caster, loss) && find_identity(g, enemy, bound) < 0;
  // The blow may have removed units before the doll: find it again.
  out.index = find_identity(g, me, l);
  if (out.index < 0) {
    // Gone with them: the walk goes on where it stood, less the others that went.
    const std::int64_t gone = before - units_now(g);
    out.removed = true;
    out.index = std::clamp<std::int64_t>(l - (gone - 1), 0, units_now(g));
    return out;
  }
  if (killed) {
    remove_unit(g, out.index);
    out.removed = true;
    return out;
  }
  if (const std::int64_t b = find_identity(g, enemy, bound); b >= 0) {
    units[static_cast<std::size_t>(b)].vy = 2;
  }
  return out;
}

}  // namespace vk
