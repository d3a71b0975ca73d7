/*
 * Turns settings into name/value text and sets them from such text. One table ties each name to a
 * member pointer and both directions walk it, so a new row there serves both; fields outside it,
 * such as guanqia, are neither listed nor settable.
 */
#include "shell/settings.h"

#include <charconv>
#include <variant>

namespace vk {

namespace {

using Field = std::variant<bool Settings::*, int Settings::*, std::int64_t Settings::*>;
struct NamedField {
  const char* name;
  Field field;
};

const NamedField kFields[] = {
    {"music", &Settings::music},       {"打击音效", &Settings::打击音效},
    {"数值显示", &Settings::数值显示}, {"受击变红", &Settings::受击变红},
    {"UI抖动", &Settings::UI抖动},     {"受击特效显示", &Settings::受击特效显示},
    {"别抖", &Settings::别抖},         {"尸体", &Settings::尸体},
    {"隐藏装备", &Settings::隐藏装备}, {"沉浸式模式", &Settings::沉浸式模式},
    {"chushibo", &Settings::chushibo}, {"dengji", &Settings::dengji},
    {"linghun", &Settings::linghun},
};

template <class T>
bool parse(const std::string& v, T& out) {
  // The whole text must be one number: "12" passes, while "", "12a" and "+1" fail, because
  // from_chars takes no plus sign and must stop at the end.
  const auto r = std::from_chars(v.data(), v.data() + v.size(), out);
  return r.ec == std::errc() && r.ptr == v.data() + v.size();
}

}  // namespace

std::vector<std::pair<std::string, std::string>> settings_pairs(const Settings& s) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& f : kFields) {
    // The unary plus promotes a bool to int, so true is written as "1".
    std::visit([&](auto member) { out.emplace_back(f.name, std::to_string(+(s.*member))); },
               f.field);
  }
  return out;
}

bool set_setting(Settings& s, const std::string& name, const std::string& value) {
  for (const auto& f : kFields) {
    if (name != f.name) continue;
    return std::visit(
        [&](auto member) {
          using T = std::remove_reference_t<decltype(s.*member)>;
          std::int64_t v = 0;
          if (!parse(value, v)) return false;
          if constexpr (std::is_same_v<T, bool>) {
            // A bool takes 0 or 1 alone; "2" is refused before anything is written.
            if (v != 0 && v != 1) return false;
            s.*member = v == 1;
          } else {
            s.*member = static_cast<T>(v);
          }
          return true;
        },
        f.field);
  }
  return false;
}

}  // namespace vk
