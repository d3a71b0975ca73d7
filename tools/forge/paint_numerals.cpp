// Numerals ("numeral:<colour word>"): one large, bold digit in the colour, with a dark outline
// on a transparent background.  The digit is the end of the name ("红7" is a red 7).
#include <algorithm>
#include <string>
#include <utility>

#include "paint.h"

namespace vk::forge {

namespace {

Colour numeral_colour(std::string_view word) {
  static const std::pair<std::string_view, Colour> kColours[] = {
      {"红", palette::k红}, {"紫", palette::k紫}, {"绿", palette::k绿},
      {"蓝", palette::k蓝}, {"黄", palette::k黄}, {"橙", palette::k橙},
  };
  for (const auto& [name, col] : kColours) {
    if (name == word) return col;
  }
  return family_of(word).lighter(0.3);
}

}  // namespace

Bytes paint_numeral(const AssetEntry& e, std::string_view colour_word) {
  std::string text = e.name;
  if (text.starts_with(colour_word)) text.erase(0, colour_word.size());
  if (text.empty()) text = e.name;
  Canvas c(e.w, e.h);
  const double pad = c.w() * 0.06;
  draw_text_fit(c.cr(), text, {pad, pad, c.w() - 2 * pad, c.h() - 2 * pad},
                {.face = Face::Plain,
                 .bold = true,
                 .fill = numeral_colour(colour_word),
                 .outline = palette::kInk,
                 .outline_ratio = 0.07,
                 .weight_ratio = 0.025,
                 .fit_ink = true});
  return c.png();
}

}  // namespace vk::forge
