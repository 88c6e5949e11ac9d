/*
 * Runs the memory game window. The constructor lays out sixteen card images, eight hidden face
 * images and a hidden card back, whose pictures are copied onto the cards. Form_Activate seeds the
 * generator and starts a game through cmdNew_Click, which deals faces into m_cards.
 * imgHidden_Click then walks PickState from 1 to 2 and back for each pair of turned cards, until
 * PairsLeft reaches zero and New Game is enabled again. The deal comes from ModMemory, and so do
 * the one-second pause and the sound data.
 */
#include "frmmemory.h"

#include "app/modmain.h"
#include "forms/clock.h"
#include "forms/events.h"
#include "forms/fonts.h"
#include "forms/picture.h"
#include "forms/random.h"
#include "platform/services.h"
#include "sound/soundoutput.h"

namespace {

constexpr int16_t CardCount = 16;
constexpr int16_t PairCount = 8;
constexpr int CardSize = 81;
constexpr int CardPitch = 88;

forms::Picture layoutPicture(const QString &path)
{
    return forms::LoadPicture(QStringLiteral(":/forms/") + path);
}

forms::Image *storedImage(QWidget *parent, QRect geometry, const QString &picture, bool visible)
{
    auto *image = new forms::Image(parent);
    image->setGeometry(geometry);
    image->setStretch(true);
    if (!picture.isEmpty())
        image->setPicture(layoutPicture(picture));
    image->setVisible(visible);
    return image;
}

forms::Label *label(QWidget *parent, const QString &caption, QRect geometry)
{
    auto *l = new forms::Label(parent);
    l->setGeometry(geometry);
    l->setFont(forms::layoutFont(QStringLiteral("MS Sans Serif"), 18, true));
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    l->setFocusPolicy(Qt::NoFocus);
    l->setCaption(caption);
    return l;
}

forms::CommandButton *button(QWidget *parent, const QString &caption, QRect geometry)
{
    auto *b = new forms::CommandButton(parent);
    b->setGeometry(geometry);
    b->setFont(forms::layoutFont(QStringLiteral("MS Sans Serif"), 9.75));
    b->setCaption(caption);
    return b;
}

} // namespace

frmMemory::frmMemory(ModMain &modMain, Services &services, QWidget *parent)
    : forms::Form(parent)
    , m_module(modMain, *services.clock, *services.random)
    , m_sound(services.sound)
{
    buildLayout();

    // Each lambda captures its own card index, so one handler serves all sixteen images.
    for (int16_t i = 0; i < CardCount; ++i)
        forms::on(this, m_imgHidden[size_t(i)], &forms::Image::Click, [this, i] { imgHidden_Click(i); });
    forms::on(this, m_cmdNew, &forms::CommandButton::Click, &frmMemory::cmdNew_Click);
    forms::on(this, m_cmdExit, &forms::CommandButton::Click, &frmMemory::cmdExit_Click);

    finishLayout();
}

frmMemory::~frmMemory() = default;

void frmMemory::buildLayout()
{
    setWindowTitle(QStringLiteral("Memory Game"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setBackColor(0xC0C0FF);
    setBackgroundPicture(layoutPicture(QStringLiteral("common/paper.jpg")));
    setFont(forms::layoutFont(QStringLiteral("MS Sans Serif"), 8.25));
    setClientSize(364, 451);

    m_Label1 = label(this, QStringLiteral("Guesses"), {72, 8, 105, 33});
    m_lblGuesses = label(this, QStringLiteral("0"), {192, 8, 89, 33});
    m_lblGuesses->setAutoFillBackground(true);
    QPalette palette = m_lblGuesses->palette();
    palette.setColor(QPalette::Window, forms::oleToColor(0x80000005));
    m_lblGuesses->setPalette(palette);
    m_lblGuesses->setForeColor(0x80000008);

    for (int i = 0; i < CardCount; ++i) {
        // Cards fill rows of four, 88 pixels apart: card 5 is column 1, row 1, so it sits at (96,
        // 136) and is 81 x 81.
        const QRect place(8 + CardPitch * (i % 4), 48 + CardPitch * (i / 4), CardSize, CardSize);
        m_imgHidden[size_t(i)] = storedImage(this, place, {}, true);
    }

    // These images stay hidden and only hold the face pictures; a card shows face k by copying
    // m_imgChoice[k]'s picture.
    static constexpr const char *faces[PairCount] = {"cherries", "orange", "apple", "lemon",
                                                     "pear",     "plum",   "grapes", "bananas"};
    static constexpr QPoint facePlaces[PairCount] = {{248, 400}, {280, 400}, {312, 400}, {248, 424},
                                                     {280, 424}, {312, 424}, {264, 448}, {296, 448}};
    for (int k = 0; k < PairCount; ++k) {
        m_imgChoice[size_t(k)] = storedImage(this, QRect(facePlaces[k], QSize(33, 25)),
                                             QStringLiteral("memory/%1.svg").arg(QLatin1String(faces[k])), false);
    }
    // Also hidden; its picture is copied onto every card that is face down.
    m_imgBack = storedImage(this, {16, 408, 41, 41}, QStringLiteral("memory/back.svg"), false);

    m_cmdNew = button(this, QStringLiteral("&New Game"), {64, 408, 105, 33});
    m_cmdExit = button(this, QStringLiteral("E&xit"), {176, 408, 105, 33});
    setTabOrder(m_cmdNew, m_cmdExit);

    centreOnScreen();
}

void frmMemory::Form_Activate()
{
    // Seeding from the clock gives each opening of the window a different deal.
    m_module.random().Randomize(m_module.clock().Timer());
    UhOhSound = m_module.LoadWave(QStringLiteral("uhoh.wav"));
    TadaSound = m_module.LoadWave(QStringLiteral("tada.wav"));
    cmdNew_Click();
}

void frmMemory::cmdNew_Click()
{
    // Resets the counters first, since imgHidden_Click compares PairsLeft with zero to end the
    // game.
    Guesses = 0;
    PairsLeft = PairCount;
    m_lblGuesses->setCaption(QStringLiteral("0"));

    for (forms::Image *card : m_imgHidden) {
        card->setPicture(m_imgBack->picture());
        card->setVisible(true);
    }

    // Values v and v + 8 of the permutation of 1..16 give the same face, so
    // every face lands on exactly two cards.
    m_module.ShuffleNumbers(CardCount, m_cards);
    // ShuffleNumbers fills slots 1..16, and each value is read before slot i-1 is overwritten, so
    // the faces shift down into slots 0..15. For example, 11 becomes 3 and then 2, which is apple;
    // both 3 and 11 give face 2. Slot 16 keeps its last value.
    for (int16_t i = 1; i <= CardCount; ++i) {
        if (m_cards[size_t(i)] > PairCount)
            m_cards[size_t(i)] -= PairCount;
        m_cards[size_t(i)] -= 1;
        m_cards[size_t(i) - 1] = m_cards[size_t(i)];
    }

    PickState = 1;
    // While New is disabled a game is running; imgHidden_Click ignores clicks whenever New is
    // enabled.
    m_cmdNew->setEnabled(false);
    m_cmdExit->setCaption(QStringLiteral("&Stop"));
}

void frmMemory::imgHidden_Click(int16_t Index)
{
    const auto i = size_t(Index);
    // Clicks are ignored when no game is running, when the card's pair is already found, or when
    // the card is the first pick again, so one card can't be counted twice.
    if (m_cmdNew->isEnabled() || m_cards[i] == -1 || (PickState == 2 && Index == Choice[1]))
        return;

    // The guard above excludes -1, so the face index is always 0..7 here.
    m_imgHidden[i]->setPicture(m_imgChoice[size_t(m_cards[i])]->picture());

    if (PickState == 1) {
        Choice[1] = Index;
        PickState = 2;
        return;
    }

    ++Guesses;
    m_lblGuesses->setCaption(QString::number(Guesses));
    Choice[2] = Index;
    const auto first = size_t(Choice[1]);
    const auto second = size_t(Choice[2]);
    // On a mismatch the uh-oh sound plays asynchronously while Pause(1) keeps both faces visible
    // for a second, and then both cards turn back.
    if (m_cards[first] != m_cards[second]) {
        if (m_sound)
            m_sound->sndPlaySoundA(UhOhSound, SND_ASYNC | SND_MEMORY);
        m_module.Pause(1);
        m_imgHidden[first]->setPicture(m_imgBack->picture());
        m_imgHidden[second]->setPicture(m_imgBack->picture());
    } else {
        // The tada sound is synchronous, so it finishes before the next click is handled.
        if (m_sound)
            m_sound->sndPlaySoundA(TadaSound, SND_SYNC | SND_MEMORY);
        // Setting -1 marks both cards as found; the guard then ignores any later click on them.
        m_cards[first] = -1;
        m_cards[second] = -1;
        --PairsLeft;
    }
    PickState = 1;

    // PairsLeft started at 8, so this runs after the eighth match.
    if (PairsLeft == 0) {
        m_cmdNew->setEnabled(true);
        m_cmdNew->setFocus();
    }
}

void frmMemory::cmdExit_Click()
{
    Unload();
}
