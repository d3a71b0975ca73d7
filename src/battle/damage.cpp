#include "battle/damage.h"

namespace vk {

// Seam: blows are resolved by the damage rules, which come with the attacks that deal them.
// Until then a blow changes nothing and kills nobody.
bool 被打(Game&, std::int64_t, std::int64_t, std::int64_t) {
  return false;
}

bool 怪打(Game&, std::int64_t, std::int64_t, std::int64_t) {
  return false;
}

}  // namespace vk
