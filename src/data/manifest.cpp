// Builds the asset manifest from the fixed tables.
//
// Categories tell the forge what to draw:
//   ui:<stem>         fixed interface pictures (panels, bars, buttons, frames, emblem, doors)
//   numeral:<colour>  digits for floating numbers
//   plate:<hero>      hero name plates; plate:unknown for "？？？"
//   fade:<n>          full-screen fade frames, 0 darkest
//   reset:<n>         reset-countdown pictures
//   hero:<hero>, hero_armour:<hero>, hero_weapon:<hero>
//   skill_icon:<hero index or extra>
//   item:<id>         item icons (the forge reads the item table for type and world)
//   effect            "特" pictures;  sprite  other named sprites;  blank  the 1 x 1 "空"
//   effect:yin        the dark twin of the "特" picture whose name lacks the closing "阴"
//   sound:<role>      hit, hurt, confirm, skill, swing
#include "data/manifest.h"

#include <algorithm>
#include <map>
#include <utility>

#include "data/item_names.h"
#include "data/startup_tables.h"

namespace vk::data {

void ManifestBuilder::add(AssetEntry e) {
  for (auto& old : entries_) {
    if (old.file == e.file) {
      old.w = std::max(old.w, e.w);
      old.h = std::max(old.h, e.h);
      return;
    }
  }
  entries_.push_back(std::move(e));
}

void ManifestBuilder::image(const std::string& stem, int w, int h, const std::string& category) {
  add({stem + ".png", AssetKind::Image, w, h, category, stem});
}
void ManifestBuilder::image_file(const std::string& file, int w, int h, const std::string& category,
                                 const std::string& name) {
  add({file, AssetKind::Image, w, h, category, name});
}
void ManifestBuilder::sound(const std::string& stem, const std::string& category) {
  add({stem + ".wav", AssetKind::Sound, 0, 0, category, stem});
}
void ManifestBuilder::music(const std::string& file, const std::string& category) {
  add({file, AssetKind::Music, 0, 0, category, file.substr(0, file.rfind('.'))});
}
void ManifestBuilder::icon(const std::string& file, int size) {
  add({file, AssetKind::Icon, size, size, "icon", file});
}
std::vector<AssetEntry> ManifestBuilder::take() {
  auto out = std::move(entries_);
  std::sort(out.begin(), out.end(),
            [](const AssetEntry& a, const AssetEntry& b) { return a.file < b.file; });
  return out;
}

void add_startup_assets(ManifestBuilder& m) {
  const auto s = [](std::string_view v) { return std::string(v); };
  m.icon(s(kIconFile), kIconSize);
  for (const auto& f : kFixedImages) m.image(s(f.stem), f.w, f.h, "ui:" + s(f.stem));
  // The fixed sounds by what they are: a blow landing, a hero being hit, a menu confirm.
  static constexpr std::pair<std::string_view, std::string_view> kFixedSoundRoles[] = {
      {"打", "hit"}, {"受打", "hurt"}, {"开始", "confirm"}};
  for (const auto snd : kFixedSounds) {
    std::string role = s(snd);
    for (const auto& [stem, r] : kFixedSoundRoles) {
      if (stem == snd) role = s(r);
    }
    m.sound(s(snd), "sound:" + role);
  }
  for (const auto& c : kNumeralColours) {
    for (int d = 0; d < c.digits; ++d) {
      m.image(s(c.word) + std::to_string(d), kNumeralSize, kNumeralSize, "numeral:" + s(c.word));
    }
  }
  for (int i = 1; i <= kResetCountdownFrames; ++i) {
    m.image(s(kResetCountdownStem) + std::to_string(i), 1344, 756, "reset:" + std::to_string(i));
  }
  for (int i = 0; i < kFadeFrames; ++i) {
    m.image("渐变" + std::to_string(i), 1344, 756, "fade:" + std::to_string(i));
  }
  int largest_plate = 0;
  for (const auto& p : kNamePlates) largest_plate = std::max(largest_plate, p.size);
  for (const auto hero : k四人) {
    m.image("字" + s(hero), largest_plate, largest_plate, "plate:" + s(hero));
  }
  m.image("？？？", kUnknownPlateSize, kUnknownPlateSize, "plate:unknown");
  m.image("空", 1, 1, "blank");

  // Slice 1 and 2: small and large sprites.
  for (const auto n : kSlice1Small) m.image(s(n), 120, 120, "sprite");
  for (const auto n : kSlice2Large) m.image(s(n), 180, 180, "sprite");
  for (const auto& r : kSlice3) m.image(s(r.name), r.w, r.h, "sprite");
  // Slice 4: item icons and skill icons.
  for (std::size_t id = 0; id < k掉落.size(); ++id) {
    if (!k掉落[id].empty()) m.image(s(k掉落[id]), 120, 120, "item:" + std::to_string(id));
  }
  for (std::size_t h = 0; h < k技名.size(); ++h) {
    for (const auto n : k技名[h]) m.image(s(n), 45, 45, "skill_icon:" + std::to_string(h));
  }
  for (const auto n : k技名附加) m.image(s(n), 45, 45, "skill_icon:extra");
  // Slice 5: effects under "特" and the other sizes under their own names.
  const auto effects = [&](const std::vector<SizedName>& rows) {
    for (const auto& r : rows) m.image("特" + s(r.name), r.w, r.h, "effect");
  };
  effects(kSlice5Effects);
  effects(k白龙技);
  effects(k唐技);
  // The dragon's lightning in its dark colours, drawn while he holds "阴变".
  for (const auto& r : k白龙技) m.image("特" + s(r.name) + "阴", r.w, r.h, "effect:yin");
  // The monk's effects in their fire colours, worn with the fashion "上善若火".
  for (const auto& r : k唐技) m.image("特" + s(r.name) + "火", r.w, r.h, "effect");
  for (const auto& r : kSlice5Other) m.image(s(r.name), r.w, r.h, "sprite");
  // Slice 6: skill sounds, hero layers and swing sounds.
  for (const auto n : kSkillSounds) m.sound(s(n), "sound:skill");
  for (const auto hero : k四人) {
    m.image(s(hero), 120, 120, "hero:" + s(hero));
    m.image(s(hero) + "：白装", 120, 120, "hero_armour:" + s(hero));
    m.image(s(hero) + "：白武", 120, 120, "hero_weapon:" + s(hero));
    m.sound(s(hero) + "普攻1", "sound:swing");
    m.sound(s(hero) + "普攻2", "sound:swing");
  }
}

std::vector<AssetEntry> asset_manifest() {
  ManifestBuilder m;
  add_startup_assets(m);
  add_outer_loop_assets(m);
  add_battle_assets(m);
  return m.take();
}

}  // namespace vk::data
