// The puzzle board: its construction, the shuffle, the moves and the solved
// test.
#include "frmpicpuzzle.h"

#include "forms/controls.h"
#include "forms/events.h"
#include "forms/picturebox.h"
#include "forms/random.h"
#include "forms/runtimeerror.h"
#include "forms/timer.h"
#include "gdi/blit.h"
#include "platform/services.h"

#include <QAction>
#include <QComboBox>
#include <QSignalBlocker>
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

forms::PictureBox *frmPicPuzzle::picSlize(int index) const
{
    return m_picSlize[size_t(index)];
}

void frmPicPuzzle::connectHandlers()
{
    // Only tile 0 exists when the constructor runs; Form_Load creates and connects the other
    // tiles.
    connectTile(0);
    forms::on(this, m_cmdShuffle, &forms::CommandButton::Click, &frmPicPuzzle::cmdShuffle_Click);
    forms::on(this, m_cmbSize, &QComboBox::currentIndexChanged, &frmPicPuzzle::cmbSize_Click);
    m_Timer1->onTimer([this] { Timer1_Timer(); });
    forms::on(this, m_mnuHighScore, &QAction::triggered, &frmPicPuzzle::mnuHighScore_Click);
    // The action flips its own check mark before it reports the trigger;
    // undo that so the handler alone switches the sound.
    forms::on(this, m_mnuSound, &QAction::triggered, [this](bool checked) {
        // Putting back the state from before the trigger leaves mnuSound_Click to decide the check
        // mark.
        m_mnuSound->setChecked(!checked);
        mnuSound_Click();
    });
    forms::on(this, m_mnuExit, &QAction::triggered, &frmPicPuzzle::mnuExit_Click);
}

void frmPicPuzzle::connectTile(int16_t index)
{
    // The lambda captures the tile index, so every tile shares picSlize_MouseDown.
    forms::on(this, m_picSlize[size_t(index)].data(), &forms::PictureBox::MouseDown,
              [this, index](int16_t button, int16_t shift, float x, float y) {
                  picSlize_MouseDown(index, button, shift, x, y);
              });
}

void frmPicPuzzle::Form_Load()
{
    // The window manager owns the frame, so the client area below the menu
    // bar gets its stored size instead of the window's outer size.
    forms::skipOnError([this] {
        // The height adds the client area's offset below the menu to the stored 345 pixels.
        setClientSize(253, m_client->y() + 345);
        centreOnScreen();
    });
    forms::skipOnError([this] {
        m_cmdShuffle->move(140, 260);
        m_cmbSize->move(40, 267);
        m_lblSize->move(40, 250);
    });
    forms::skipOnError([this] { m_services.random->Randomize(); });
    forms::skipOnError([this] {
        // Tiles 1 to MaxTiles-1 are loaded here; each must be connected as soon as it is created
        // so that clicks on it reach picSlize_MouseDown.
        for (int16_t i = 1; i < MaxTiles; ++i) {
            m_picSlize[size_t(i)] = loadTile(i);
            connectTile(i);
        }
    });
    forms::skipOnError([this] {
        // A Qt combo box selects its first entry as it is filled; this list
        // starts with none selected, so only the selection below is a choice.
        const QSignalBlocker blocker(m_cmbSize);
        m_cmbSize->addItems({QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")});
        m_cmbSize->setCurrentIndex(-1);
    });
    // The signal is not blocked here, so picking "4" runs cmbSize_Click, which builds a board if
    // the size differs from m_gridSize.
    forms::skipOnError([this] { m_cmbSize->setCurrentIndex(1); });
    forms::skipOnError([this] { m_gridSize = forms::textToInt16(m_cmbSize->currentText()); });
}

int16_t frmPicPuzzle::tileNumber(int16_t index) const
{
    // A tile's number is kept as its tooltip text. Leading digits are parsed, so a tooltip with no
    // leading digit reads as 0.
    const QString tip = m_picSlize[size_t(index)]->toolTip();
    qsizetype digits = 0;
    while (digits < tip.size() && tip.at(digits).isDigit())
        ++digits;
    return int16_t(tip.left(digits).toInt());
}

void frmPicPuzzle::setTileNumber(int16_t index, int16_t number)
{
    m_picSlize[size_t(index)]->setToolTip(QString::number(number));
}

void frmPicPuzzle::NewBoard()
{
    const int16_t n = m_gridSize;
    setWindowTitle(QStringLiteral("PicturePuzzle"));
    m_seconds = 0;
    m_Timer1->setEnabled(false);
    m_solved = true;
    // This is the side of one tile: for example, a 200-pixel picture with n = 4 gives 50.
    m_tileSize = forms::toInt16(float(m_picPicture->width()) / float(n));
    for (int16_t k = 0; k < MaxTiles; ++k) {
        m_picSlize[size_t(k)]->hide();
        // All MaxTiles tiles are renumbered 1..MaxTiles, and the solved test compares cell k with
        // k + 1.
        setTileNumber(k, int16_t(k + 1));
    }
    for (int16_t r = 0; r < n; ++r) {
        for (int16_t c = 0; c < n; ++c) {
            forms::PictureBox *tile = m_picSlize[size_t(r * n + c)];
            tile->setGeometry(20 + c * m_tileSize, 20 + r * m_tileSize, m_tileSize, m_tileSize);
            // Each tile copies its own cell of the picture, offset by one pixel inside the tile
            // buffer.
            gdi::BitBlt(tile->buffer(), 1, 1, m_tileSize, m_tileSize, m_picPicture->buffer(), c * m_tileSize,
                          r * m_tileSize);
            tile->update();
            tile->show();
        }
    }
    // The hole starts at the last cell (15 for n = 4), and m_solved is true, so the next button
    // click shuffles.
    m_holePos = int16_t(n * n - 1);
    m_picSlize[size_t(m_holePos)]->hide();
    m_cmdShuffle->setCaption(QStringLiteral("Shuffle"));
}

void frmPicPuzzle::ShuffleBoard()
{
    const int16_t n = m_gridSize;
    for (int k = 0; k < n * n; ++k)
        m_picSlize[size_t(k)]->hide();
    int col = m_holePos % n;
    int row = m_holePos / n;
    // The hole takes n^4 random steps, 256 for n = 4. Because every step is a legal slide, the
    // shuffled board can always be solved.
    const int moves = n * n * n * n;
    for (int count = 0; count < moves;) {
        const int d = int(std::floor(m_services.random->Rnd() * 4.0f));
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
        forms::PictureBox *hole = m_picSlize[size_t(m_holePos)];
        const forms::PictureBox *moved = m_picSlize[size_t(next)];
        // The neighbour's number and picture move into the hole's cell, and that neighbour's cell
        // becomes the hole.
        setTileNumber(m_holePos, tileNumber(next));
        gdi::BitBlt(hole->buffer(), 0, 0, m_tileSize, m_tileSize, moved->buffer(), 0, 0);
        m_holePos = next;
        ++count;
    }
    // The tiles stay hidden during the walk and are shown once at the end, with the hole hidden
    // again.
    for (int k = 0; k < n * n; ++k) {
        m_picSlize[size_t(k)]->update();
        m_picSlize[size_t(k)]->show();
    }
    m_cmdShuffle->setCaption(QStringLiteral("New Game"));
    m_picSlize[size_t(m_holePos)]->hide();
    m_solved = false;
    m_Timer1->setEnabled(true);
}

void frmPicPuzzle::picSlize_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float X, float Y)
{
    const int16_t n = m_gridSize;
    const int holeCol = m_holePos % n;
    const int holeRow = m_holePos / n;
    const int col = Index % n;
    const int row = Index / n;
    // Rows and columns come from the index, so a tile at the end of one row is not next to the
    // hole at the start of the next. For n = 4 and the hole at 5, only 1, 4, 6 and 9 qualify.
    const bool neighbour = (row == holeRow && std::abs(col - holeCol) == 1)
                           || (col == holeCol && std::abs(row - holeRow) == 1);
    if (neighbour) {
        forms::PictureBox *hole = m_picSlize[size_t(m_holePos)];
        forms::PictureBox *clicked = m_picSlize[size_t(Index)];
        // The clicked tile's number and picture move into the hole cell, which is then shown; the
        // clicked cell becomes the hidden hole.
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
    // The test runs after every click, even one that moved nothing. Only cells 0..n*n-2 are
    // compared, so the hole's number is never checked.
    m_solved = true;
    for (int16_t k = 0; k <= n * n - 2; ++k)
        if (tileNumber(k) != k + 1)
            m_solved = false;
    if (m_solved)
        completeGame();
    else
        m_cmdShuffle->setCaption(QStringLiteral("New Game"));
}

void frmPicPuzzle::cmdShuffle_Click()
{
    // A solved board, including a fresh one from NewBoard, is shuffled; a board still in play is
    // reset by NewBoard.
    if (m_solved)
        ShuffleBoard();
    else
        NewBoard();
    if (soundOn())
        PlayWave(soundFile(QStringLiteral("Shuffle.wav")));
}

void frmPicPuzzle::cmbSize_Click()
{
    const int16_t size = forms::textToInt16(m_cmbSize->currentText());
    // Choosing the size already in use leaves the board as it is.
    if (size != m_gridSize) {
        m_gridSize = size;
        NewBoard();
    }
}
