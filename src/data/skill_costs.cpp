// Mana and durations of the hero skills.  A hero's mana grows by a fixed amount per level up to
// level 30 (孙悟空 18, 唐三藏 30, 猪八戒 15, 沙悟净 25, 小白龙 20) and comes back at one point
// every 12 frames; each price is set so that the skill pays for itself at the level whose mana bar
// first holds its threshold.
#include "data/skill_costs.h"

namespace vk::data {

// The five numbers in a row are threshold, cost, bow threshold, bow cost and second cost. They
// share one type, so swapped values still compile. Threshold equals cost throughout, so a cast
// needs exactly what it takes. To check a price, divide it by the hero's growth and round up: 火猿出击
// at 130 is beyond the 126 of level 7 but within the 144 of level 8, and at 12 frames a point it
// takes 1560 frames, or 26 seconds, to earn back. 正法金刚 at 420 exactly fills level 14. A new price
// needs its reason text reworked, since that text quotes the level.
const std::array<std::array<SkillMana, 10>, 5> kSkillMana = {{
    {{
        {"孙悟空", "升龙斩", 5, 5, 0, 0, 0,
         "a launcher of 1.5 x attack after each swing: three a bar at level 1"},
        {"孙悟空", "火焰突击", 10, 10, 0, 0, 0,
         "a dash of up to seven quarter blows through a crowd for two launchers' price"},
        {"孙悟空", "烈焰闪", 3, 3, 0, 0, 0,
         "the invulnerable dodge must stay at hand when the bar is nearly empty"},
        {"孙悟空", "烈焰风暴", 15, 15, 0, 0, 0,
         "five full blows all round: most of the level-1 bar for the fight's finisher"},
        {"孙悟空", "火魔斩", 65, 65, 0, 0, 0,
         "nine hovering blows and a 3 x landing while invulnerable: one a bar from level 4"},
        {"孙悟空", "辟地斩", 20, 20, 0, 0, 0,
         "a 4.5 x landing that also sets the shadows off, without 火魔斩's hover (level 2)"},
        {"孙悟空", "嗜血火眼", 30, 30, 0, 0, 0,
         "ten seconds of life steal on every blow for most of the level-2 bar"},
        {"孙悟空", "七十二斩", 25, 25, 0, 0, 0,
         "seven invulnerable strikes that leave shadows for the two shadow skills (level 2)"},
        {"孙悟空", "灼心", 50, 50, 0, 0, 0,
         "eight seconds of 1.5 x on every blow, paid in life as well: a full bar at level 3"},
        {"孙悟空", "火猿出击", 130, 130, 0, 0, 0,
         "21 x attack in five punches, invulnerable for three seconds: the level-8 bar"},
    }},
    {{
        {"唐三藏", "冰龙波", 20, 20, 0, 0, 0,
         "a dragon striking every 5 frames across the screen: two thirds of the level-1 bar"},
        {"唐三藏", "玄冰阵", 20, 20, 0, 0, 0,
         "three pairs of ice pillars round him: the dragon's price for the other side"},
        {"唐三藏", "水幻影", 20, 20, 0, 0, 0,
         "a phantom that repeats three spells; swapping with it is free, so it stays an escape"},
        {"唐三藏", "天降甘露", 60, 60, 0, 0, 0,
         "a fifth of life for both heroes and a shield against a blow: the level-2 bar"},
        {"唐三藏", "水魔爆", 80, 80, 0, 0, 0,
         "10 x attack under the pillar, the detonation free: a full bar at level 3"},
        {"唐三藏", "圣光球", 20, 20, 0, 0, 0,
         "an orb striking every 5 frames for eight seconds, four of them at most"},
        {"唐三藏", "紧箍咒", 5, 5, 0, 0, 0,
         "a pull that gathers monsters for the other spells: almost free"},
        {"唐三藏", "九环圣经", 45, 45, 0, 0, 0,
         "twelve blows of two thirds all round him: one and a half level-1 bars"},
        {"唐三藏", "佛光普照", 160, 160, 0, 0, 0,
         "a Buddha that heals and throws homing seals for 13 seconds: the level-6 bar"},
        {"唐三藏", "正法金刚", 420, 420, 0, 0, 0,
         "a guardian fighting on its own for 15 seconds, two at most: the level-14 bar"},
    }},
    {{
        {"猪八戒", "巨石破", 15, 15, 0, 0, 0,
         "three blows of full attack in front of him: the whole level-1 bar"},
        {"猪八戒", "圣盾", 40, 40, 0, 0, 0,
         "eight seconds of super armour and regeneration: a full bar at level 3"},
        {"猪八戒", "地滚球", 15, 15, 0, 0, 0,
         "six half blows while rolling and invulnerable, as dear as the boulders"},
        {"猪八戒", "战争怒吼", 10, 10, 0, 0, 0,
         "draws the crowd in for his other skills; cheap since it strikes nothing"},
        {"猪八戒", "土魔刺", 55, 55, 0, 0, 0,
         "five seconds of doubled reflection, then twelve free thorns: the level-4 bar"},
        {"猪八戒", "旋空破", 15, 15, 0, 0, 0,
         "a dash of small blows ending in a 3 x swing: the level-1 bar"},
        {"猪八戒", "沙尘暴", 30, 30, 0, 0, 0,
         "two seconds of third blows every 5 frames with blows taken halved (level 2)"},
        {"猪八戒", "飞沙走石", 25, 25, 0, 0, 0, "a swing and a 3 x boulder thrown ahead (level 2)"},
        {"猪八戒", "推山移石", 30, 30, 0, 0, 0,
         "a wall that pushes; two walls meeting blow up for 14 x attack (level 2)"},
        {"猪八戒", "撼天震地", 85, 85, 0, 0, 0,
         "the ten-step hammer with two pulls and 4, 4 and 9 x blows: the level-6 bar"},
    }},
    {{
        {"沙悟净", "强力击", 30, 30, 0, 0, 0,
         "a doubled swing that throws, with 1.5 x on the first blow (level 2)"},
        {"沙悟净", "腾空击", 15, 15, 25, 25, 0,
         "a leaping strike; with a bow a volley from the air costs a little more"},
        {"沙悟净", "绿叶标记", 5, 5, 0, 0, 0,
         "a mark and a blink back to it: cheap, so the escape is always there"},
        {"沙悟净", "灵魂摄取", 40, 40, 0, 0, 0,
         "two grabs that heal what they take, or three healing arrows (level 2)"},
        {"沙悟净", "木魔舞", 50, 50, 140, 140, 0,
         "a returning shovel at level 2; with a bow two gliding volleys at level 6"},
        {"沙悟净", "枯木桩", 20, 20, 0, 0, 0,
         "a dash and three pairs of stakes: most of the level-1 bar"},
        {"沙悟净", "麻痹药剂", 2, 2, 0, 0, 0,
         "the stunning, poisoning dart is thrown again and again, so it is nearly free"},
        {"沙悟净", "巫毒娃娃", 30, 30, 0, 0, 0,
         "a doll that passes every blow it takes on to a monster (level 2)"},
        {"沙悟净", "猛毒素", 20, 20, 0, 0, 0,
         "spends every poison stack at once: half an attack for each"},
        {"沙悟净", "鬼箭重林", 110, 110, 0, 0, 0,
         "a storm of arrows while hidden and invulnerable: the level-5 bar"},
    }},
    {{
        {"小白龙", "突刺", 10, 10, 0, 0, 0,
         "a thrusting dash of quarter blows that throws: half the level-1 bar"},
        {"小白龙", "覆海翻", 35, 35, 0, 0, 0,
         "a blow of attack, then one of 3 x that throws back (level 2)"},
        {"小白龙", "追心刺", 25, 25, 0, 0, 0,
         "eighteen quick quarter thrusts: a little more than the level-1 bar"},
        {"小白龙", "阴阳变", 40, 40, 0, 0, 1,
         "twelve seconds of life steal or lightning; the flip between them costs 1"},
        {"小白龙", "雷魔诀", 60, 60, 0, 0, 0,
         "a full blow every 12 frames for two seconds, then 3 x: the level-3 bar"},
        {"小白龙", "龙形剑", 30, 30, 0, 0, 10,
         "eight seconds of a longer, harder spear; the leap in sword form costs 10"},
        {"小白龙", "雷刃", 50, 50, 0, 0, 0,
         "a blade striking every 3 frames and the ending of 雷魔诀 (level 3)"},
        {"小白龙", "龙吟四海", 140, 140, 0, 0, 0,
         "three sword dragons charged over twelve seconds, each released free (level 7)"},
        {"小白龙", "雷影", 10, 10, 0, 0, 0,
         "the shadow to fight from; cheap, since its worth is the next skill cast"},
        {"小白龙", "雷霆万钧", 70, 70, 0, 0, 0,
         "a dive of 4 x attack and three pairs of lightning: the level-4 bar"},
    }},
}};

// Rows take their names from the header's constants, whose text can differ from the identifier:
// k火魔斩无敌 reads "火魔斩一段无敌" and k紧箍咒时长 reads "特紧箍咒", so looking up plain "紧箍咒" finds nothing. Row
// order is free because the lookup goes by name. The size 6 is repeated in the header: a seventh
// row does not compile until both are raised, while a removed row leaves an unnamed entry of 0
// frames at the end. At 60 frames a second, 600 is ten seconds and 480 is eight. The reason texts
// quote such figures, so change both together.
const std::array<SkillDuration, 6> kSkillDurations = {{
    {k嗜血火眼时长, 600, "ten seconds of life steal: long enough for a whole wave"},
    {k灼心时长, 480,
     "eight seconds: six regeneration ticks, so the burn costs about a third of life"},
    {k火魔斩无敌, 22, "the hop's 22 frames of stun, until the hover's own 90 take over"},
    {k火猿无敌, 182, "as long as the ape holds the hero still, so no blow lands mid-punch"},
    {k垂射时长, 50, "the 50 frames the leap hovers: eight volleys of two arrows"},
    {k紧箍咒时长, 120, "two seconds of pull: time for a dragon or a book to arrive"},
}};

// Walks the table from the top and stops at the first row with the name: "灼心" fails on row one,
// matches row two and gives 480. Six rows are few enough that a plain scan does the job without an
// index to keep in step. The table is made of constants alone, so it is ready before any run-time
// initialiser, and this may be called from another file's static set-up. It keeps no state and
// allocates nothing.
std::int64_t skill_duration(std::string_view name) {
  for (const auto& d : kSkillDurations) {
    // The comparison is by characters, not by address, so a literal or a name put together at run
    // time matches as well as the header's constant. It is also exact: a longer or shorter form of
    // a listed name does not match. Should a name be listed twice, the earlier row would win and
    // the later one would never be read.
    if (d.name == name) return d.frames;
  }
  // No listed row holds 0 frames, so 0 can only mean that the name was not found. Nothing is
  // thrown or logged, so a misspelt name shows up only as a duration of no length; using the
  // constants instead of literals lets the compiler catch the slip. Keep every new row above 0, or
  // the two cases can no longer be told apart.
  return 0;
}

}  // namespace vk::data
