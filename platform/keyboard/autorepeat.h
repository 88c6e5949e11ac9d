#pragma once
// A held key repeats as further presses only. The X server by default sends
// each repeat as a release followed by a press, and Qt does not always mark
// the pair as a repeat, so a held key would look like many short presses.
namespace keyboard {

// Asks the X server (when the program runs on X11) for repeats without the
// releases; elsewhere it does nothing. Call once after the application
// object exists.
void useDetectableAutoRepeat();

} // namespace keyboard
