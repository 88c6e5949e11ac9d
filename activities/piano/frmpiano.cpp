/*
 * Plays notes on the MIDI Mapper from mouse presses on the seventeen key controls and from the
 * computer keys in Keys. Form_Load opens the output, and Form_Unload closes it. Both input paths
 * meet in NoteOn and NoteOff, which set the key's pushed-in look and send a MIDI short message.
 * The volume bar only sets Velocity, which applies to the next note.
 */
#include "frmpiano.h"
#include "graphicalcheckbox.h"
#include "keyboard/keycodes.h"
#include "vscrollbar.h"

#include "forms/controls.h"
#include "forms/dialogs.h"
#include "forms/events.h"
#include "platform/services.h"

#include <QKeyEvent>

frmPiano::frmPiano(ModMain &, Services &services, QWidget *parent)
    : forms::Form(parent)
    , m_midi(services.midi)
    , m_dialogs(services.dialogs)
{
    buildLayout();
    for (int16_t i = 0; i < KeyCount; ++i) {
        forms::on(this, m_key[i], &GraphicalCheckBox::MouseDown,
                  [this, i](int16_t Button, int16_t Shift, float X, float Y) {
                      key_MouseDown(i, Button, Shift, X, Y);
                  });
        forms::on(this, m_key[i], &GraphicalCheckBox::MouseUp,
                  [this, i](int16_t Button, int16_t Shift, float X, float Y) {
                      key_MouseUp(i, Button, Shift, X, Y);
                  });
    }
    forms::on(this, m_vol, &VScrollBar::Change, &frmPiano::vol_Change);
    setKeyPreview(true);
    finishLayout();
}

void frmPiano::showEvent(QShowEvent *event)
{
    // The owner given at showing may move the window: centre it last.
    if (!event->spontaneous())
        centreOnScreen();
    forms::Form::showEvent(event);
}

void frmPiano::Form_Load()
{
    // A failed open is reported in a message box, but loading goes on; notes are then sent to
    // whatever MidiOutHandle holds.
    MidiDeviceId = MIDI_MAPPER;
    const uint32_t rc = m_midi->midiOutOpen(&MidiOutHandle, MidiDeviceId, 0, 0, 0);
    if (rc != MMSYSERR_NOERROR)
        m_dialogs->MsgBox(this, QStringLiteral("Couldn't open midi out, rc = %1").arg(rc), forms::vbOKOnly);
    ChannelIndex = 0;
    // MIDI note 60 is middle C, so key index i plays note 60 + i.
    BaseNote = 60;
    Velocity = 127;
    // Min 127 and Max 0 put full loudness at the top; setValue(127) starts the bar there.
    m_vol->setRange(127, 0);
    m_vol->setValue(Velocity);
}

void frmPiano::Form_Unload(int16_t &)
{
    m_midi->midiOutClose(MidiOutHandle);
}

bool frmPiano::Form_KeyPreview(QKeyEvent *event)
{
    const int16_t code = virtualKeyCode(event);
    const int16_t shift = forms::shiftCode(event->modifiers());
    // Key presses, including auto-repeats, go to Form_KeyDown; NoteOn drops repeats because the
    // key is already down.
    if (event->type() == QEvent::KeyPress) {
        Form_KeyDown(code, shift);
    } else if (!event->isAutoRepeat()) {
        // An auto-repeat comes as a release and a press: the release is no
        // key going up.
        Form_KeyUp(code, shift);
    }
    return false;
}

void frmPiano::Form_KeyDown(int16_t KeyCode, int16_t)
{
    NoteOn(KeyToIndex(KeyCode));
}

void frmPiano::Form_KeyUp(int16_t KeyCode, int16_t)
{
    NoteOff(KeyToIndex(KeyCode));
}

void frmPiano::key_MouseDown(int16_t Index, int16_t, int16_t, float, float)
{
    NoteOn(Index);
}

void frmPiano::key_MouseUp(int16_t Index, int16_t, int16_t, float, float)
{
    NoteOff(Index);
}

void frmPiano::vol_Change()
{
    Velocity = m_vol->Value();
}

int16_t frmPiano::KeyToIndex(int16_t KeyCode) const
{
    // This is a linear search over Keys. For example, the comma key (code 188) gives index 12, and
    // a key not in the table gives -1, which NoteOn and NoteOff ignore.
    for (int16_t i = 0; i < KeyCount; ++i) {
        if (Keys[size_t(i)].keyCode == KeyCode)
            return i;
    }
    return -1;
}

void frmPiano::NoteOn(int16_t Index)
{
    if (Index == -1)
        return;
    // A key already down sends no second note-on; this covers keyboard auto-repeat and a key held
    // by both mouse and keyboard.
    if (m_key[Index]->Value() == 1)
        return;
    m_key[Index]->setValue(1);
    // The status byte is note-on plus channel, with the note in the second byte and velocity in
    // the third. For example, channel 0, index 4 and velocity 127 give 0x90 + 64*0x100 +
    // 127*0x10000 = 0x7F4090.
    const uint32_t status = 0x90u + uint32_t(ChannelIndex);
    const uint32_t note = uint32_t(BaseNote + Index);
    m_midi->midiOutShortMsg(MidiOutHandle, status + note * 0x100u + uint32_t(Velocity) * 0x10000u);
}

void frmPiano::NoteOff(int16_t Index)
{
    if (Index == -1)
        return;
    // Nothing checks that the key was down, so an unmatched release still sends a note-off for it.
    m_key[Index]->setValue(0);
    const uint32_t status = 0x80u + uint32_t(ChannelIndex);
    const uint32_t note = uint32_t(BaseNote + Index);
    // A note-off carries velocity 0 in the third byte.
    m_midi->midiOutShortMsg(MidiOutHandle, status + note * 0x100u);
}
