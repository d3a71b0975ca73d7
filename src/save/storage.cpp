// Until the key file and the save file exist, a start has no saves: the slot list is empty.
#include "save/storage.h"

namespace vk {

void prepare_save_storage(Game&) {}
void read_save_slots(Game&) {}

}  // namespace vk
