// Finding a font that can draw the game's Chinese text, through fontconfig.
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl_internal.h"

namespace vk::sdl {

namespace {

// Two ideographs at the ends of the common block: a face holding both is taken to draw Chinese.
constexpr FcChar32 kCjkProbes[] = {0x4E00, 0x9F99};

// The face described by `font` if it is a scalable file that draws the probe characters.
bool usable(FcPattern* font, FontFace& out) {
  FcCharSet* chars = nullptr;
  // Fontconfig's getters hand out pointers into the pattern itself, so nothing fetched here is
  // freed.
  if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch) return false;
  for (const FcChar32 c : kCjkProbes) {
    if (!FcCharSetHasChar(chars, c)) return false;
  }
  FcBool scalable = FcFalse;
  // Only an explicit "not scalable" rejects the face; one that lacks the property passes.
  if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable) return false;
  FcChar8* file = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return false;
  std::error_code ec;
  // With the error code overload, a path that can't be examined counts as unusable instead of
  // throwing.
  if (!std::filesystem::is_regular_file(reinterpret_cast<const char*>(file), ec)) return false;
  int index = 0;
  // The index picks a face inside a collection file and stays 0 when the property is absent.
  FcPatternGetInteger(font, FC_INDEX, 0, &index);
  FcChar8* family = nullptr;
  FcPatternGetString(font, FC_FAMILY, 0, &family);
  // Written only once every check has passed, so a rejected face leaves `out` as the caller had
  // it.
  out.file = reinterpret_cast<const char*>(file);
  out.index = index;
  out.family = family ? reinterpret_cast<const char*>(family) : "";
  return true;
}

// The installed faces of one family, in a stable order (regular weights first).
bool find_family(FcConfig* config, const std::string& family, FontFace& out) {
  Owned<FcPattern, FcPatternDestroy> pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  // Listed patterns carry only the properties named here. Both the ranking and `usable` read them:
  // without FC_CHARSET, for one, `usable` would reject every face.
  Owned<FcObjectSet, FcObjectSetDestroy> objects(FcObjectSetBuild(
      FC_FAMILY, FC_FILE, FC_INDEX, FC_CHARSET, FC_SCALABLE, FC_WEIGHT, FC_SLANT, nullptr));
  Owned<FcFontSet, FcFontSetDestroy> fonts(FcFontList(config, pattern.get(), objects.get()));
  if (!fonts) return false;
  std::vector<std::tuple<int, int, std::string, int, FcPattern*>> ranked;
  for (int i = 0; i < fonts->nfont; ++i) {
    FcPattern* f = fonts->fonts[i];
    // These values stand when a property is absent, so such a face ranks as regular and upright.
    int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN, index = 0;
    FcPatternGetInteger(f, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(f, FC_SLANT, 0, &slant);
    FcPatternGetInteger(f, FC_INDEX, 0, &index);
    FcChar8* file = nullptr;
    FcPatternGetString(f, FC_FILE, 0, &file);
    // Distance from regular comes first: with regular at 80, medium (100) scores 20, light (50)
    // scores 30 and bold (200) scores 120. Slant, then file and index, settle ties.
    ranked.emplace_back(std::abs(weight - FC_WEIGHT_REGULAR), slant,
                        file ? reinterpret_cast<const char*>(file) : "", index, f);
  }
  // The comparison leaves out the pattern pointer, whose address could change the order from run
  // to run.
  std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
    return std::tie(std::get<0>(a), std::get<1>(a), std::get<2>(a), std::get<3>(a)) <
           std::tie(std::get<0>(b), std::get<1>(b), std::get<2>(b), std::get<3>(b));
  });
  for (const auto& r : ranked) {
    if (usable(std::get<4>(r), out)) return true;
  }
  return false;
}

// Any face that draws Chinese, in the order fontconfig prefers for Chinese sans-serif text.
bool find_any_cjk(FcConfig* config, FontFace& out) {
  Owned<FcPattern, FcPatternDestroy> pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
  FcCharSet* probes = FcCharSetCreate();
  for (const FcChar32 c : kCjkProbes) FcCharSetAddChar(probes, c);
  FcPatternAddCharSet(pattern.get(), FC_CHARSET, probes);
  // The pattern holds its own reference to the set, so this releases only ours.
  FcCharSetDestroy(probes);
  // FcFontSort expects both substitutions to have been applied, the configuration's rules first
  // and then the defaults.
  FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  Owned<FcFontSet, FcFontSetDestroy> fonts(
      FcFontSort(config, pattern.get(), FcFalse, nullptr, &result));
  if (!fonts) return false;
  for (int i = 0; i < fonts->nfont; ++i) {
    if (usable(fonts->fonts[i], out)) return true;
  }
  return false;
}

}  // namespace

// Tries the wanted family first and any Chinese face second, both against a configuration loaded
// for this call and destroyed on return. A configuration that fails to load ends in the same
// exception as finding no face.
FontFace find_cjk_face(const std::string& family) {
  Owned<FcConfig, FcConfigDestroy> config(FcInitLoadConfigAndFonts());
  FontFace face;
  if (config && (find_family(config.get(), family, face) || find_any_cjk(config.get(), face))) {
    return face;
  }
  throw FontMissing("no font that can draw Chinese text (wanted \"" + family +
                    "\"): install the Debian package fonts-wqy-microhei");
}

std::string valid_utf8(std::string_view text) {
  static constexpr char kReplacement[] = "\xEF\xBF\xBD";
  std::string out;
  out.reserve(text.size());
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char c = s[i];
    int len = 0;
    std::uint32_t cp = 0;
    // A zero byte, a stray continuation byte or a lead byte from 0xF8 up matches no branch, keeps
    // `len` at 0 and is replaced.
    if (c >= 0x01 && c < 0x80) {
      len = 1, cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      len = 2, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4, cp = c & 0x07;
    }
    // Checked before the trailing bytes are read, so a sequence cut off at the end never reads
    // past the text.
    bool ok = len > 0 && i + len <= n;
    for (int k = 1; ok && k < len; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) ok = false;
      // Each trailing byte adds six bits: E4 B8 80 goes 0x4, 0x138, 0x4E00.
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are malformed too.
    static constexpr std::uint32_t kMinForLength[] = {0, 0, 0x80, 0x800, 0x10000};
    if (ok && (cp < kMinForLength[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) {
      ok = false;
    }
    if (ok) {
      out.append(text.substr(i, len));
      i += len;
    } else {
      out += kReplacement;
      // Skipping just one byte lets decoding resume at the next: E4 41 becomes one replacement
      // followed by "A".
      ++i;
    }
  }
  return out;
}

}  // namespace vk::sdl
