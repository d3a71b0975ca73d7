// The window icon: one 32-bit image in an ICO file, stored as a BMP entry with its AND mask.
// Icon readers such as SDL_image's accept only BMP entries, not PNG-compressed ones, so the
// container is written here; the picture itself is painted with cairo like every other one.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <ostream>

#include "paint.h"
#include "record.h"

namespace vk::forge {

namespace {

void put16(Bytes& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xff));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}
void put32(Bytes& out, std::uint32_t v) {
  put16(out, v & 0xffff);
  put16(out, v >> 16);
}

void draw_icon(Canvas& c) {
  cairo_t* cr = c.cr();
  const double s = std::min(c.w(), c.h()), line = std::max(1.5, s / 28);
  rounded_rect(cr, line, line, c.w() - 2 * line, c.h() - 2 * line, s * 0.2);
  fill_and_ink(cr, palette::kVermilion, line, palette::kInk);
  const double in = s * 0.1;
  rounded_rect(cr, in, in, c.w() - 2 * in, c.h() - 2 * in, s * 0.12);
  cairo_set_line_width(cr, std::max(1.0, s / 48));
  set_colour(cr, palette::kPaper.alpha(0.8));
  cairo_stroke(cr);
  const double pad = s * 0.16;
  draw_text_fit(cr, "V", {pad, pad, c.w() - 2 * pad, c.h() - 2 * pad},
                {.face = Face::Brush, .fill = palette::kPaper, .weight_ratio = 0.05});
}

}  // namespace

Bytes paint_icon(const AssetEntry& e, std::string_view) {
  // ICO sizes are single bytes (0 meaning 256), so the icon is at most 256 pixels square.
  const int size = std::clamp(std::max(e.w, e.h), 1, 256);
  Canvas c(size, size);
  draw_icon(c);
  cairo_surface_flush(c.surface());
  const unsigned char* data = cairo_image_surface_get_data(c.surface());
  const int stride = cairo_image_surface_get_stride(c.surface());

  const std::uint32_t mask_stride = ((size + 31) / 32) * 4;  // 1 bit per pixel, rows of 32 bits
  const std::uint32_t pixels_bytes = size * size * 4;
  const std::uint32_t mask_bytes = mask_stride * size;
  const std::uint32_t image_bytes = 40 + pixels_bytes + mask_bytes;

  Bytes out;
  out.reserve(6 + 16 + image_bytes);
  // ICONDIR and its one ICONDIRENTRY.
  put16(out, 0);
  put16(out, 1);  // type: icon
  put16(out, 1);  // one image
  out.push_back(static_cast<std::uint8_t>(size == 256 ? 0 : size));
  out.push_back(static_cast<std::uint8_t>(size == 256 ? 0 : size));
  out.push_back(0);  // no palette
  out.push_back(0);
  put16(out, 1);   // planes
  put16(out, 32);  // bits per pixel
  put32(out, image_bytes);
  put32(out, 6 + 16);
  // BITMAPINFOHEADER: the height counts the colour rows and the mask rows.
  put32(out, 40);
  put32(out, size);
  put32(out, 2 * size);
  put16(out, 1);
  put16(out, 32);
  put32(out, 0);  // BI_RGB
  put32(out, pixels_bytes + mask_bytes);
  put32(out, 0);
  put32(out, 0);
  put32(out, 0);
  put32(out, 0);
  // Colour rows, bottom row first, as straight (not premultiplied) BGRA.
  Bytes mask(mask_bytes, 0);
  for (int y = size - 1; y >= 0; --y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    const int mask_row = size - 1 - y;
    for (int x = 0; x < size; ++x) {
      const std::uint32_t px = row[x];
      const std::uint32_t a = px >> 24;
      std::uint32_t r = (px >> 16) & 0xff, g = (px >> 8) & 0xff, b = px & 0xff;
      if (a > 0 && a < 255) {
        r = (r * 255 + a / 2) / a;
        g = (g * 255 + a / 2) / a;
        b = (b * 255 + a / 2) / a;
      }
      out.push_back(static_cast<std::uint8_t>(std::min(b, 255u)));
      out.push_back(static_cast<std::uint8_t>(std::min(g, 255u)));
      out.push_back(static_cast<std::uint8_t>(std::min(r, 255u)));
      out.push_back(static_cast<std::uint8_t>(a));
      // AND mask: 1 where the pixel is transparent, for readers that ignore alpha.
      if (a == 0)
        mask[mask_row * mask_stride + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
  }
  out.insert(out.end(), mask.begin(), mask.end());
  return out;
}

}  // namespace vk::forge

namespace vk::forge {

// The same icon as PNG files for desktop menus: DIR/vornakel-SIZE.png for the usual sizes.
int write_desktop_icons(const std::filesystem::path& dir, std::ostream& err) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  for (const int size : kDesktopIconSizes) {
    Canvas c(size, size);
    draw_icon(c);
    const Bytes png = c.png();
    const auto file = dir / ("vornakel-" + std::to_string(size) + ".png");
    try {
      write_file_atomic(file, png.data(), png.size(), false);
    } catch (const std::exception& e) {
      err << "vornakel-forge: " << e.what() << '\n';
      return 1;
    }
  }
  return 0;
}

}  // namespace vk::forge
