#pragma once
// The platform services the program's windows use, chosen once at start-up
// (real ones in the program, fakes in tests) and handed to every window.

class SettingsStore;
class DisplaySettings;
class AgentControl;
class SoundOutput;
class MidiOutput;
class Shell;
namespace forms {
class Clock;
class Dialogs;
class Random;
} // namespace forms

struct Services
{
    SettingsStore *settings = nullptr;
    DisplaySettings *display = nullptr;
    forms::Dialogs *dialogs = nullptr;
    AgentControl *agent = nullptr;
    SoundOutput *sound = nullptr;
    MidiOutput *midi = nullptr;
    Shell *shell = nullptr;
    forms::Random *random = nullptr;
    forms::Clock *clock = nullptr;
};
