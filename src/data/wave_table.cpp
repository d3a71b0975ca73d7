// The wave contents of every stage.  Lives are the listed ones, before the makers' world and
// mode factors; x values are world x unless a group is placed from the screen's left edge.
#include "data/wave_table.h"

#include <algorithm>
#include <initializer_list>

namespace vk::data {

namespace {

// Holds the monsters and bosses of the stages as one table built at static initialisation, plus
// separate lists for the eight immortals, the candles and the pagoda. Small makers build on each
// other: m() fills a basic group, and the others change its position, count, boss mark or height
// before sw() or every() ties groups to a screen. One function per world collects its stages, and
// all_waves joins them. The lookups scan from the front and return the first match, so the order
// of rows matters, and they give null when nothing fits.
constexpr double W = 1344;

// A monster group at the edges, by turns.
SpawnGroup m(std::string_view kind, std::int64_t n, std::int64_t life) {
  // Equal low and high bounds make the count fixed. The position is left at the SpawnGroup
  // default, which is what the makers below then overwrite.
  SpawnGroup g;
  g.kind = kind;
  g.count_lo = g.count_hi = n;
  g.life = life;
  return g;
}
// A monster group at world x.
SpawnGroup m(std::string_view kind, std::int64_t n, std::int64_t life, double x) {
  // The extra argument alone selects this overload. An x of 0 is a real position here, the left
  // end of the world, because `at` is set to Given along with it.
  SpawnGroup g = m(kind, n, life);
  g.at = SpawnAt::Given;
  g.x = x;
  return g;
}
// A monster group at the screen's left edge + dx.
SpawnGroup rel(std::string_view kind, std::int64_t n, std::int64_t life, double dx) {
  // Here x holds a distance from the screen's edge and not a world position; `at` tells the two
  // apart, so both fields have to be set together.
  SpawnGroup g = m(kind, n, life);
  g.at = SpawnAt::ScreenPlus;
  g.x = dx;
  return g;
}
// A monster group of a random count.
SpawnGroup some(std::string_view kind, std::int64_t lo, std::int64_t hi, std::int64_t life,
                SpawnAt at, double x = 0) {
  // m() sets both bounds to lo, and the upper one is then replaced, so lo must not exceed hi. The
  // x of 0 is a plain offset when `at` is ScreenPlus.
  SpawnGroup g = m(kind, lo, life);
  g.count_hi = hi;
  g.at = at;
  g.x = x;
  return g;
}
// Units spread over the screen, each at its own random x.
SpawnGroup spread(std::string_view kind, std::int64_t n, std::int64_t life) {
  // No x is set, since each unit gets its own.
  SpawnGroup g = m(kind, n, life);
  g.at = SpawnAt::Spread;
  return g;
}
// A boss at world x.
SpawnGroup b(std::string_view kind, std::int64_t life, std::int64_t size, double x,
             std::initializer_list<FirstStatus> statuses = {}) {
  // A boss is a group of exactly one with its size written in the row, so it does not depend on
  // kind_size. The same kind can therefore be a boss in one stage and an ordinary monster in
  // another, as 龟丞相 is in 浅岸 and 东海.
  SpawnGroup g = m(kind, 1, life, x);
  g.boss = true;
  g.size = size;
  g.statuses = statuses;
  return g;
}
// A boss at the screen's left edge + dx.
SpawnGroup brel(std::string_view kind, std::int64_t life, std::int64_t size, double dx,
                std::initializer_list<FirstStatus> statuses = {}) {
  // b() goes through the world x overload and sets Given, so the switch to ScreenPlus has to come
  // after it. Done the other way round, dx would be taken as a world position.
  SpawnGroup g = b(kind, life, size, dx, statuses);
  g.at = SpawnAt::ScreenPlus;
  return g;
}
// The first `raised` units of a group (all when 0) stand at `height` after making.
SpawnGroup high(SpawnGroup g, double height, std::int64_t raised = 0) {
  // The group comes in by value, so the caller's own group stays on the ground. With 6 units and
  // raised 4, four stand at the height and two do not; with raised left at 0 all of them do.
  g.height = height;
  g.raised = raised;
  return g;
}

// Uses one number for both frame fields. A status that needs two different numbers has to be
// written out as a full FirstStatus, as 阎罗王 does.
FirstStatus st(std::string_view name, std::int64_t frames) {
  return {name, frames, frames};
}

// Codes count down within a screen: a screen with 3 sub-waves in the stage table has rows for
// codes 3, 2 and 1. A code left out gives no match in find_subwave.
SubWave sw(int screen, int code, std::vector<SpawnGroup> groups) {
  return {screen, code, std::move(groups)};
}
// The same groups for every sub-wave of a screen.
SubWave every(int screen, std::vector<SpawnGroup> groups) {
  // Code 0 is the wildcard that find_subwave accepts for any code. A screen that uses it needs no
  // further rows, and a row for the same screen placed after it would not be reached.
  return {screen, 0, std::move(groups)};
}

std::vector<StageWaves> earth() {
  std::vector<StageWaves> s;
  // Positions on later screens are written as multiples of the screen width: 2.5 * W is 3360, the
  // middle of screen 3, and 5 * W - 30 is 6690, just inside the right end of screen 5. Only screen
  // 3 has separate rows for codes 2 and 1, which fits the stage table's counts 1, 1, 2, 1, 1.
  s.push_back({"花果山",
               -1,
               {every(1, {m("小猴", 3, 40, W)}),
                every(2, {m("小猴", 5, 40, 2 * W), m("妖猴", 1, 70, 2 * W), m("妖猴", 1, 70, W)}),
                sw(3, 2, {m("妖猴", 3, 70, 2.5 * W)}), sw(3, 1, {m("妖猴", 3, 70, 2 * W)}),
                every(4, {m("小猴", 4, 40, 4 * W), m("妖猴", 2, 70, 4 * W)}),
                every(5, {b("大猩猩", 800, 2, 5 * W - 30), m("妖猴", 3, 70, 5 * W - 150),
                          m("妖猴", 3, 70, 5 * W)})}});
  // Screen 2 has three different sub-waves, so its count in the stage table must stay at 3 for the
  // row with code 3 to be used.
  s.push_back({"水帘洞",
               -1,
               {every(1, {m("小猴", 4, 40, W), m("妖猴", 2, 70, W)}),
                sw(2, 3, {m("小猴", 4, 40, 1.5 * W), m("妖猴", 1, 70, 2 * W), m("妖猴", 1, 70, W)}),
                sw(2, 2, {m("妖猴", 4, 100, 1.5 * W)}),
                sw(2, 1, {m("妖猴", 2, 100, 1.5 * W), m("妖猴", 2, 100, 2 * W)}),
                sw(3, 2, {m("妖猴", 3, 100, 2.5 * W), m("大猩猩", 3, 300, 3 * W)}),
                sw(3, 1, {m("大猩猩", 6, 300, 3 * W)}),
                sw(4, 2,
                   {m("妖猴", 1, 100, 3 * W), m("妖猴", 1, 100, 4 * W), m("大猩猩", 2, 300, 3 * W),
                    m("大猩猩", 2, 300, 4 * W)}),
                sw(4, 1, {m("妖猴", 3, 100, 3 * W), m("妖猴", 3, 100, 4 * W)}),
                every(5, {b("弥猴王", 1500, 2, 5 * W, {st("丢棍", 400), st("龙卷风", 600)})})}});
  // Groups without an x come in from the edges by turns. The boss has one: 4.5 * W is 6048, the
  // middle of screen 5.
  s.push_back({"桃花源",
               -1,
               {every(1, {m("妖猴", 4, 70)}), sw(2, 2, {m("妖猴", 1, 100), m("大猩猩", 5, 300)}),
                sw(2, 1, {m("妖猴", 4, 100), m("大猩猩", 3, 300)}), sw(3, 2, {m("大猩猩", 6, 300)}),
                sw(3, 1, {m("大猩猩", 4, 300)}), sw(4, 2, {m("大猩猩", 6, 300)}),
                sw(4, 1, {m("大猩猩", 9, 300)}),
                every(5, {b("禺狨王", 3000, 1, 4.5 * W, {st("霹雷", 30), st("怒火", 600)}),
                          m("大猩猩", 5, 300)})}});
  // The boss stands at 4.5 * W + 60 = 6108, a little right of the middle of screen 5.
  s.push_back(
      {"蝙蝠窟",
       -1,
       {every(1, {m("蝙蝠", 6, 500)}), sw(2, 2, {m("蝙蝠", 6, 500)}), sw(2, 1, {m("蝙蝠", 4, 500)}),
        every(3, {m("蝙蝠", 5, 500)}), sw(4, 2, {m("蝙蝠", 6, 500)}), sw(4, 1, {m("蝙蝠", 6, 500)}),
        every(5, {b("蝙蝠石像", 6000, 2, 4.5 * W + 60, {st("固定", 0)})})}});
  s.push_back(
      {"七星洞",
       -1,
       {sw(1, 2, {m("蝙蝠", 3, 500), m("狮子", 3, 700)}), sw(1, 1, {m("熊子", 6, 600)}),
        sw(2, 2, {m("蝙蝠", 4, 500), m("熊子", 2, 600)}),
        sw(2, 1, {m("熊子", 3, 600), m("狮子", 3, 700), m("蝙蝠", 2, 500)}),
        sw(3, 2, {m("蝙蝠", 5, 500), m("狮子", 3, 700)}), sw(3, 1, {m("熊子", 6, 600)}),
        sw(4, 2, {m("狮子", 6, 700)}), sw(4, 1, {m("熊子", 8, 600)}),
        every(5, {b("狮驼王", 20000, 1, 4.5 * W + 60, {st("毒雾", 300), st("巨石移山", 600)})})}});
  s.push_back({"迦楼罗之穴",
               -1,
               {sw(1, 2, {m("鹰子", 5, 800)}), sw(1, 1, {m("狮子", 3, 700), m("熊子", 2, 600)}),
                sw(2, 2, {m("鹰子", 4, 800), m("狮子", 2, 700)}),
                sw(2, 1, {m("熊子", 2, 600), m("狮子", 3, 700)}),
                sw(3, 2, {m("鹰子", 3, 800), m("狮子", 3, 700)}),
                sw(3, 1, {m("狮子", 1, 700), m("熊子", 5, 600)}),
                sw(4, 2, {m("狮子", 4, 700), m("鹰子", 2, 800)}),
                sw(4, 1, {m("熊子", 3, 600), m("狮子", 3, 700)}),
                every(5, {b("鹏魔王", 30000, 1, 5 * W,
                            {st("天火", 60), st("起飞", 600), st("火鸟", 360)})})}});
  // This boss row is the first in the table for 龟丞相, ahead of the ordinary ones of 东海 with 1600
  // life, so listed_group returns this one with 10000.
  s.push_back({"浅岸",
               -1,
               {sw(1, 2, {m("虾兵", 4, 1000), m("蟹将", 2, 1100)}),
                sw(1, 1, {m("虾兵", 2, 1000), m("蟹将", 4, 1100)}),
                sw(2, 2, {m("虾兵", 3, 1000), m("蟹将", 3, 1100)}), sw(2, 1, {m("蟹将", 8, 1100)}),
                sw(3, 2, {m("虾兵", 5, 1000), m("蟹将", 1, 1100)}),
                sw(3, 1, {m("虾兵", 4, 1000), m("蟹将", 4, 1100)}),
                sw(4, 2, {m("虾兵", 4, 1000), m("蟹将", 2, 1100)}),
                sw(4, 1, {m("虾兵", 3, 1000), m("蟹将", 4, 1100)}),
                every(5, {b("龟丞相", 10000, 1, 5 * W)})}});
  s.push_back({"东海",
               -1,
               {sw(1, 2, {m("红鱼", 3, 1400)}), sw(1, 1, {m("虾兵", 4, 1000), m("蟹将", 4, 1100)}),
                sw(2, 2, {m("虾兵", 2, 1000), m("蟹将", 2, 1100), m("红鱼", 2, 1400)}),
                sw(2, 1, {m("蟹将", 5, 1100), m("虾兵", 3, 1000)}),
                sw(3, 2, {m("虾兵", 3, 1000), m("蟹将", 3, 1100), m("红鱼", 1, 1400)}),
                sw(3, 1, {m("蟹将", 5, 1100), m("虾兵", 5, 1000)}),
                sw(4, 2, {m("红鱼", 3, 1400), m("蟹将", 2, 1100), m("龟丞相", 1, 1600)}),
                sw(4, 1, {m("虾兵", 4, 1000), m("蟹将", 6, 1100)}),
                every(5, {b("蛟魔王", 30000, 2, 5 * W, {st("天外来戟", 480), st("龙吼", 300)})})}});
  // 鲨鱼 is an ordinary group of one, not a boss, although its 1000000 life is far above the 40000
  // of the boss beside it.
  s.push_back({"鲨之漩涡",
               -1,
               {sw(1, 2, {m("红鱼", 2, 1400), m("蟹将", 2, 1100), m("虾兵", 1, 1000)}),
                sw(1, 1, {m("虾兵", 3, 1000), m("蟹将", 4, 1100)}),
                sw(2, 2, {m("蟹将", 4, 1100), m("虾兵", 3, 1000)}),
                sw(2, 1, {m("龟丞相", 4, 1600), m("红鱼", 4, 1400)}),
                sw(3, 2, {m("蟹将", 4, 1100), m("虾兵", 3, 1000)}),
                sw(3, 1, {m("龟丞相", 3, 1600), m("红鱼", 5, 1400)}),
                sw(4, 2, {m("蟹将", 5, 1100), m("虾兵", 5, 1000)}),
                sw(4, 1, {m("龟丞相", 4, 1600), m("红鱼", 6, 1400)}),
                every(5, {b("鲨魔王", 40000, 2, 5 * W,
                            {st("鲨鱼阵", 480), st("鲨鱼剑", 300), st("水泡", 300)}),
                          m("鲨鱼", 1, 1000000)})}});
  // The world is 0 and not -1 because the underworld has a stage of the same name. With -1 this
  // row would match there too and, being earlier, hide the row that all_waves adds last. Screen 1
  // counts five sub-waves in the stage table and has a single wildcard row, so the same 4 + 4
  // units, from both ends, are listed for each of the five.
  s.push_back({"牛魔谷",
               0,
               {every(1, {m("牛头", 4, 5000, W), m("牛头", 4, 5000, 0)}),
                every(2, {b("牛魔王·壹", 15000, 2, 2 * W)})}});
  s.push_back({"Tovrane竞技", -1, {every(1, {b("Tovrane", 90000000, 2, W)})}});
  s.push_back(
      {"龙宫",
       -1,
       {every(1, {b("龙王", 70000, 2, W, {st("下雨", 300), st("冰阵", 480), st("飞龙", 640)})})}});
  return s;
}

std::vector<StageWaves> underworld() {
  std::vector<StageWaves> s;
  // "牛魔谷" of the underworld: the fire child, stronger while a hero carries the pig's
  // token (the spawner picks the row).
  s.push_back(
      {"鬼城",
       -1,
       {every(1, {m("鬼灯", 3, 6000)}), sw(2, 2, {m("鬼灯", 4, 6000), m("僵尸", 2, 10000)}),
        sw(2, 1, {m("僵尸", 4, 10000)}), every(3, {m("鬼灯", 5, 6000), m("僵尸", 4, 10000)}),
        every(4, {m("鬼灯", 5, 6000), m("僵尸", 1, 10000)}),
        every(5, {b("守夜人", 80000, 2, 5 * W), m("僵尸", 6, 10000)})}});
  // Two bosses share the last screen at its two ends, 5 * W = 6720 and 4 * W = 5376. Both kinds
  // return as ordinary monsters in later stages with lower lives.
  s.push_back(
      {"无常巷",
       -1,
       {every(1, {m("鬼灯", 4, 6000)}), sw(2, 2, {m("鬼灯", 4, 6000), m("守夜人", 2, 15000)}),
        sw(2, 1, {m("僵尸", 4, 10000)}), sw(3, 2, {m("僵尸", 3, 10000), m("鬼灯", 3, 6000)}),
        sw(3, 1, {m("守夜人", 4, 15000)}), sw(4, 2, {m("僵尸", 8, 10000)}),
        sw(4, 1, {m("守夜人", 6, 15000)}),
        every(5, {b("黑无常", 120000, 2, 5 * W), b("白无常", 100000, 1, 4 * W)})}});
  // 傀儡 is the boss, while 真傀儡 is an ordinary group with thirty times its life. The two names are
  // different kinds, and kind_size lists only the second as large.
  s.push_back(
      {"鬼门关",
       -1,
       {every(1, {m("僵尸", 4, 10000)}), sw(2, 2, {m("守夜人", 6, 15000)}),
        sw(2, 1, {m("僵尸", 6, 10000)}), sw(3, 2, {m("守夜人", 6, 15000)}),
        sw(3, 1, {m("僵尸", 4, 10000), m("守夜人", 4, 15000)}), every(4, {m("守夜人", 8, 15000)}),
        every(5, {b("傀儡", 100000, 1, 5 * W, {st("固定", 0), st("滞空", 9999)}),
                  m("真傀儡", 1, 3000000), m("守夜人", 6, 15000)})}});
  // "牛头头" and "马面面" always take their own fixed lives (the maker overrides the value).
  s.push_back({"接引院",
               -1,
               {every(1, {m("牛头头", 3, 30000), m("马面面", 3, 20000)}),
                every(2, {m("牛头头", 3, 30000), m("马面面", 3, 20000)}),
                every(3, {m("牛头头", 3, 30000), m("马面面", 3, 20000)}),
                every(4, {m("牛头头", 4, 30000), m("马面面", 4, 20000)}),
                every(5, {b("秦广王", 120000, 1, 5 * W)})}});
  // Screen 5 also lights the judge's candle clock (the spawner adds it).
  s.push_back({"判官府",
               -1,
               {every(1, {m("牛头头", 3, 30000), m("马面面", 3, 20000)}),
                sw(2, 2, {m("牛头头", 3, 30000), m("马面面", 3, 20000)}),
                sw(2, 1, {m("牛头头", 3, 30000), m("马面面", 4, 20000)}),
                sw(3, 2, {m("牛头头", 3, 30000), m("马面面", 3, 20000)}),
                sw(3, 1, {m("白无常", 3, 40000), m("黑无常", 3, 50000)}),
                sw(4, 2, {m("牛头头", 4, 30000), m("马面面", 4, 20000)}),
                sw(4, 1, {m("白无常", 4, 40000), m("黑无常", 4, 50000)}),
                every(5, {b("判官", 150000, 1, 5 * W)})}});
  {
    // The group is held in a local because its status carries two different frame numbers, 240 and
    // 360, which st() cannot express.
    SpawnGroup king = b("阎罗王", 200000, 2, 5 * W);
    king.statuses = {{"不砍", 240, 360}};
    // The first screen names both ends, 0 and W, so each kind has its own side. The later screens
    // leave the position to the edges by turns.
    s.push_back({"阎罗殿",
                 -1,
                 {every(1, {m("牛头头", 3, 30000, 0), m("马面面", 3, 20000, W)}),
                  sw(2, 2, {m("牛头头", 4, 30000), m("马面面", 4, 20000)}),
                  sw(2, 1, {m("牛头头", 7, 30000), m("马面面", 3, 20000)}),
                  sw(3, 2, {m("牛头头", 3, 30000), m("马面面", 3, 20000)}),
                  sw(3, 1, {m("白无常", 3, 40000), m("黑无常", 3, 50000)}),
                  sw(4, 2, {m("牛头头", 4, 30000), m("马面面", 4, 20000)}),
                  sw(4, 1, {m("白无常", 4, 40000), m("黑无常", 4, 50000)}), every(5, {king})}});
  }
  {
    // One group serves all five screens, and `some` is used for its random count of 2 to 4. It is
    // placed by the hero, so no x is given.
    const SpawnGroup ghosts = some("水鬼", 2, 4, 40000, SpawnAt::Hero);
    s.push_back({"忘川河",
                 -1,
                 {every(1, {ghosts}), every(2, {ghosts}), every(3, {ghosts}), every(4, {ghosts}),
                  every(5, {ghosts})}});
  }
  {
    // Held in a local because screen 4 repeats the two sub-waves of screen 2.
    const SubWave s2c2 = sw(2, 2, {m("花妖", 3, 40000), m("叶妖", 6, 50000)});
    const SubWave s2c1 = sw(2, 1, {m("花妖", 3, 40000), m("水鬼", 6, 40000), m("叶妖", 3, 50000)});
    SubWave s4c2 = s2c2, s4c1 = s2c1;
    // The copies still say screen 2, and find_subwave compares this field. Without the change they
    // would sit behind the rows of screen 2 unused, and screen 4 would have no match.
    s4c2.screen = s4c1.screen = 4;
    s.push_back({"奈何桥",
                 -1,
                 {sw(1, 2, {m("花妖", 2, 40000), m("叶妖", 2, 50000), m("水鬼", 2, 40000)}),
                  sw(1, 1, {m("水鬼", 6, 40000)}), s2c2, s2c1, sw(3, 2, {m("叶妖", 6, 50000)}),
                  sw(3, 1, {m("叶妖", 3, 50000), m("水鬼", 6, 40000)}), s4c2, s4c1,
                  every(5, {b("夜叉", 200000, 2, 5 * W)})}});
  }
  s.push_back(
      {"望乡台",
       -1,
       {every(1, {m("花妖", 2, 40000), m("叶妖", 2, 50000), m("蛇妖", 2, 50000)}),
        sw(2, 2, {m("蛇妖", 6, 50000)}), sw(2, 1, {m("花妖", 5, 40000), m("叶妖", 5, 50000)}),
        sw(3, 2, {m("花妖", 3, 40000), m("叶妖", 3, 50000)}), sw(3, 1, {m("蛇妖", 6, 50000)}),
        sw(4, 2, {m("花妖", 5, 40000), m("叶妖", 5, 50000)}), sw(4, 1, {m("蛇妖", 8, 50000)}),
        every(5, {b("孟婆", 300000, 2, 5 * W, {st("梦境", 0)})})}});
  // Works like 牛魔谷: the stage table counts five sub-waves on screen 1, and the wildcard row
  // answers for all of them before the boss of screen 2.
  s.push_back({"转轮殿",
               -1,
               {every(1, {m("转轮亲卫", 4, 80000, W), m("转轮亲卫", 4, 80000, 0)}),
                every(2, {b("转轮王·壹", 100000, 1, 2 * W, {st("飞", 0)})})}});
  // Reached by falling out of 忘川河. The transfer row there gives the counts 4 and 1, so the
  // wildcard row of screen 1 answers for four sub-waves.
  s.push_back({"活大地狱",
               -1,
               {every(1, {m("鱼鬼", 4, 150000, W), m("鱼鬼", 4, 150000, 0)}),
                every(2, {b("楚江王", 600000, 2, 2 * W)})}});
  // This place has no row in the stage table; its single sub-wave is counted by the transfer row
  // that leads here.
  s.push_back({"鹊桥", -1, {every(1, {b("宋帝王", 700000, 2, W)})}});
  s.push_back({"白骨岭", -1, {every(1, {b("白骨精·壹", 50000, 2, W)})}});
  s.push_back({"刑天狱", -1, {every(1, {b("刑天", 400000, 3, W, {st("不吸", 120)})})}});
  s.push_back({"战神刑天狱", -1, {every(1, {b("战神刑天", 1000000, 4, W, {st("不丢", 1200)})})}});
  s.push_back({"Grelvik狱", -1, {every(1, {b("Grelvik", 900000, 1, W)})}});
  // Its life is the first hero's maximum life times ten (the spawner sets it).
  s.push_back({"Harlowen", -1, {every(1, {b("Brindlow", 1, 1, W)})}});
  // This stage and the four after it are the places the spiral hub's door points to in turn. The
  // names are compared as text by find_waves, so a changed spelling here has to be changed in that
  // list as well.
  s.push_back({"五官", -1, {every(1, {b("五官王", 600000, 2, W)})}});
  s.push_back({"卞城", -1, {every(1, {b("卞城王", 600000, 2, W)})}});
  s.push_back({"泰山", -1, {every(1, {b("泰山王", 800000, 2, W)})}});
  s.push_back({"都市", -1, {every(1, {b("都市王", 300000, 2, W)})}});
  s.push_back({"平等", -1, {every(1, {b("平等王", 700000, 2, W)})}});
  return s;
}

std::vector<StageWaves> heaven() {
  std::vector<StageWaves> s;
  // Five groups of four make 20 units, each at its own random x. The stage table counts two
  // sub-waves on this screen, and the wildcard row lists the same 20 for both.
  s.push_back({"神兽森林",
               -1,
               {every(1, {spread("天兵弓", 4, 1000000), spread("天兵刀", 4, 1333333),
                          spread("天兵枪", 4, 1666666), spread("天兵锤", 4, 2666666),
                          spread("天兵斧", 4, 2000000)}),
                every(2, {b("饕餮", 15000000, 4, W)})}});
  {
    // W - 120 puts the boss at x 1224, and high() without a third argument raises the whole group,
    // here the one boss, to 460. No maker takes a facing, so face_left is set afterwards.
    SpawnGroup peach = high(b("蟠桃", 5000000, 4, W - 120), 460);
    peach.face_left = true;
    s.push_back({"寿星", -1, {every(1, {peach})}});
  }
  s.push_back({"昆仑山", -1, {every(1, {b("年兽", 9000000, 5, W)})}});
  s.push_back({"流沙河", -1, {every(1, {b("邪·沙僧", 300000, 1, W)})}});
  // The stage is flagged as the vertical one, and its boss starts far up, at height 7840. This is
  // also the first row for 巫鹰, so listed_group gives this boss and not the groups of three or four
  // in 南天门.
  s.push_back({"九重天", -1, {every(1, {high(b("巫鹰", 100000, 2, W), 7840)})}});
  // The two bosses stand at opposite ends of screen 5, at 5376 and 6720.
  s.push_back({"天宫道",
               -1,
               {every(1, {m("黑龟", 8, 50000)}), sw(2, 2, {m("黑龟", 6, 50000)}),
                sw(2, 1, {m("黑虎", 6, 70000)}), every(3, {m("黑虎", 6, 70000)}),
                sw(4, 2, {m("黑虎", 6, 70000)}), sw(4, 1, {m("黑龟", 6, 50000)}),
                every(5, {b("千里眼", 700000, 2, 4 * W), b("顺风耳", 800000, 2, 5 * W)})}});
  s.push_back(
      {"南天门",
       -1,
       {every(1, {m("黑龟", 3, 50000), m("黑虎", 3, 70000), m("巫鹰", 3, 100000)}),
        every(2, {m("黑虎", 3, 70000), m("巫鹰", 3, 100000)}), sw(3, 2, {m("巫鹰", 4, 100000)}),
        sw(3, 1, {m("黑虎", 8, 70000)}), sw(4, 2, {m("巫鹰", 4, 100000)}),
        sw(4, 1, {m("黑虎", 4, 70000), m("巫鹰", 4, 100000)}),
        every(5, {b("巨灵神", 1000000, 4, 5 * W)})}});
  // On screen 1 only the first four of six units are raised to 540. On screen 3 with code 1 the
  // third argument is missing, so both groups are raised in full.
  s.push_back(
      {"南天王殿",
       -1,
       {sw(1, 2, {high(m("天兵刀", 6, 100000), 540, 4)}), sw(1, 1, {m("天兵刀", 4, 100000)}),
        sw(2, 2, {m("天兵枪", 6, 150000)}), sw(2, 1, {m("天兵刀", 6, 100000)}),
        sw(3, 2, {m("天兵枪", 3, 150000), m("天兵刀", 4, 100000)}),
        sw(3, 1, {high(m("天兵弓", 4, 90000), 540), high(m("天兵刀", 2, 100000), 540)}),
        sw(4, 2, {m("天兵刀", 4, 100000), m("天兵枪", 4, 100000)}),
        sw(4, 1, {m("天兵弓", 6, 90000)}), every(5, {b("增长天王", 1500000, 2, 5 * W)})}});
  // Screen 2 with code 2 lists 天兵弓 twice, because height belongs to a whole group: two units are
  // raised to 540 and two stay down, next to two raised 天兵枪.
  s.push_back({"西天王殿",
               -1,
               {sw(1, 2, {m("天兵枪", 2, 150000), m("天兵弓", 2, 90000)}),
                sw(1, 1, {high(m("天兵枪", 6, 150000), 540, 3)}),
                sw(2, 2,
                   {high(m("天兵枪", 2, 150000), 540), high(m("天兵弓", 2, 90000), 540),
                    m("天兵弓", 2, 90000)}),
                sw(2, 1, {high(m("天兵枪", 6, 150000), 540)}), sw(3, 2, {m("天兵弓", 6, 90000)}),
                sw(3, 1, {m("天兵枪", 6, 150000)}), sw(4, 2, {m("天兵枪", 6, 150000)}),
                sw(4, 1, {m("天兵刀", 4, 100000), m("天兵弓", 2, 90000)}),
                every(5, {b("广目天王", 2000000, 2, 5 * W)})}});
  // The same three columns, 390, 640 and 990, recur on several screens. Screen 1 can give them as
  // world x, since it begins at 0; later screens use rel() so that the columns move along with the
  // screen. With the left edge at 1344, an offset of 640 lands at 1984.
  s.push_back(
      {"北天王殿",
       -1,
       {sw(1, 2,
           {high(m("天兵弓", 2, 90000, 390), 660), high(m("天兵弓", 2, 90000, 640), 660),
            high(m("天兵弓", 2, 90000, 990), 660)}),
        sw(1, 1, {m("天兵枪", 3, 150000, 1000), m("天兵枪", 3, 150000, 0)}),
        every(2, {rel("天兵弓", 3, 90000, 640), rel("天兵弓", 3, 90000, 990)}),
        sw(3, 2,
           {rel("天兵枪", 2, 150000, 390), rel("天兵刀", 2, 100000, 990),
            high(rel("天兵枪", 2, 150000, 990), 460), high(rel("天兵刀", 2, 100000, 390), 460)}),
        sw(3, 1,
           {high(rel("天兵弓", 3, 90000, 990), 460), high(rel("天兵弓", 3, 90000, 390), 460)}),
        sw(4, 2,
           {high(rel("天兵刀", 2, 100000, 390), 755), high(rel("天兵刀", 2, 100000, 640), 755),
            high(rel("天兵刀", 2, 100000, 990), 755), rel("天兵弓", 1, 90000, 390),
            rel("天兵弓", 1, 90000, 640), rel("天兵弓", 1, 90000, 990)}),
        sw(4, 1,
           {rel("天兵刀", 4, 100000, 0), rel("天兵弓", 3, 90000, 390),
            rel("天兵弓", 4, 90000, 990)}),
        every(5, {b("多闻天王", 3000000, 2, 5 * W)})}});
  // Screen 5 is the climb: the spawner raises the rainbow stairs.
  s.push_back({"彩虹楼",
               -1,
               {every(1, {m("狗妖", 3, 400000), m("羊妖", 3, 300000)}),
                every(2, {m("狗妖", 3, 400000), m("羊妖", 3, 300000)}),
                every(3, {m("狗妖", 3, 400000), m("羊妖", 3, 300000), m("牛妖", 3, 500000)}),
                sw(4, 2, {m("狗妖", 3, 400000), m("羊妖", 3, 300000), m("牛妖", 3, 500000)}),
                sw(4, 1, {m("牛妖", 6, 500000)})}});
  s.push_back({"彩虹楼前", -1, {every(1, {b("朱子真", 7000000, 3, W)})}});
  {
    // The two groups come from the screen's left edge and from W to the right of it. Each draws
    // its own count of 2 to 4, so a sub-wave lists between 4 and 8 guards.
    const std::vector<SpawnGroup> guards = {some("持国亲卫", 2, 4, 600000, SpawnAt::ScreenPlus, 0),
                                            some("持国亲卫", 2, 4, 600000, SpawnAt::ScreenPlus, W)};
    // The counts come from the transfer row of 彩虹楼, 2, 2 and 1, so the guards are listed twice on
    // each of the first two screens before the boss on screen 3.
    s.push_back({"东天王殿",
                 -1,
                 {every(1, guards), every(2, guards),
                  every(3, {brel("持国天王", 3000000, 2, W, {st("飞", 0)})})}});
  }
  // The boss is placed from the screen's left edge. With the edge at 4 * W = 5376, adding W gives
  // 6720, the same spot as the 5 * W of other stages.
  s.push_back(
      {"朝会殿",
       -1,
       {sw(1, 2, {m("狗妖", 3, 400000), m("羊妖", 3, 300000)}),
        sw(1, 1, {m("羊妖", 3, 300000), m("牛妖", 2, 500000), m("狗妖", 3, 400000)}),
        sw(2, 2, {m("蛇精", 4, 400000)}),
        sw(2, 1, {m("羊妖", 3, 300000), m("牛妖", 3, 500000), m("狗妖", 3, 400000)}),
        sw(3, 2, {m("羊妖", 6, 300000)}), sw(3, 1, {m("牛妖", 6, 500000), m("蛇精", 2, 400000)}),
        sw(4, 2, {m("羊妖", 8, 300000)}), sw(4, 1, {m("牛妖", 2, 500000), m("蛇精", 4, 400000)}),
        every(5, {brel("袁洪", 6000000, 2, W, {st("愤怒", 0)})})}});
  // Life belongs to the group and not to the kind: 羊妖 has 2400000 here and 300000 in 朝会殿, and 蛇精
  // goes from 1800000 on screen 3 to 600000 on screen 4. Changing one row leaves the others as
  // they are.
  s.push_back(
      {"凌霄宝殿",
       -1,
       {sw(1, 2, {m("蜈蚣精", 2, 3000000), m("羊妖", 4, 2400000)}),
        sw(1, 1, {m("羊妖", 8, 2400000)}), sw(2, 2, {m("羊妖", 3, 2400000), m("蛇精", 6, 1800000)}),
        sw(2, 1, {m("蜈蚣精", 4, 3000000)}), sw(3, 2, {m("蜈蚣精", 6, 3000000)}),
        sw(3, 1, {m("蛇精", 4, 1800000), m("羊妖", 4, 2400000), m("牛妖", 2, 3000000)}),
        sw(4, 2, {m("蛇精", 4, 600000), m("蜈蚣精", 4, 1000000)}),
        sw(4, 1, {m("蛇精", 8, 600000), m("牛妖", 4, 1000000)}),
        every(5, {brel("二郎神", 20000000, 2, W), m("哮天犬", 1, 10000000)})}});
  // The gardens and the stables behind the doors of the heavenly road and the north hall.
  const auto garden = [](std::string_view stage, std::int64_t axe, std::int64_t hammer,
                         std::string_view ball, std::int64_t ball_life, std::string_view boss,
                         std::int64_t boss_life) {
    // Shared by the odd screens and by the first sub-wave of the even ones, so a change here
    // reaches all four screens.
    const std::vector<SpawnGroup> pair = {m("天兵斧", 3, axe), m("天兵锤", 3, hammer)};
    StageWaves w{stage, -1, {}};
    // Screens 1 and 3 get one wildcard row, and screens 2 and 4 get three rows with codes 3, 2 and
    // 1. With the boss row that makes 1 + 3 + 1 + 3 + 1 = 9 rows.
    for (int screen = 1; screen <= 4; ++screen) {
      if (screen % 2 == 1) {
        w.subwaves.push_back(every(screen, pair));
      } else {
        // Code 3 is reached only if the place counts three sub-waves on its even screens; with a
        // count of 2 the pair would be skipped there.
        w.subwaves.push_back(sw(screen, 3, pair));
        w.subwaves.push_back(sw(screen, 2, {m("天兵斧", 6, axe), m(ball, 1, ball_life)}));
        w.subwaves.push_back(sw(screen, 1, {m("天兵锤", 6, hammer)}));
      }
    }
    // Screen 5 is outside the loop because it holds only the boss, at 5 * W = 6720 and with a
    // fixed size of 2.
    w.subwaves.push_back(every(5, {b(boss, boss_life, 2, 5 * W)}));
    return w;
  };
  // The first two numbers are the lives of 天兵斧 and 天兵锤, in that order. Screen 2 with code 2 thus
  // lists six 天兵斧 with 90000 each and one 火丸 with 180000.
  s.push_back(garden("蟠桃园", 90000, 100000, "火丸", 180000, "真·弥猴王", 1500000));
  s.push_back(garden("御马监", 200000, 300000, "雪球", 400000, "马天君", 2000000));
  // The boss is placed at W / 2 = 672, the middle of the only screen, and raised to 200.
  s.push_back(
      {"Pellimo试炼",
       -1,
       {every(1, {high(b("Pellimo·困", 100, 2, W / 2, {st("飞", 0), st("怪霸体", 902)}), 200)})}});
  // Its one sub-wave, so the hall's boss and its drop can be had.
  s.push_back({"Ulmsee殿", -1, {every(1, {b("Ulmsee", 3000000, 2, 1144)})}});
  // The final palace: a boss rush under the black robe's curse (the spawner lays it on).
  s.push_back(
      {"绝境宫",
       -1,
       {every(1,
              {b("弥猴王", 140000, 2, W, {st("丢棍", 400), st("龙卷风", 600)}),
               b("禺狨王", 150000, 1, 0, {st("霹雷", 30), st("怒火", 600)}),
               b("狮驼王", 160000, 1, W, {st("毒雾", 300), st("巨石移山", 600)}),
               b("鹏魔王", 170000, 1, 0, {st("天火", 60), st("起飞", 600), st("火鸟", 360)}),
               b("蛟魔王", 180000, 2, W, {st("天外来戟", 480), st("龙吼", 300)}),
               b("鲨魔王", 190000, 2, 0, {st("鲨鱼阵", 480), st("鲨鱼剑", 300), st("水泡", 300)}),
               b("牛魔王·壹", 15000, 2, 0)}),
        every(2, {brel("秦广王", 300000, 1, 0), brel("阎罗王", 900000, 2, W),
                  brel("转轮王·壹", 100000, 1, W, {st("飞", 0)}), brel("楚江王", 600000, 2, W),
                  brel("宋帝王", 700000, 2, W), brel("平等王", 700000, 2, W),
                  brel("五官王", 600000, 2, W), brel("都市王", 300000, 2, 0),
                  brel("卞城王", 600000, 2, 0), brel("泰山王", 800000, 2, 0)}),
        every(3, {brel("魔铁拐李", 2000000, 1, W), brel("魔张果老", 3000000, 1, 0),
                  brel("魔韩湘子", 2000000, 1, W), brel("魔汉钟离", 2000000, 1, 0),
                  brel("魔吕洞宾", 3000000, 1, W), brel("魔何仙姑", 1000000, 1, 0),
                  brel("魔蓝采和", 1000000, 1, W), brel("魔曹国舅", 10000000, 1, 0)}),
        every(4, {brel("增长天王", 3000000, 2, W), brel("广目天王", 3000000, 2, 0),
                  brel("多闻天王", 3000000, 2, W), brel("持国天王", 3000000, 2, 0, {st("飞", 0)})}),
        every(5, {brel("黑衣人", 20000000, 1, 0)})}});
  return s;
}

std::vector<StageWaves> all_waves() {
  // Earth comes first, then the underworld and heaven. The lookups take the first match, so for a
  // name or kind found in several worlds this order decides which row is returned.
  std::vector<StageWaves> all = earth();
  for (auto&& part : {underworld(), heaven()}) {
    // The elements of a braced list are const, so each stage is copied into the result and not
    // moved. This happens once, at start-up.
    for (auto& w : part) all.push_back(w);
  }
  // The bosses whose rows the spawner fills in itself keep a row for their kind's values.
  all.push_back({"牛魔谷", 1, {every(1, {b("红孩儿", 100000, 1, W, {st("喷火", 300)})})}});
  return all;
}

}  // namespace

// Never changed after it is built, so the pointers returned by the lookups stay valid while the
// program runs. A global in another source file must not read it during its own initialisation, as
// the order between files is not fixed.
const std::vector<StageWaves> kStageWaves = all_waves();

// The same eight kinds with the same lives stand on screen 3 of 绝境宫. listed_group does not search
// this array and finds them through that stage, so a life changed in only one of the two places
// makes them differ.
const std::array<Immortal, 8> k八仙 = {{{"魔铁拐李", 2000000},
                                        {"魔张果老", 3000000},
                                        {"魔韩湘子", 2000000},
                                        {"魔汉钟离", 2000000},
                                        {"魔吕洞宾", 3000000},
                                        {"魔何仙姑", 1000000},
                                        {"魔蓝采和", 1000000},
                                        {"魔曹国舅", 10000000}}};

// The last numbers rise in equal steps of 1665, up to 6 * 1665 = 9990. The second numbers pair up
// from both sides, 380 with 1345, 570 with 1155 and 715 with 1010, each pair adding up to 1725, so
// moving one entry breaks the symmetry.
const std::array<Candle, 6> k烛火 = {{{700, 380, 1, 1665},
                                      {710, 570, 1, 3330},
                                      {720, 715, 1, 4995},
                                      {700, 1345, 0, 6660},
                                      {710, 1155, 0, 8325},
                                      {720, 1010, 0, 9990}}};

// Kept outside kStageWaves, so find_waves has no row for the pagoda and listed_group searches this
// array separately. Each group draws its own count from 3 to 6.
const std::array<SpawnGroup, 3> k玲珑宝塔小怪 = {some("肥肥", 3, 6, 1000000, SpawnAt::Spread),
                                                 some("瘦瘦", 3, 6, 750000, SpawnAt::Spread),
                                                 some("飞飞", 3, 6, 500000, SpawnAt::Spread)};

// Four entries, as many as the pagoda has boss floors. All stand at world x W, and only 雷震子 starts
// with a status.
const std::array<SpawnGroup, 4> k玲珑宝塔首领 = {
    b("土行孙", 10000000, 1, W), b("雷震子", 10000000, 2, W, {st("飞", 0)}),
    b("哪吒", 15000000, 1, W), b("托塔天王", 20000000, 2, W)};

// A negative world in a row fits every world, and otherwise the worlds must be equal. 牛魔谷 with
// world 1 skips the earth row, which has 0, and reaches the one added last; with world 2 it gives
// null. Stages such as 竞技场 and 八仙过海 have no row at all, so callers must expect null.
const StageWaves* find_waves(std::string_view stage, int world) {
  for (const auto& w : kStageWaves) {
    if (w.stage == stage && (w.world < 0 || w.world == world)) return &w;
  }
  return nullptr;
}

// Needs the same screen, and then either the wildcard code 0 or the exact code. In 花果山, screen 3
// with code 1 passes the row for code 2 and returns the next, while screen 1 returns its one row
// for any code. 彩虹楼 has no row for screen 5, so the result there is null. The pointer leads into w
// and is valid only as long as w is.
const SubWave* find_subwave(const StageWaves& w, std::int64_t screen, std::int64_t code) {
  for (const auto& s : w.subwaves) {
    if (s.screen == screen && (s.code == 0 || s.code == code)) return &s;
  }
  return nullptr;
}

// Kinds in the list have size 2, and any other name, even an unknown one, gets 1: 蟹将 gives 2 and
// 虾兵 gives 1. The whole name has to match. Boss rows carry their own size, which may be larger,
// such as 4 for 巨灵神.
std::int64_t kind_size(std::string_view kind) {
  static constexpr std::string_view kLarge[] = {"大猩猩", "守夜人", "巫鹰",  "牛妖",
                                                "真傀儡", "蜈蚣精", "蟹将",  "黑无常",
                                                "黑虎",   "黑龟",   "哮天犬"};
  return std::ranges::find(kLarge, kind) != std::end(kLarge) ? 2 : 1;
}

// Returns the earliest group of a kind in table order, whether it is a boss or not. 大猩猩 gives the
// boss of 花果山 with 800 life and not the groups of 300, and 弥猴王 gives 1500 from 水帘洞 and not 140000
// from 绝境宫. Moving a stage up or down in the table can therefore change the result.
const SpawnGroup* listed_group(std::string_view kind) {
  for (const auto& w : kStageWaves) {
    for (const auto& s : w.subwaves) {
      for (const auto& g : s.groups) {
        if (g.kind == kind) return &g;
      }
    }
  }
  // The pagoda's kinds occur in no stage row, so they are found only by these two extra passes.
  for (const auto& g : k玲珑宝塔小怪) {
    if (g.kind == kind) return &g;
  }
  for (const auto& g : k玲珑宝塔首领) {
    if (g.kind == kind) return &g;
  }
  return nullptr;
}

}  // namespace vk::data
