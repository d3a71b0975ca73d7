/*
 * Fills one shared set of tables on first use: common drawing, then ordinary monsters, then the
 * boss families in their listed order.
 */
#include "stages/monsters/rows.h"

#include "stages/bosses/families.h"

namespace vk {

const MonsterRows& monster_rows() {
  static const MonsterRows rows = [] {
    MonsterRows r;
    add_common_drawing_rows(r);
    add_ordinary_monster_moves(r);
    add_ordinary_drawing_rows(r);
    for (const BossFamily& f : boss_families()) f.add_monster_rows(r);
    return r;
  }();
  return rows;
}

}  // namespace vk
