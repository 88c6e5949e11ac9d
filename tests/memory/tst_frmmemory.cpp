/*
 * Plays the memory game window frmMemory against fake sound and clock services and checks dealing,
 * turning, counting, pausing and closing. Game builds one window in a temporary program folder
 * that holds the chosen sound files; the test controls the clock's time and sleeps, and the sound
 * service records each play. Snapshot captures everything a click could change, so a test can
 * compare the window before and after. The hooks onPlay and onSleep let a test look at the window
 * while a sound is asked for or while the pause runs.
 */
#include "activities.h"
#include "app/modmain.h"
#include "fakememoryclock.h"
#include "fakesound.h"
#include "forms/clock.h"
#include "forms/random.h"
#include "memory/frmmemory.h"
#include "platform/services.h"

#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <map>
#include <memory>

namespace {

// The tests compare each played wave image against these bytes to tell which file was played; when
// a file is missing they expect an empty image instead.
const QByteArray UhOhBytes("RIFF....WAVE uh-oh");
const QByteArray TadaBytes("RIFF....WAVE ta-da");

// Lets a test look at the window at the moment a sound is asked for.
class WatchingSound : public FakeSound
{
public:
    using FakeSound::sndPlaySoundA;
    bool sndPlaySoundA(const QByteArray &wavImage, uint32_t flags) override
    {
        // onPlay runs before the call is recorded, so it sees the window exactly as it is when the
        // sound is requested.
        if (onPlay)
            onPlay();
        return FakeSound::sndPlaySoundA(wavImage, flags);
    }
    std::function<void()> onPlay;
};

// One opened game with fake time and sound, and a Sounds folder holding the
// files the row asks for.
struct Game
{
    // The sound files, the clock time and the services are all in place before the window is
    // constructed, so it finds them from its first use.
    explicit Game(bool withUhOh = true, bool withTada = true, double time = 43200.0)
    {
        QDir(folder.path()).mkpath(QStringLiteral("Sounds"));
        if (withUhOh)
            write(QStringLiteral("uhoh.wav"), UhOhBytes);
        if (withTada)
            write(QStringLiteral("tada.wav"), TadaBytes);
        modMain.ProgramFolder = folder.path();
        clock.now = time;
        services.sound = &sound;
        services.clock = &clock;
        services.random = &random;
        window = std::make_unique<frmMemory>(modMain, services);
        window->Show();
    }

    void write(const QString &name, const QByteArray &bytes)
    {
        QFile file(folder.filePath(QStringLiteral("Sounds/") + name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }

    void click(int card) { QTest::mouseClick(window->imgHidden()[size_t(card)], Qt::LeftButton); }

    // Reads -1 once the card's pair has been found.
    int16_t face(int card) const { return window->Cards()[size_t(card)]; }
    bool showsFace(int card, int face) const
    {
        return window->imgHidden()[size_t(card)]->picture() == window->imgChoice()[size_t(face)]->picture();
    }
    bool showsBack(int card) const
    {
        return window->imgHidden()[size_t(card)]->picture() == window->imgBack()->picture();
    }
    QString counter() const { return window->lblGuesses()->Caption(); }

    // The partner of each card in the current deal.
    std::array<int, 16> partners() const
    {
        // Maps each face value to the first card seen with it, and the second card with the same
        // value links the two both ways. For example, if cards 0 and 9 both hold face 3,
        // partner[0] is 9 and partner[9] is 0.
        std::array<int, 16> partner{};
        std::map<int, int> firstOfFace;
        for (int card = 0; card < 16; ++card) {
            const auto it = firstOfFace.find(face(card));
            if (it == firstOfFace.end()) {
                firstOfFace[face(card)] = card;
            } else {
                partner[size_t(card)] = it->second;
                partner[size_t(it->second)] = card;
            }
        }
        return partner;
    }
    // Two cards that do not match, neither of them found yet.
    std::pair<int, int> mismatch() const
    {
        // Returns the first pair of cards, in index order, that are both unfound and hold
        // different faces, or {-1, -1} when no such pair is left.
        for (int a = 0; a < 16; ++a)
            for (int b = 0; b < 16; ++b)
                if (face(a) >= 0 && face(b) >= 0 && face(a) != face(b))
                    return {a, b};
        return {-1, -1};
    }
    void playAllPairs()
    {
        // Partners are taken before any click. A card whose pair was already found reads -1 by the
        // time the loop reaches it and is skipped, so each pair is clicked once.
        const std::array<int, 16> partner = partners();
        for (int card = 0; card < 16; ++card) {
            if (face(card) >= 0) {
                click(card);
                click(partner[size_t(card)]);
            }
        }
    }

    QTemporaryDir folder;
    ModMain modMain;
    WatchingSound sound;
    FakeMemoryClock clock;
    forms::Random random;
    Services services;
    std::unique_ptr<frmMemory> window;
};

// Everything a click could change.
struct Snapshot
{
    explicit Snapshot(const Game &game)
        : counter(game.counter())
        , cards(game.window->Cards())
        , sounds(game.sound.calls.size())
        , slept(game.clock.sleptMs)
        , newEnabled(game.window->cmdNew()->isEnabled())
    {
        for (size_t i = 0; i < 16; ++i)
            pictures[i] = game.window->imgHidden()[i]->picture();
    }
    // The defaulted comparison checks every field, including each card's picture, so any change a
    // click makes shows up as inequality.
    bool operator==(const Snapshot &) const = default;

    QString counter;
    std::array<int16_t, 17> cards;
    qsizetype sounds;
    int slept;
    bool newEnabled;
    std::array<forms::Picture, 16> pictures;
};

// Posts the press and release rather than sending them, so they wait in the queue until the event
// loop next runs; a test can then see whether the window handles input during its pause.
void postClick(QWidget *target)
{
    const QPointF centre = QRectF(target->rect()).center();
    const QPointF global = target->mapToGlobal(centre);
    QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonPress, centre, global, Qt::LeftButton,
                                                        Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton,
                                                        Qt::NoButton, Qt::NoModifier));
}

} // namespace

class tst_frmMemory : public QObject
{
    Q_OBJECT

private slots:
    void openingDealsEveryFaceTwice();
    void theDealFollowsTheClock();
    void focusFromElsewhereKeepsTheGame();
    void ignoredClicks_data();
    void ignoredClicks();
    void mismatchShowsBothThenTurnsThemBack_data();
    void mismatchShowsBothThenTurnsThemBack();
    void wholeGame_data();
    void wholeGame();
    void newGameResetsAndDealsAnew();
    void missingSoundsStillPause_data();
    void missingSoundsStillPause();
    void doubleClickOnTheSecondCardOfAMismatch();
    void clickDuringPauseIsTheNextFirstCard_data();
    void clickDuringPauseIsTheNextFirstCard();
    void exitClosesAtOnce_data();
    void exitClosesAtOnce();
    void everyOpeningIsANewGame();
};

void tst_frmMemory::openingDealsEveryFaceTwice()
{
    Game game;
    QVERIFY(QTest::qWaitForWindowExposed(game.window.get()));

    QCOMPARE(game.counter(), QStringLiteral("0"));
    for (int card = 0; card < 16; ++card) {
        QVERIFY(game.showsBack(card));
        QVERIFY(game.window->imgHidden()[size_t(card)]->isVisible());
    }
    QVERIFY(!game.window->cmdNew()->isEnabled());
    QCOMPARE(game.window->cmdExit()->Caption(), QStringLiteral("&Stop"));

    // Activation deals again with a generator seeded from the clock.
    QSet<QList<int16_t>> deals;
    // Each step moves the clock by 211.37 to give a new seed. Every deal must hold faces 0 to 7
    // twice each, and more than 390 of the 400 deals must differ, which allows a few repeats.
    for (int seed = 0; seed < 400; ++seed) {
        game.clock.now = 100.0 + seed * 211.37;
        game.window->activate();
        std::array<int, 8> perFace{};
        QList<int16_t> deal;
        for (int card = 0; card < 16; ++card) {
            const int16_t face = game.face(card);
            QVERIFY2(face >= 0 && face <= 7, qPrintable(QString::number(face)));
            ++perFace[size_t(face)];
            deal.append(face);
        }
        for (int count : perFace)
            QCOMPARE(count, 2);
        deals.insert(deal);
    }
    QVERIFY2(deals.size() > 390, qPrintable(QString::number(deals.size())));
}

void tst_frmMemory::theDealFollowsTheClock()
{
    Game game(true, true, 30000.25);
    const std::array<int16_t, 17> first = game.window->Cards();
    // Activating again at the same clock value gives the same deal, while a value one later gives
    // a different one.
    game.window->activate();
    QCOMPARE(game.window->Cards(), first);
    game.clock.now = 30001.25;
    game.window->activate();
    QVERIFY(game.window->Cards() != first);
}

void tst_frmMemory::focusFromElsewhereKeepsTheGame()
{
    Game game;
    const std::array<int, 16> partner = game.partners();
    game.click(0);
    game.click(partner[0]);
    // Leaves one pair found and a new first card turned: card 1, or card 2 when 1 is the partner.
    game.click(partner[0] == 1 ? 2 : 1);
    const Snapshot before(game);

    // Another program, or the character's window, takes the focus and gives
    // it back.
    QEvent deactivate(QEvent::WindowDeactivate);
    // Unlike activate(), these window events must not deal again or change the turn in progress.
    QCoreApplication::sendEvent(game.window.get(), &deactivate);
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(game.window.get(), &activate);
    QCoreApplication::processEvents();

    QVERIFY(Snapshot(game) == before);
}

void tst_frmMemory::ignoredClicks_data()
{
    QTest::addColumn<QString>("situation");
    QTest::newRow("first card of the turn again") << QStringLiteral("first card");
    QTest::newRow("card of a found pair") << QStringLiteral("found card");
    QTest::newRow("any card after the game is over") << QStringLiteral("game over");
}

void tst_frmMemory::ignoredClicks()
{
    QFETCH(QString, situation);
    Game game;
    const std::array<int, 16> partner = game.partners();

    // In "first card", card 0 is clicked again while it is the turn's first card. In "found card",
    // the target is card 0's partner after that pair is found. In "game over", the target is card
    // 5 after every pair is found.
    int target = 0;
    if (situation == QLatin1String("first card")) {
        game.click(0);
    } else if (situation == QLatin1String("found card")) {
        game.click(0);
        game.click(partner[0]);
        const int other = partner[0] == 1 ? 2 : 1;
        game.click(other);
        target = partner[0];
    } else {
        game.playAllPairs();
        target = 5;
    }

    const Snapshot before(game);
    game.click(target);
    QVERIFY(Snapshot(game) == before);

    // The turn that was running goes on as if nothing had happened.
    if (situation == QLatin1String("first card")) {
        game.click(partner[0]);
        QCOMPARE(game.counter(), QStringLiteral("1"));
        QCOMPARE(game.face(0), int16_t(-1));
    } else if (situation == QLatin1String("found card")) {
        const int other = partner[0] == 1 ? 2 : 1;
        game.click(partner[size_t(other)]);
        QCOMPARE(game.counter(), QStringLiteral("2"));
        QCOMPARE(game.face(other), int16_t(-1));
    }
}

void tst_frmMemory::mismatchShowsBothThenTurnsThemBack_data()
{
    QTest::addColumn<double>("time");
    QTest::newRow("at noon") << 43200.0;
    // 86399.7 is 0.3 before 86400, so the midnight the row names falls inside the pause of about a
    // second.
    QTest::newRow("midnight inside the pause") << 86399.7;
}

void tst_frmMemory::mismatchShowsBothThenTurnsThemBack()
{
    QFETCH(double, time);
    Game game(true, true, time);
    const auto [a, b] = game.mismatch();
    const int16_t faceA = game.face(a);
    const int16_t faceB = game.face(b);

    bool bothShownAtSound = false;
    // Records whether both faces are up at the moment the mismatch sound is requested, while
    // onSleep checks the same thing at every step of the pause.
    game.sound.onPlay = [&] { bothShownAtSound = game.showsFace(a, faceA) && game.showsFace(b, faceB); };
    bool bothShownWhilePausing = true;
    game.clock.onSleep = [&] {
        bothShownWhilePausing = bothShownWhilePausing && game.showsFace(a, faceA) && game.showsFace(b, faceB);
    };
    const std::array<int16_t, 17> deal = game.window->Cards();

    game.click(a);
    QVERIFY(game.showsFace(a, faceA));
    QVERIFY(game.sound.calls.isEmpty());
    game.click(b);

    QVERIFY(bothShownAtSound);
    QVERIFY(bothShownWhilePausing);
    // The fake sleep must total 990 to 1020 ms. The mismatch sound plays only once, with flags 5,
    // and afterwards both cards are back face down while the deal itself is unchanged.
    QVERIFY2(game.clock.sleptMs >= 990 && game.clock.sleptMs <= 1020, qPrintable(QString::number(game.clock.sleptMs)));
    QCOMPARE(game.sound.calls.size(), 1);
    QCOMPARE(game.sound.calls[0].image, UhOhBytes);
    QCOMPARE(game.sound.calls[0].flags, uint32_t(5));
    QVERIFY(game.showsBack(a));
    QVERIFY(game.showsBack(b));
    QCOMPARE(game.counter(), QStringLiteral("1"));
    QCOMPARE(game.window->Cards(), deal);

    // The same cards can be turned again, and the turn counts.
    const std::array<int, 16> partner = game.partners();
    game.click(a);
    game.click(partner[size_t(a)]);
    QCOMPARE(game.counter(), QStringLiteral("2"));
    QVERIFY(game.showsFace(a, faceA));
    QCOMPARE(game.face(a), int16_t(-1));
}

void tst_frmMemory::wholeGame_data()
{
    QTest::addColumn<int>("mismatches");
    QTest::newRow("only pairs") << 0;
    QTest::newRow("three mismatches on the way") << 3;
}

void tst_frmMemory::wholeGame()
{
    QFETCH(int, mismatches);
    Game game;
    const std::array<int, 16> partner = game.partners();
    const std::array<int16_t, 17> deal = game.window->Cards();

    bool faceShownAtTada = true;
    int mismatchesLeft = mismatches;
    // Before each pair, the loop spends one mismatch while any are left, so the three-mismatch row
    // ends with a counter of 8 + 3 = 11.
    for (int card = 0; card < 16; ++card) {
        if (game.face(card) < 0)
            continue;
        if (mismatchesLeft > 0) {
            const auto [a, b] = game.mismatch();
            game.click(a);
            game.click(b);
            --mismatchesLeft;
        }
        const int second = partner[size_t(card)];
        // second is captured by value because the loop variable goes out of scope at the end of
        // the iteration; the hook checks that the pair's second face is already shown when the
        // sound is requested.
        game.sound.onPlay = [&, second] {
            faceShownAtTada = faceShownAtTada && game.showsFace(second, deal[size_t(second)]);
        };
        QVERIFY(!game.window->cmdNew()->isEnabled());
        game.click(card);
        game.click(second);
    }

    QCOMPARE(game.counter(), QString::number(8 + mismatches));
    QVERIFY(faceShownAtTada);
    // Only the eight pair sounds carry the tada image, each with flags 4; mismatch sounds are left
    // out by their image.
    int tadas = 0;
    for (const FakeSound::Call &call : game.sound.calls) {
        if (call.image == TadaBytes) {
            QCOMPARE(call.flags, uint32_t(4));
            ++tadas;
        }
    }
    QCOMPARE(tadas, 8);
    for (int card = 0; card < 16; ++card) {
        QCOMPARE(game.face(card), int16_t(-1));
        QVERIFY(game.showsFace(card, deal[size_t(card)]));
    }
    QVERIFY(game.window->cmdNew()->isEnabled());
    // After the final pair, the focus moves to New.
    QCOMPARE(game.window->focusWidget(), game.window->cmdNew());
    QCOMPARE(game.window->cmdExit()->Caption(), QStringLiteral("&Stop"));
}

void tst_frmMemory::newGameResetsAndDealsAnew()
{
    Game game;
    game.playAllPairs();
    const std::array<int, 16> oldPartner = game.partners();
    const qsizetype soundsBefore = game.sound.calls.size();

    QTest::mouseClick(game.window->cmdNew(), Qt::LeftButton);

    QCOMPARE(game.counter(), QStringLiteral("0"));
    QVERIFY(!game.window->cmdNew()->isEnabled());
    QCOMPARE(game.window->cmdExit()->Caption(), QStringLiteral("&Stop"));
    std::array<int, 8> perFace{};
    for (int card = 0; card < 16; ++card) {
        QVERIFY(game.showsBack(card));
        ++perFace[size_t(game.face(card))];
    }
    for (int count : perFace)
        QCOMPARE(count, 2);
    QVERIFY(game.partners() != oldPartner);
    // Dealing a new game plays no sound.
    QCOMPARE(game.sound.calls.size(), soundsBefore);

    // The new game is played as the first one was.
    game.playAllPairs();
    QCOMPARE(game.counter(), QStringLiteral("8"));
    QVERIFY(game.window->cmdNew()->isEnabled());
}

void tst_frmMemory::missingSoundsStillPause_data()
{
    QTest::addColumn<bool>("withUhOh");
    QTest::addColumn<bool>("withTada");
    // The mismatch file is missing in both rows, yet the pause still runs for its full second.
    QTest::newRow("no sound files") << false << false;
    QTest::newRow("only the mismatch sound missing") << false << true;
}

void tst_frmMemory::missingSoundsStillPause()
{
    QFETCH(bool, withUhOh);
    QFETCH(bool, withTada);
    Game game(withUhOh, withTada);
    const auto [a, b] = game.mismatch();

    game.click(a);
    game.click(b);
    QVERIFY2(game.clock.sleptMs >= 990 && game.clock.sleptMs <= 1020, qPrintable(QString::number(game.clock.sleptMs)));
    QVERIFY(game.showsBack(a) && game.showsBack(b));
    QCOMPARE(game.counter(), QStringLiteral("1"));

    game.playAllPairs();
    // One mismatch plus eight pairs gives 9.
    QCOMPARE(game.counter(), QStringLiteral("9"));
    QVERIFY(game.window->cmdNew()->isEnabled());
    // Calls with flags 5 are the mismatch sound, whose file is missing in both rows, so their
    // image is empty; the other calls carry the tada bytes only when that file exists.
    for (const FakeSound::Call &call : game.sound.calls)
        QCOMPARE(call.image, call.flags == 5 ? QByteArray() : (withTada ? TadaBytes : QByteArray()));
}

// The second press of the double click waits out the pause and then counts
// as no click: one turn, both cards face down.
void tst_frmMemory::doubleClickOnTheSecondCardOfAMismatch()
{
    Game game;
    QVERIFY(QTest::qWaitForWindowExposed(game.window.get()));
    const auto [a, b] = game.mismatch();
    game.click(a);
    QWidget *second = game.window->imgHidden()[size_t(b)];
    // mouseDClick sends a press, a release, a double-click press and a release to the window at
    // the card's centre in window coordinates, so the window's own routing picks the card.
    QTest::mouseDClick(game.window->windowHandle(), Qt::LeftButton, {},
                       second->mapTo(game.window.get(), second->rect().center()));

    QCOMPARE(game.counter(), QStringLiteral("1"));
    QVERIFY(game.showsBack(a));
    QVERIFY(game.showsBack(b));
    QCOMPARE(game.sound.calls.size(), 1);
    // The next click is a first card.
    game.click(b);
    QVERIFY(!game.showsBack(b));
    // A first card alone counts no turn.
    QCOMPARE(game.counter(), QStringLiteral("1"));
}

void tst_frmMemory::clickDuringPauseIsTheNextFirstCard_data()
{
    QTest::addColumn<bool>("oneOfTheMismatched");
    QTest::newRow("another card") << false;
    QTest::newRow("one of the two shown cards") << true;
}

void tst_frmMemory::clickDuringPauseIsTheNextFirstCard()
{
    QFETCH(bool, oneOfTheMismatched);
    Game game;
    const auto [a, b] = game.mismatch();
    // c is b itself, or else the lowest-numbered card that is neither a nor b.
    int c = b;
    if (!oneOfTheMismatched) {
        c = 0;
        while (c == a || c == b)
            ++c;
    }
    const int16_t faceC = game.face(c);

    bool handledDuringPause = false;
    // The click is posted once the fake sleep reaches 100 ms, and any later step that finds c face
    // up means the window handled it during the pause. The check is skipped when c is b, because b
    // stays face up for the whole pause anyway.
    game.clock.onSleep = [&] {
        if (game.clock.sleptMs == 100)
            postClick(game.window->imgHidden()[size_t(c)]);
        if (game.clock.sleptMs > 100 && c != b)
            handledDuringPause = handledDuringPause || !game.showsBack(c);
    };
    game.click(a);
    game.click(b);
    game.clock.onSleep = nullptr;

    QVERIFY(!handledDuringPause);
    QCOMPARE(game.counter(), QStringLiteral("1"));
    // Processing the queue now delivers the posted click, which turns c as the first card of the
    // next turn while every other card stays face down.
    QCoreApplication::processEvents();

    QVERIFY(game.showsFace(c, faceC));
    for (int card = 0; card < 16; ++card) {
        if (card != c)
            QVERIFY(game.showsBack(card));
    }
    QCOMPARE(game.counter(), QStringLiteral("1"));
    game.click(game.partners()[size_t(c)]);
    QCOMPARE(game.counter(), QStringLiteral("2"));
    QCOMPARE(game.face(c), int16_t(-1));
}

void tst_frmMemory::exitClosesAtOnce_data()
{
    QTest::addColumn<int>("cardsTurned");
    QTest::newRow("right after opening") << 0;
    QTest::newRow("with a card turned") << 1;
    QTest::newRow("after the game") << 16;
}

void tst_frmMemory::exitClosesAtOnce()
{
    QFETCH(int, cardsTurned);
    Game game;
    // 16 plays the whole game, 1 turns card 3, and 0 leaves the fresh deal untouched.
    if (cardsTurned == 16)
        game.playAllPairs();
    else if (cardsTurned == 1)
        game.click(3);
    QSignalSpy unloaded(game.window.get(), &forms::Form::unloaded);

    QTest::mouseClick(game.window->cmdExit(), Qt::LeftButton);

    QCOMPARE(unloaded.size(), 1);
    QVERIFY(!game.window->isVisible());
}

void tst_frmMemory::everyOpeningIsANewGame()
{
    ModMain modMain;
    FakeSound sound;
    forms::Clock clock;
    forms::Random random;
    Services services;
    services.sound = &sound;
    services.clock = &clock;
    services.random = &random;
    // Uses the real clock, and ActivityWindows hands out the Memory window by its Activity.
    ActivityWindows windows(modMain, services);

    QPointer<frmMemory> first = qobject_cast<frmMemory *>(windows.instance(Activity::Memory));
    QVERIFY(first);
    first->Show();
    QTest::mouseClick(first->imgHidden()[0], Qt::LeftButton);
    QTest::mouseClick(first->imgHidden()[1], Qt::LeftButton);
    QTest::mouseClick(first->cmdExit(), Qt::LeftButton);
    // After Exit, the first window is deleted, which clears the QPointer; the test polls until
    // that happens.
    QTRY_VERIFY(!first);

    // A second request builds a fresh window with counter 0, whose Exit caption reads "E&xit"
    // until Show changes it to "&Stop".
    auto *second = qobject_cast<frmMemory *>(windows.instance(Activity::Memory));
    QVERIFY(second);
    QCOMPARE(second->lblGuesses()->Caption(), QStringLiteral("0"));
    QCOMPARE(second->cmdExit()->Caption(), QStringLiteral("E&xit"));
    second->Show();
    QCOMPARE(second->lblGuesses()->Caption(), QStringLiteral("0"));
    QCOMPARE(second->cmdExit()->Caption(), QStringLiteral("&Stop"));
    for (forms::Image *card : second->imgHidden())
        QVERIFY(card->picture() == second->imgBack()->picture());
}

QTEST_MAIN(tst_frmMemory)
#include "tst_frmmemory.moc"
