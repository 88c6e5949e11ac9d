// The puzzle window's stored layout: menu bar, client area with its back
// colour and paper background, the hidden source picture, tile 0, the clock,
// the size list, the Shuffle button and its label.
#include "frmpicpuzzle.h"
#include "forms/clientarea.h"

#include "forms/controls.h"
#include "forms/fonts.h"
#include "forms/picture.h"
#include "forms/picturebox.h"
#include "forms/timer.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>

namespace {

// Back colour of the window, the client area and the hidden picture.
constexpr forms::OleColor LightYellow = 0xC0FFFF;
constexpr forms::OleColor MenuColor = 0x80000004;

forms::Picture layoutPicture(const QString &name)
{
    // Layout pictures come from the puzzle's resource folder.
    return forms::LoadPicture(QStringLiteral(":/forms/picpuzzle/") + name);
}

QString tileName(int index)
{
    // Tile names carry their index, as "picSlize(3)".
    return QStringLiteral("picSlize(%1)").arg(index);
}

} // namespace

void frmPicPuzzle::buildLayout()
{
    setObjectName(QStringLiteral("frmPicPuzzle"));
    // A fixed-size window with a title and a close button only; there are no minimise or maximise
    // buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("PicturePuzzle"));
    setIconFile(QStringLiteral(":/forms/picpuzzle/icon.png"));
    setBackColor(LightYellow);
    setFont(forms::layoutFont(QStringLiteral("MS Sans Serif"), 8.25));

    m_menuBar = new QMenuBar(this);
    // The menu bar is kept inside the window, so its height can offset the client area below it.
    m_menuBar->setNativeMenuBar(false);
    m_mnuGame = m_menuBar->addMenu(QStringLiteral("&Game"));
    m_mnuGame->setObjectName(QStringLiteral("mnuGame"));
    m_mnuHighScore = m_mnuGame->addAction(QStringLiteral("&High-Score"));
    m_mnuHighScore->setObjectName(QStringLiteral("mnuHighScore"));
    m_mnuSound = m_mnuGame->addAction(QStringLiteral("&Sound"));
    m_mnuSound->setObjectName(QStringLiteral("mnuSound"));
    m_mnuSound->setCheckable(true);
    m_mnuSound->setChecked(true);
    m_mnuExit = m_mnuGame->addAction(QStringLiteral("E&xit"));
    m_mnuExit->setObjectName(QStringLiteral("mnuExit"));
    const int menuHeight = m_menuBar->sizeHint().height();
    // The client area starts under the menu bar, and the window is the menu's height plus 345
    // tall.
    m_menuBar->setGeometry(0, 0, 253, menuHeight);

    m_client = new forms::ClientArea(this, LightYellow, forms::LoadPicture(QStringLiteral(":/forms/common/paper.jpg")));
    m_client->setObjectName(QStringLiteral("client"));
    m_client->setGeometry(0, menuHeight, 253, 345);
    resize(253, menuHeight + 345);

    m_picPicture = new forms::PictureBox(m_client);
    m_picPicture->setObjectName(QStringLiteral("picPicture"));
    m_picPicture->setBackColor(LightYellow);
    m_picPicture->setGeometry(16, 16, 215, 215);
    // This picture box is never shown itself.
    m_picPicture->hide();
    const forms::Picture picture = layoutPicture(QStringLiteral("picture.svg"));
    // The box takes the image's own size, which overrides the 215 by 215 set just above.
    m_picPicture->resize(picture->image.size());
    m_picPicture->setPicture(picture);

    // Tile 0 is the only tile laid out here. loadTile copies it for every other index, so it must
    // exist before any loadTile call.
    auto *tile = new forms::PictureBox(m_client);
    tile->setObjectName(tileName(0));
    tile->setBackColor(MenuColor);
    tile->setGeometry(144, 304, 49, 25);
    tile->setFocusPolicy(Qt::TabFocus);
    m_picSlize[0] = tile;

    m_Timer1 = new forms::Timer(this);
    m_Timer1->setObjectName(QStringLiteral("Timer1"));
    // One tick per second drives the seconds count in Timer1_Timer.
    m_Timer1->setInterval(1000);
    // The clock is off at start; it runs only once a game is shuffled.
    m_Timer1->setEnabled(false);

    m_cmdShuffle = new forms::CommandButton(m_client);
    m_cmdShuffle->setObjectName(QStringLiteral("cmdShuffle"));
    m_cmdShuffle->setGeometry(128, 248, 81, 41);
    m_cmdShuffle->setCaption(QStringLiteral("Shuffle"));

    m_cmbSize = new QComboBox(m_client);
    m_cmbSize->setObjectName(QStringLiteral("cmbSize"));
    m_cmbSize->setEditable(false);
    m_cmbSize->setGeometry(32, 264, 65, 21);
    // Mouse presses on the list stop here and don't reach the client area underneath.
    m_cmbSize->setAttribute(Qt::WA_NoMousePropagation);

    m_lblSize = new forms::Label(m_client);
    m_lblSize->setObjectName(QStringLiteral("lblSize"));
    m_lblSize->setGeometry(32, 248, 33, 17);
    m_lblSize->setCaption(QStringLiteral("Size:"));

    // Tab order as stored: the button, the size list, the label, tile 0.
    setTabOrder(m_cmdShuffle, m_cmbSize);
    // Chained calls set the order: button, then list, then tile 0.
    setTabOrder(m_cmbSize, tile);

    // Called once every control exists.
    finishLayout();
}

// A new element of the tile array: a hidden copy of element 0.
forms::PictureBox *frmPicPuzzle::loadTile(int16_t index)
{
    // Each new tile takes tile 0's colour, geometry, focus policy and tooltip, so it starts where
    // tile 0 is until it is moved.
    const forms::PictureBox *model = m_picSlize[0];
    auto *tile = new forms::PictureBox(m_client);
    tile->setObjectName(tileName(index));
    tile->setBackColor(model->BackColor());
    tile->setGeometry(model->geometry());
    tile->setFocusPolicy(model->focusPolicy());
    tile->setToolTip(model->toolTip());
    tile->setAttribute(Qt::WA_NoMousePropagation);
    // Hidden until shown elsewhere.
    tile->hide();
    return tile;
}
