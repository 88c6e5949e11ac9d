// The puzzle board: its construction, the shuffle, the moves and the solved
// test.
#include "frmpicpuzzle.h"

#include "forms/controls.h"
#include "forms/picturebox.h"
#include "gdi/blit.h"
#include "forms/runtimeerror.h"
#include "forms/timer.h"

#include <QAction>
#include <QComboBox>
#include <QSignalBlocker>
#include <chrono>
#include <cmath>
#include <cstdlib>

frmPicPuzzle::frmPicPuzzle(ModMain &modMain, Services &services, QWidget *parent)
    : Form(parent)
    , m_modMain(modMain)
    , m_services(services)
{
    buildLayout();
    connectHandlers();
}

frmPicPuzzle::~frmPicPuzzle() = default;

void frmPicPuzzle::connectHandlers()
{
    connect(picSlize[0], &forms::PictureBox::MouseDown, this,
            [this](int16_t button, int16_t shift, float x, float y) {
                forms::guarded([&] { picSlize_MouseDown(0, button, shift, x, y); });
            });
    connect(cmdShuffle, &forms::CommandButton::Click, this, [this] { forms::guarded([this] { cmdShuffle_Click(); }); });
    connect(cmbSize, &QComboBox::currentIndexChanged, this, [this] { forms::guarded([this] { cmbSize_Click(); }); });
    Timer1->onTimer([this] { Timer1_Timer(); });
    connect(mnuHighScore, &QAction::triggered, this, [this] { forms::guarded([this] { mnuHighScore_Click(); }); });
    // The action flips its own check mark before it reports the trigger;
    // undo that so the handler alone switches the sound.
    connect(mnuSound, &QAction::triggered, this, [this](bool checked) {
        mnuSound->setChecked(!checked);
        forms::guarded([this] { mnuSound_Click(); });
    });
    connect(mnuExit, &QAction::triggered, this, [this] { forms::guarded([this] { mnuExit_Click(); }); });
}

void frmPicPuzzle::Form_Load()
{
    // The window manager owns the frame, so the client area below the menu
    // bar gets its stored size instead of the window's outer size.
    forms::skipOnError([this] {
        setClientSize(253, m_client->y() + 345);
        centreOnScreen();
    });
    forms::skipOnError([this] {
        cmdShuffle->move(140, 260);
        cmbSize->move(40, 267);
        lblSize->move(40, 250);
    });
    forms::skipOnError([this] {
        m_random.seed(uint32_t(std::chrono::system_clock::now().time_since_epoch().count()));
    });
    forms::skipOnError([this] {
        for (int16_t i = 1; i < MaxTiles; ++i) {
            picSlize[size_t(i)] = loadTile(i);
            connect(picSlize[size_t(i)], &forms::PictureBox::MouseDown, this,
                    [this, i](int16_t button, int16_t shift, float x, float y) {
                        forms::guarded([&] { picSlize_MouseDown(i, button, shift, x, y); });
                    });
        }
    });
    forms::skipOnError([this] {
        // A Qt combo box selects its first entry as it is filled; this list
        // starts with none selected, so only the selection below is a choice.
        const QSignalBlocker blocker(cmbSize);
        cmbSize->addItems({QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")});
        cmbSize->setCurrentIndex(-1);
    });
    forms::skipOnError([this] { cmbSize->setCurrentIndex(1); });
    forms::skipOnError([this] { m_gridSize = forms::textToInt16(cmbSize->currentText()); });
}

int16_t frmPicPuzzle::tileNumber(int16_t index) const
{
    const QString tip = picSlize[size_t(index)]->toolTip();
    qsizetype digits = 0;
    while (digits < tip.size() && tip.at(digits).isDigit())
        ++digits;
    return int16_t(tip.left(digits).toInt());
}

void frmPicPuzzle::setTileNumber(int16_t index, int16_t number)
{
    picSlize[size_t(index)]->setToolTip(QString::number(number));
}

float frmPicPuzzle::Rnd()
{
    if (m_randomSource)
        return m_randomSource();
    // 24 random bits give every float in [0, 1) that a step of 2^-24 reaches.
    return float(m_random() >> 8) * (1.0f / 16777216.0f);
}

void frmPicPuzzle::NewBoard()
{
    const int16_t n = m_gridSize;
    setWindowTitle(QStringLiteral("PicturePuzzle"));
    m_seconds = 0;
    Timer1->setEnabled(false);
    m_solved = true;
    m_tileSize = forms::toInt16(float(picPicture->width()) / float(n));
    for (int16_t k = 0; k < MaxTiles; ++k) {
        picSlize[size_t(k)]->hide();
        setTileNumber(k, int16_t(k + 1));
    }
    for (int16_t r = 0; r < n; ++r) {
        for (int16_t c = 0; c < n; ++c) {
            forms::PictureBox *tile = picSlize[size_t(r * n + c)];
            tile->setGeometry(20 + c * m_tileSize, 20 + r * m_tileSize, m_tileSize, m_tileSize);
            gdi::BitBlt(tile->buffer(), 1, 1, m_tileSize, m_tileSize, picPicture->buffer(), c * m_tileSize,
                          r * m_tileSize);
            tile->update();
            tile->show();
        }
    }
    m_holePos = int16_t(n * n - 1);
    picSlize[size_t(m_holePos)]->hide();
    cmdShuffle->setCaption(QStringLiteral("Shuffle"));
}

void frmPicPuzzle::ShuffleBoard()
{
    const int16_t n = m_gridSize;
    for (int k = 0; k < n * n; ++k)
        picSlize[size_t(k)]->hide();
    int col = m_holePos % n;
    int row = m_holePos / n;
    const int moves = n * n * n * n;
    for (int count = 0; count < moves;) {
        const int d = int(std::floor(Rnd() * 4.0f));
        if (d == 0 && col > 0)
            --col;
        else if (d == 1 && col < n - 1)
            ++col;
        else if (d == 2 && row > 0)
            --row;
        else if (d == 3 && row < n - 1)
            ++row;
        else
            continue;
        const auto next = int16_t(row * n + col);
        forms::PictureBox *hole = picSlize[size_t(m_holePos)];
        const forms::PictureBox *moved = picSlize[size_t(next)];
        setTileNumber(m_holePos, tileNumber(next));
        gdi::BitBlt(hole->buffer(), 0, 0, m_tileSize, m_tileSize, moved->buffer(), 0, 0);
        m_holePos = next;
        ++count;
    }
    for (int k = 0; k < n * n; ++k) {
        picSlize[size_t(k)]->update();
        picSlize[size_t(k)]->show();
    }
    cmdShuffle->setCaption(QStringLiteral("New Game"));
    picSlize[size_t(m_holePos)]->hide();
    m_solved = false;
    Timer1->setEnabled(true);
}

void frmPicPuzzle::picSlize_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float X, float Y)
{
    const int16_t n = m_gridSize;
    const int holeCol = m_holePos % n;
    const int holeRow = m_holePos / n;
    const int col = Index % n;
    const int row = Index / n;
    const bool neighbour = (row == holeRow && std::abs(col - holeCol) == 1)
                           || (col == holeCol && std::abs(row - holeRow) == 1);
    if (neighbour) {
        forms::PictureBox *hole = picSlize[size_t(m_holePos)];
        forms::PictureBox *clicked = picSlize[size_t(Index)];
        setTileNumber(m_holePos, tileNumber(Index));
        gdi::BitBlt(hole->buffer(), 0, 0, m_tileSize, m_tileSize, clicked->buffer(), 0, 0);
        hole->update();
        hole->show();
        hole->setFocus();
        m_holePos = Index;
        clicked->hide();
        if (soundOn())
            PlayWave(soundFile(QStringLiteral("Move.wav")));
    }
    m_solved = true;
    for (int16_t k = 0; k <= n * n - 2; ++k)
        if (tileNumber(k) != k + 1)
            m_solved = false;
    if (m_solved)
        completeGame();
    else
        cmdShuffle->setCaption(QStringLiteral("New Game"));
}

void frmPicPuzzle::cmdShuffle_Click()
{
    if (m_solved)
        ShuffleBoard();
    else
        NewBoard();
    if (soundOn())
        PlayWave(soundFile(QStringLiteral("Shuffle.wav")));
}

void frmPicPuzzle::cmbSize_Click()
{
    const int16_t size = forms::textToInt16(cmbSize->currentText());
    if (size != m_gridSize) {
        m_gridSize = size;
        NewBoard();
    }
}
