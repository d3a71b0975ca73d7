// The title picture: background and logo, with tips running, until the window closes.
#include "shell/title.h"

#include "app/game.h"

namespace vk {

void title_loop(Game& g) {
  LoopScope scope(g, "title");
  for (;;) {
    g.fb.shake_amp = 1;
    g.p().draw(fixed_image(g, "背景"), static_cast<double>(抖(g, 1)),
               static_cast<double>(抖(g, 1)));
    g.p().draw(fixed_image(g, "标题"), 25 + static_cast<double>(抖(g, 1)),
               25 + static_cast<double>(抖(g, 1)));
    提示(g);
    finish_frame(g);
  }
}

}  // namespace vk
