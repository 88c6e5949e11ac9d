#pragma once
// The sliding picture puzzle: one picture cut into N x N tiles (N from 3 to
// 6) with the bottom-right tile left out as the hole. A shuffle makes N^4
// random moves of the hole; the child clicks tiles next to the hole to slide
// them back. A clock in the caption runs from the shuffle to the solve, and
// the best time of each size is kept with the player's name.
#include "forms/form.h"

#include <QPointer>
#include <array>
#include <cstdint>

class QAction;
class QComboBox;
class QMenu;
class QMenuBar;
struct ModMain;
struct Services;
namespace forms {
class CommandButton;
class Label;
class PictureBox;
class Timer;
} // namespace forms

class frmPicPuzzle : public forms::Form
{
    Q_OBJECT
public:
    static constexpr int MaxTiles = 36;

    frmPicPuzzle(ModMain &modMain, Services &services, QWidget *parent = nullptr);
    ~frmPicPuzzle() override;

    // Event handlers of the window's controls.
    void picSlize_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void cmdShuffle_Click();
    void cmbSize_Click();
    void Timer1_Timer();
    void mnuHighScore_Click();
    void mnuSound_Click();
    void mnuExit_Click();

    bool Solved() const { return m_solved; }
    int16_t HolePos() const { return m_holePos; }
    int16_t GridSize() const { return m_gridSize; }
    int32_t Seconds() const { return m_seconds; }
    int16_t TileSize() const { return m_tileSize; }

    // Controls, as laid out; a tile not loaded yet is null.
    forms::PictureBox *picSlize(int index) const;
    forms::PictureBox *picPicture() const { return m_picPicture; }
    forms::Timer *Timer1() const { return m_Timer1; }
    QComboBox *cmbSize() const { return m_cmbSize; }
    forms::CommandButton *cmdShuffle() const { return m_cmdShuffle; }
    forms::Label *lblSize() const { return m_lblSize; }
    QWidget *client() const { return m_client; }
    QAction *mnuHighScore() const { return m_mnuHighScore; }
    QAction *mnuSound() const { return m_mnuSound; }
    QAction *mnuExit() const { return m_mnuExit; }

protected:
    void Form_Load() override;
    void Form_Resize() override;

private:
    void buildLayout();
    void connectHandlers();
    void connectTile(int16_t index);
    forms::PictureBox *loadTile(int16_t index);

    void NewBoard();
    void ShuffleBoard();
    void completeGame();
    void PlayWave(const QString &file);

    int16_t tileNumber(int16_t index) const;
    void setTileNumber(int16_t index, int16_t number);
    bool soundOn() const;
    QString soundFile(const QString &name) const;

    ModMain &m_modMain;
    Services &m_services;

    QMenuBar *m_menuBar = nullptr;
    QMenu *m_mnuGame = nullptr;
    QAction *m_mnuHighScore = nullptr;
    QAction *m_mnuSound = nullptr;
    QAction *m_mnuExit = nullptr;
    QWidget *m_client = nullptr;
    forms::PictureBox *m_picPicture = nullptr;
    std::array<QPointer<forms::PictureBox>, MaxTiles> m_picSlize{};
    forms::Timer *m_Timer1 = nullptr;
    QComboBox *m_cmbSize = nullptr;
    forms::CommandButton *m_cmdShuffle = nullptr;
    forms::Label *m_lblSize = nullptr;

    bool m_solved = false;
    int16_t m_holePos = 0;
    int16_t m_gridSize = 0;
    int32_t m_seconds = 0;
    int16_t m_tileSize = 0;
    bool m_timerWasOn = false;
};
