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

constexpr forms::OleColor LightYellow = 0xC0FFFF;
constexpr forms::OleColor MenuColor = 0x80000004;

forms::Picture layoutPicture(const QString &name)
{
    return forms::LoadPicture(QStringLiteral(":/forms/picpuzzle/") + name);
}

QString tileName(int index)
{
    return QStringLiteral("picSlize(%1)").arg(index);
}

} // namespace

void frmPicPuzzle::buildLayout()
{
    setObjectName(QStringLiteral("frmPicPuzzle"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("PicturePuzzle"));
    setWindowIcon(QIcon(QStringLiteral(":/forms/picpuzzle/icon.png")));
    setBackColor(LightYellow);
    setFont(forms::layoutFont(QStringLiteral("MS Sans Serif"), 8.25));

    m_menuBar = new QMenuBar(this);
    m_menuBar->setNativeMenuBar(false);
    mnuGame = m_menuBar->addMenu(QStringLiteral("&Game"));
    mnuGame->setObjectName(QStringLiteral("mnuGame"));
    mnuHighScore = mnuGame->addAction(QStringLiteral("&High-Score"));
    mnuHighScore->setObjectName(QStringLiteral("mnuHighScore"));
    mnuSound = mnuGame->addAction(QStringLiteral("&Sound"));
    mnuSound->setObjectName(QStringLiteral("mnuSound"));
    mnuSound->setCheckable(true);
    mnuSound->setChecked(true);
    mnuExit = mnuGame->addAction(QStringLiteral("E&xit"));
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    const int menuHeight = m_menuBar->sizeHint().height();
    m_menuBar->setGeometry(0, 0, 253, menuHeight);

    m_client = new forms::ClientArea(this, LightYellow, forms::LoadPicture(QStringLiteral(":/forms/common/paper.jpg")));
    m_client->setObjectName(QStringLiteral("client"));
    m_client->setGeometry(0, menuHeight, 253, 345);
    resize(253, menuHeight + 345);

    picPicture = new forms::PictureBox(m_client);
    picPicture->setObjectName(QStringLiteral("picPicture"));
    picPicture->setBackColor(LightYellow);
    picPicture->setGeometry(16, 16, 215, 215);
    picPicture->hide();
    const forms::Picture picture = layoutPicture(QStringLiteral("picture.svg"));
    picPicture->resize(picture->image.size());
    picPicture->setPicture(picture);

    auto *tile = new forms::PictureBox(m_client);
    tile->setObjectName(tileName(0));
    tile->setBackColor(MenuColor);
    tile->setGeometry(144, 304, 49, 25);
    tile->setFocusPolicy(Qt::TabFocus);
    picSlize[0] = tile;

    Timer1 = new forms::Timer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    Timer1->setEnabled(false);

    cmdShuffle = new forms::CommandButton(m_client);
    cmdShuffle->setObjectName(QStringLiteral("cmdShuffle"));
    cmdShuffle->setGeometry(128, 248, 81, 41);
    cmdShuffle->setCaption(QStringLiteral("Shuffle"));

    cmbSize = new QComboBox(m_client);
    cmbSize->setObjectName(QStringLiteral("cmbSize"));
    cmbSize->setEditable(false);
    cmbSize->setGeometry(32, 264, 65, 21);
    cmbSize->setAttribute(Qt::WA_NoMousePropagation);

    lblSize = new forms::Label(m_client);
    lblSize->setObjectName(QStringLiteral("lblSize"));
    lblSize->setGeometry(32, 248, 33, 17);
    lblSize->setCaption(QStringLiteral("Size:"));

    // Tab order as stored: the button, the size list, the label, tile 0.
    setTabOrder(cmdShuffle, cmbSize);
    setTabOrder(cmbSize, tile);

    finishLayout();
}

// A new element of the tile array: a hidden copy of element 0.
forms::PictureBox *frmPicPuzzle::loadTile(int16_t index)
{
    const forms::PictureBox *model = picSlize[0];
    auto *tile = new forms::PictureBox(m_client);
    tile->setObjectName(tileName(index));
    tile->setBackColor(model->BackColor());
    tile->setGeometry(model->geometry());
    tile->setFocusPolicy(model->focusPolicy());
    tile->setToolTip(model->toolTip());
    tile->setAttribute(Qt::WA_NoMousePropagation);
    tile->hide();
    return tile;
}
