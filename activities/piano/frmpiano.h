#pragma once
// The piano: seventeen keys from C to the E a tenth above it, played with
// the mouse or with the two bottom letter rows of the computer keyboard,
// sounding on the MIDI Mapper; the scroll bar at the left sets the loudness.
#include "forms/form.h"
#include "midi/midioutput.h"

#include <array>

class GraphicalCheckBox;
class VScrollBar;
struct ModMain;
struct Services;
namespace forms {
class Dialogs;
}

class frmPiano : public forms::Form
{
    Q_OBJECT
public:
    static constexpr int KeyCount = 17;

    frmPiano(ModMain &modMain, Services &services, QWidget *parent = nullptr);

    // Controls, as laid out.
    VScrollBar *vol() const { return m_vol; }
    const std::array<GraphicalCheckBox *, KeyCount> &key() const { return m_key; }

protected:
    void Form_Load() override;
    void Form_Unload(int16_t &Cancel) override;
    bool Form_KeyPreview(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // A key as laid out (left edge in twips) and the computer key, by its
    // virtual key code, that plays it.
    struct KeyInfo
    {
        const char *caption;
        bool black;
        int left;
        int16_t keyCode;
    };
    static const std::array<KeyInfo, KeyCount> Keys;

    void buildLayout();

    void Form_KeyDown(int16_t KeyCode, int16_t Shift);
    void Form_KeyUp(int16_t KeyCode, int16_t Shift);
    void key_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void key_MouseUp(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void vol_Change();

    int16_t KeyToIndex(int16_t KeyCode) const;
    void NoteOn(int16_t Index);
    void NoteOff(int16_t Index);

    VScrollBar *m_vol = nullptr;
    std::array<GraphicalCheckBox *, KeyCount> m_key{};

    MidiOutput *m_midi;
    forms::Dialogs *m_dialogs;

    int32_t MidiDeviceId = 0;
    HMIDIOUT MidiOutHandle = 0;
    int16_t ChannelIndex = 0;
    int16_t Velocity = 0;
    int16_t BaseNote = 0;
};
