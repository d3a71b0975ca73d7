#include "battle/treasures.h"

namespace vk {

// Seam: the treasures' flight, drawing and actions arrive with the treasures.
void 法宝(Game&, int, std::int64_t) {}
void 用法宝(Game&, std::int64_t) {}

}  // namespace vk
