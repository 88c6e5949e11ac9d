#pragma once
#include "forms/controls.h"
#include "forms/form.h"
#include "modmemory.h"

#include <QByteArray>
#include <array>
#include <cstdint>

struct ModMain;
struct Services;
class SoundOutput;

/// The memory game: sixteen cards in a 4 x 4 grid, eight fruit faces dealt
/// on two cards each. The child turns two cards per turn; a pair stays face
/// up, a mismatch shows for a second and turns back. The counter shows the
/// turns taken; the eighth pair ends the game and makes New Game available.
class frmMemory : public forms::Form
{
    Q_OBJECT
public:
    frmMemory(ModMain &modMain, Services &services, QWidget *parent = nullptr);
    ~frmMemory() override;

    /// The face dealt on each card (0 to 15), -1 once its pair is found;
    /// entry 16 is work space of the deal.
    const std::array<int16_t, 17> &Cards() const { return m_cards; }

    // Controls, as laid out.
    forms::Label *lblGuesses() const { return m_lblGuesses; }
    const std::array<forms::Image *, 16> &imgHidden() const { return m_imgHidden; }
    const std::array<forms::Image *, 8> &imgChoice() const { return m_imgChoice; }
    forms::Image *imgBack() const { return m_imgBack; }
    forms::CommandButton *cmdNew() const { return m_cmdNew; }
    forms::CommandButton *cmdExit() const { return m_cmdExit; }

protected:
    void Form_Activate() override;

private:
    void buildLayout();

    void cmdNew_Click();
    void cmdExit_Click();
    void imgHidden_Click(int16_t Index);

    forms::Label *m_Label1 = nullptr;
    forms::Label *m_lblGuesses = nullptr;
    std::array<forms::Image *, 16> m_imgHidden{};
    std::array<forms::Image *, 8> m_imgChoice{};
    forms::Image *m_imgBack = nullptr;
    forms::CommandButton *m_cmdNew = nullptr;
    forms::CommandButton *m_cmdExit = nullptr;

    ModMemory m_module;
    SoundOutput *m_sound;

    int16_t PickState = 0;
    std::array<int16_t, 3> Choice{};
    std::array<int16_t, 17> m_cards{};
    int16_t Guesses = 0;
    int16_t PairsLeft = 0;
    QByteArray TadaSound;
    QByteArray UhOhSound;
};
