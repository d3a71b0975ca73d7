/*
 * Plugs a software game pad into SDL and turns button presses into axis and button values on it.
 * plug_in() describes the device, attaches it and wraps the returned index in an SdlVirtualPad,
 * which opens a joystick handle for set() to write through. The axes and buttons are numbered as
 * SDL's game controller enums, so the description and set() must keep using the same numbering.
 * The game controller subsystem has to be running first.
 */
#include "platform/virtual_pad.h"

#include <SDL.h>

namespace vk {

namespace {

class SdlVirtualPad final : public VirtualPad {
 public:
  // Opening can fail and leave joystick_ null; plug_in() checks ok() before it hands the pad out.
  explicit SdlVirtualPad(int device_index) : index_(device_index) {
    joystick_ = SDL_JoystickOpen(device_index);
  }
  ~SdlVirtualPad() override {
    if (joystick_) SDL_JoystickClose(joystick_);
    SDL_JoystickDetachVirtual(index_of_self());
  }
  bool ok() const { return joystick_ != nullptr; }

  void set(PadButton b, bool down) override {
    if (!joystick_) return;
    const Sint16 full = down ? SDL_JOYSTICK_AXIS_MAX : 0;
    switch (b) {
      case PadButton::StickLeft:
        // Left and up are the negative ends of their axes, so they need the minimum where the
        // other directions use full. Both directions share one axis: letting go of either one
        // centres it, even if the other is still held.
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX,
                                   down ? SDL_JOYSTICK_AXIS_MIN : 0);
        break;
      case PadButton::StickRight:
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, full);
        break;
      case PadButton::StickUp:
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY,
                                   down ? SDL_JOYSTICK_AXIS_MIN : 0);
        break;
      case PadButton::StickDown:
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, full);
        break;
      case PadButton::LeftTrigger:
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_TRIGGERLEFT, full);
        break;
      case PadButton::RightTrigger:
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, full);
        break;
      default:
        // Values that sdl_button() does not know come back as -1 and are ignored.
        if (const int button = sdl_button(b); button >= 0) {
          SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
        }
        break;
    }
  }

 private:
  static int sdl_button(PadButton b) {
    switch (b) {
      case PadButton::South:
        return SDL_CONTROLLER_BUTTON_A;
      case PadButton::East:
        return SDL_CONTROLLER_BUTTON_B;
      case PadButton::West:
        return SDL_CONTROLLER_BUTTON_X;
      case PadButton::North:
        return SDL_CONTROLLER_BUTTON_Y;
      case PadButton::Back:
        return SDL_CONTROLLER_BUTTON_BACK;
      case PadButton::Guide:
        return SDL_CONTROLLER_BUTTON_GUIDE;
      case PadButton::Start:
        return SDL_CONTROLLER_BUTTON_START;
      case PadButton::LeftStick:
        return SDL_CONTROLLER_BUTTON_LEFTSTICK;
      case PadButton::RightStick:
        return SDL_CONTROLLER_BUTTON_RIGHTSTICK;
      case PadButton::LeftShoulder:
        return SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
      case PadButton::RightShoulder:
        return SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
      case PadButton::DpadUp:
        return SDL_CONTROLLER_BUTTON_DPAD_UP;
      case PadButton::DpadDown:
        return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
      case PadButton::DpadLeft:
        return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
      case PadButton::DpadRight:
        return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
      default:
        return -1;
    }
  }

  // Device indices shift as pads come and go; find this one's again.
  int index_of_self() const {
    if (!joystick_) return index_;
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == id) return i;
    }
    return index_;
  }

  // The index from attach time. It opens the pad, and later serves as the fallback when the pad
  // cannot be looked up by instance ID.
  int index_;
  SDL_Joystick* joystick_ = nullptr;
};

}  // namespace

std::unique_ptr<VirtualPad> VirtualPad::plug_in() {
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return nullptr;
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  // Subtracting one from 1 << n sets the n lowest bits, marking each control as present. With
  // SDL's six axes, the axis mask below is 64 - 1 = 63.
  desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
  desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
  desc.name = "Vornakel virtual pad";
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  if (index < 0) return nullptr;
  auto pad = std::make_unique<SdlVirtualPad>(index);
  // Returning null destroys the pad, and its destructor detaches the device by index_, so a failed
  // open does not leave it plugged in.
  if (!pad->ok()) return nullptr;
  return pad;
}

}  // namespace vk
