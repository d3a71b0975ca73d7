// The credit lines of the title screen.
#include "data/title_texts.h"

namespace vk::data {

const std::array<std::string_view, 6> k关于作者 = {{
    "策划与程序：林远舟",
    "美术：苏晚晴  音乐：顾南弦",
    "关卡设计：陈星河",
    "测试：周小满  许一诺",
    "特别感谢：每一位取经人",
    "原画：沈青禾  动效：叶知秋",
}};

}  // namespace vk::data
