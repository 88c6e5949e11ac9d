// The picture puzzle window: board geometry, the shuffle, moves and the
// solved test, the clock, sounds, best times and the window's life cycle.
#include "activities.h"
#include "app/modmain.h"
#include "fakedialogs.h"
#include "fakesettings.h"
#include "fakesound.h"
#include "forms/controls.h"
#include "forms/picturebox.h"
#include "forms/random.h"
#include "forms/timer.h"
#include "picpuzzle/frmpicpuzzle.h"
#include "platform/services.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <functional>
#include <memory>
#include <random>

namespace {

// Settings keys are this prefix plus the grid size for the best time ("…/4") and "Player" plus the
// size for the name ("…/Player4"), as bestTimes and highScoreTable use them.
const QString Section = QStringLiteral("Pellwick/PicturePuzzle/");
// Expected colour of each tile image's one-pixel top row and left column; showsPiece compares
// every pixel of both edges against it.
const QColor MenuColor(0xD4, 0xD0, 0xC8);

// Random numbers from a source the test gives.
class SourceRandom : public forms::Random
{
public:
    // Calls whatever function the test stored in source; Puzzle installs one only after Load, and
    // calling the std::function while it is still empty throws std::bad_function_call.
    float Rnd() override { return source(); }
    std::function<float()> source;
};

// One opened puzzle window with fake services and a recorded random source.
struct Puzzle
{
    FakeSettings settings;
    FakeDialogs dialogs;
    FakeSound sound;
    SourceRandom rnd;
    // Holds pointers to the fakes above, which are declared earlier and so outlive it and the
    // window.
    Services services;
    ModMain modMain;
    // Declared after the fakes, services and modMain, so it is destroyed before the objects it was
    // given.
    std::unique_ptr<frmPicPuzzle> window;
    // The constructor's seed argument overrides this default, and the same seed replays the same
    // shuffle.
    std::mt19937 random{1234};
    // Every value handed to the window since the last shuffle() call, in order, including draws
    // whose direction the board rejects.
    QList<float> draws;
    // Set if any of the board's n*n tiles was visible at any draw; the shuffle test expects it to
    // stay false.
    bool tileShownDuringShuffle = false;

    explicit Puzzle(uint32_t seed = 1234)
        : random(seed)
    {
        services.settings = &settings;
        services.dialogs = &dialogs;
        services.sound = &sound;
        services.random = &rnd;
        modMain.ProgramFolder = QStringLiteral("/opt/brainlark");
        window = std::make_unique<frmPicPuzzle>(modMain, services);
        window->Load();
        // Installed after Load, so the draws and the visibility check cover only what happens once
        // the window is built.
        rnd.source = [this] {
            const int n = window->GridSize();
            for (int k = 0; k < n * n; ++k)
                tileShownDuringShuffle |= !tile(k)->isHidden();
            // The top 24 bits of the 32-bit engine output divided by 2^24 give a value in [0, 1)
            // that a float holds exactly, so int(r * 4.0f) in shuffle() is always 0 to 3.
            const float r = float(random() >> 8) / 16777216.0f;
            draws << r;
            return r;
        };
    }

    forms::PictureBox *tile(int index) const
    {
        return window->picSlize(index);
    }
    // The tile's number is kept in its tooltip; toInt gives 0 for text that is not a number.
    int number(int index) const { return tile(index)->toolTip().toInt(); }
    forms::PictureBox *source() const { return window->picPicture(); }
    forms::Timer *clock() const { return window->Timer1(); }
    QComboBox *sizeList() const { return window->cmbSize(); }
    forms::CommandButton *shuffleButton() const
    {
        return window->cmdShuffle();
    }
    // Item 0 is size 3, so size n is item n - 3, and 6 is item 3. Setting the index the box
    // already shows emits no change, which is why newBoard steps away from 4 first.
    void chooseSize(int n) { sizeList()->setCurrentIndex(n - 3); }
    // Goes straight to the press handler with the tile index, without a real mouse event; the
    // other arguments are fixed.
    void click(int index) { window->picSlize_MouseDown(int16_t(index), 1, 0, 0, 0); }

    // Shuffles and returns the hole's path, replayed from the random draws
    // with the board's own move rule: every hole position, start first.
    QList<int> shuffle()
    {
        const int n = window->GridSize();
        draws.clear();
        window->cmdShuffle_Click();
        // The walk starts at the solved hole, the last cell: 15 on a 4 x 4 board.
        QList<int> path{n * n - 1};
        for (float r : draws) {
            int col = path.last() % n, row = path.last() / n;
            // Here d 0 moves the hole left, 1 right, 2 up and 3 down; a draw that would leave the
            // board adds nothing. Example: hole 12 on a 4 x 4 board (column 0) with r = 0.1 gives
            // d = 0, which is skipped.
            const int d = int(r * 4.0f);
            if (d == 0 && col > 0) --col;
            else if (d == 1 && col < n - 1) ++col;
            else if (d == 2 && row > 0) --row;
            else if (d == 3 && row < n - 1) ++row;
            else continue;
            // Only legal moves are appended, so path.size() - 1 counts the moves the shuffle made.
            path << row * n + col;
        }
        return path;
    }
    // Ticks the clock `seconds` times, then walks the hole back along its
    // path until the board counts as solved.
    void solve(const QList<int> &path, int seconds)
    {
        // All ticks come before the moves, so the clock reads `seconds` when the winning move
        // lands.
        for (int i = 0; i < seconds; ++i)
            window->Timer1_Timer();
        // Starts at path.size() - 2 because the last entry is the current hole; clicking each
        // earlier hole position moves the hole back one step. Example: path {15, 14, 10} clicks
        // 14, then 15. The loop ends as soon as the board counts as solved, so it may stop before
        // reaching the path's start.
        for (qsizetype i = path.size() - 2; i >= 0 && !window->Solved(); --i)
            click(path[i]);
    }
    QStringList soundNames() const
    {
        QStringList names;
        // Keeps only the text after the last '/', so "/opt/brainlark/Sounds/Shuffle.wav" becomes
        // "Shuffle.wav".
        for (const FakeSound::Call &call : sound.calls)
            names << call.name.section(QLatin1Char('/'), -1);
        return names;
    }
};

// The tile shows the piece of the given 1-based number at (1, 1), with the
// tile's back colour along its top row and left column.
bool showsPiece(const Puzzle &p, int index, int number)
{
    const int n = p.window->GridSize(), size = p.window->TileSize();
    const QImage &image = p.tile(index)->buffer();
    // An image of any other size fails at once, before any pixel is read.
    if (image.size() != QSize(size, size))
        return false;
    for (int i = 0; i < size; ++i)
        if (image.pixelColor(i, 0) != MenuColor || image.pixelColor(0, i) != MenuColor)
            return false;
    // Row and column of the piece in the source picture: on a 4 x 4 board with tile size 54,
    // number 6 gives r = 1, c = 1 and the source square at (54, 54).
    const int r = (number - 1) / n, c = (number - 1) % n;
    // The tile's inner (size - 1) square, one pixel in from its corner, must equal the same-sized
    // square at the piece's top-left in the source.
    return image.copy(1, 1, size - 1, size - 1) == p.source()->buffer().copy(c * size, r * size, size - 1, size - 1);
}

} // namespace

// Each slot that uses Puzzle builds a fresh one, so no window state carries over between slots or
// data rows.
class TestPicPuzzle : public QObject
{
    Q_OBJECT

private slots:
    void newBoard_data();
    void newBoard();
    void shuffle_data();
    void shuffle();
    void neighbourRule_data();
    void neighbourRule();
    void anyMouseButtonMovesOnPress_data();
    void anyMouseButtonMovesOnPress();
    void aDoubleClickMovesOnce();
    void solvedTestReadsTheHolesStaleNumber();
    void shuffleButtonAbandonsAGame();
    void bestTimes_data();
    void bestTimes();
    void completionSoundsAndState();
    void highScoreTable();
    void soundSwitchOff();
    void minimiseRestore_data();
    void minimiseRestore();
    void everyOpeningStartsAtTheSolvedFourByFour();
    void clockTicksEverySecond();
    void applauseWhenSolvedBeforeTheFirstTick();
};

void TestPicPuzzle::newBoard_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("tileSize");
    // Tile side per grid size; newBoard places the board's origin at (20, 20).
    QTest::newRow("3") << 3 << 72;
    QTest::newRow("4") << 4 << 54;
    QTest::newRow("5") << 5 << 43;
    QTest::newRow("6") << 6 << 36;
}

void TestPicPuzzle::newBoard()
{
    QFETCH(int, n);
    QFETCH(int, tileSize);
    Puzzle p;
    if (n == 4)
        p.chooseSize(5); // leave 4 first, so choosing it builds the board anew
    // Shuffles first, so choosing a size must also end a running game: solved board, clock off,
    // zero seconds and the plain title.
    p.shuffle();
    p.chooseSize(n);

    QCOMPARE(p.window->GridSize(), n);
    QCOMPARE(p.window->TileSize(), tileSize);
    QCOMPARE(p.window->HolePos(), n * n - 1);
    QVERIFY(p.window->Solved());
    QVERIFY(!p.clock()->Enabled());
    QCOMPARE(p.window->Seconds(), 0);
    QCOMPARE(p.window->windowTitle(), QStringLiteral("PicturePuzzle"));
    QCOMPARE(p.shuffleButton()->Caption(), QStringLiteral("Shuffle"));
    // Walks all MaxTiles slots, not just n*n: the board's last cell and every unused slot must be
    // hidden, yet each still carries number k + 1.
    for (int k = 0; k < frmPicPuzzle::MaxTiles; ++k) {
        const bool shown = k < n * n - 1;
        QCOMPARE(p.tile(k)->isHidden(), !shown);
        QCOMPARE(p.number(k), k + 1);
        if (shown) {
            // Example: n = 4, k = 6 gives column 2, row 1 and the rectangle (128, 74, 54, 54).
            QCOMPARE(p.tile(k)->geometry(), QRect(20 + k % n * tileSize, 20 + k / n * tileSize, tileSize, tileSize));
            QVERIFY2(showsPiece(p, k, k + 1), qPrintable(QStringLiteral("tile %1").arg(k)));
        }
    }
}

void TestPicPuzzle::shuffle_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<uint>("seed");
    // Two seeds for each of the four sizes, eight rows in all, give two different walks per size.
    for (int n = 3; n <= 6; ++n)
        for (uint seed : {1u, 77u})
            QTest::addRow("%dx%d seed %u", n, n, seed) << n << seed;
}

void TestPicPuzzle::shuffle()
{
    QFETCH(int, n);
    QFETCH(uint, seed);
    Puzzle p(seed);
    p.chooseSize(n);
    // Drops the sounds from Load and the size change, so only the shuffle's sounds are compared.
    p.sound.calls.clear();
    const QList<int> path = p.shuffle();

    // Exactly N^4 counted moves, the last draw being one of them.
    QCOMPARE(path.size() - 1, n * n * n * n);
    // The hole before the final move; the last draw's direction must be legal from there, so the
    // shuffle ends on a counted move and not on a rejected draw.
    const int lastHole = path[path.size() - 2];
    const int d = int(p.draws.last() * 4.0f);
    QVERIFY((d == 0 && lastHole % n > 0) || (d == 1 && lastHole % n < n - 1) || (d == 2 && lastHole / n > 0)
            || (d == 3 && lastHole / n < n - 1));
    // Every tile stayed hidden at every draw, the first one included.
    QVERIFY(!p.tileShownDuringShuffle);

    // The board is the arrangement the hole's legal walk leaves.
    QList<int> expected(n * n);
    for (int k = 0; k < n * n; ++k)
        expected[k] = k + 1;
    // Each step swaps the numbers of the old and new hole cells, as a move carries a tile into the
    // hole, so the start's number ends where the hole stops.
    for (qsizetype i = 1; i < path.size(); ++i)
        std::swap(expected[path[i - 1]], expected[path[i]]);
    QCOMPARE(p.window->HolePos(), path.last());
    for (int k = 0; k < n * n; ++k) {
        // The hole's cell is skipped: only its being hidden is checked.
        if (k == path.last())
            continue;
        QCOMPARE(p.number(k), expected[k]);
        QVERIFY(!p.tile(k)->isHidden());
        QVERIFY2(showsPiece(p, k, expected[k]), qPrintable(QStringLiteral("tile %1").arg(k)));
    }
    QVERIFY(p.tile(p.window->HolePos())->isHidden());
    QVERIFY(!p.window->Solved());
    // A shuffle starts the game: the clock runs and the button offers a new game.
    QVERIFY(p.clock()->Enabled());
    QCOMPARE(p.shuffleButton()->Caption(), QStringLiteral("New Game"));
    QCOMPARE(p.soundNames(), QStringList{QStringLiteral("Shuffle.wav")});
    QCOMPARE(p.sound.calls[0].name, QStringLiteral("/opt/brainlark/Sounds/Shuffle.wav"));
    // One sound, from the Sounds folder under ProgramFolder, played asynchronously and without the
    // system's default sound as a fallback.
    QCOMPARE(p.sound.calls[0].flags, uint32_t(SND_ASYNC | SND_NODEFAULT));
}

void TestPicPuzzle::neighbourRule_data()
{
    // On the solved 4 x 4 board (hole 15); `clicks` lead the hole elsewhere
    // first, then `press` is judged.
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<int>("press");
    QTest::addColumn<bool>("moves");
    QTest::newRow("left of the hole") << QList<int>{} << 14 << true;
    QTest::newRow("above the hole") << QList<int>{} << 11 << true;
    // Clicking 14 first puts the hole at 14, so 15 lies on its right.
    QTest::newRow("right of the hole") << QList<int>{14} << 15 << true;
    // Clicks 11 and then 7 put the hole at 7, with 11 below it.
    QTest::newRow("below the hole") << QList<int>{11, 7} << 11 << true;
    QTest::newRow("diagonal") << QList<int>{} << 10 << false;
    QTest::newRow("two to the left") << QList<int>{} << 13 << false;
    QTest::newRow("two above") << QList<int>{} << 7 << false;
    // Clicks 14, 13, 12 put the hole at 12, the start of row 3; 11 is one index lower but ends row
    // 2, so it is no neighbour.
    QTest::newRow("end of the row above a hole starting a row") << QList<int>{14, 13, 12} << 11 << false;
    // Clicking 11 puts the hole at 11, the end of row 2; 12 is one index higher but starts row 3.
    QTest::newRow("start of the row below a hole ending a row") << QList<int>{11} << 12 << false;
}

void TestPicPuzzle::neighbourRule()
{
    QFETCH(QList<int>, clicks);
    QFETCH(int, press);
    QFETCH(bool, moves);
    Puzzle p;
    for (int index : clicks)
        p.click(index);
    // Hole, pressed number and sounds are taken after the setup clicks, so only the judged press
    // is compared.
    const int hole = p.window->HolePos();
    const int pressedNumber = p.number(press);
    p.sound.calls.clear();

    p.click(press);

    // On a move the pressed cell becomes the hole and the old hole shows the pressed number and
    // piece; otherwise nothing changes and no sound plays.
    QCOMPARE(p.window->HolePos(), moves ? press : hole);
    QCOMPARE(p.tile(press)->isHidden(), moves);
    QCOMPARE(p.tile(hole)->isHidden(), !moves);
    QCOMPARE(p.soundNames(), moves ? QStringList{QStringLiteral("Move.wav")} : QStringList{});
    if (moves) {
        QCOMPARE(p.number(hole), pressedNumber);
        QVERIFY(showsPiece(p, hole, pressedNumber));
    }
}

void TestPicPuzzle::anyMouseButtonMovesOnPress_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void TestPicPuzzle::anyMouseButtonMovesOnPress()
{
    QFETCH(Qt::MouseButton, button);
    Puzzle p;
    p.window->show();
    // Real mouse events need a shown, exposed window.
    QVERIFY(QTest::qWaitForWindowExposed(p.window.get()));
    QTest::mousePress(p.tile(14), button, {}, QPoint(10, 10));
    // Checked between press and release, so the move must happen on the press; the release goes to
    // tile 15, which now holds the moved piece.
    QCOMPARE(p.window->HolePos(), 14);
    QTest::mouseRelease(p.tile(15), button, {}, QPoint(10, 10));
}

void TestPicPuzzle::aDoubleClickMovesOnce()
{
    Puzzle p;
    p.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(p.window.get()));
    const int number = p.number(14);
    p.sound.calls.clear();
    QWidget *tile = p.tile(14);
    // Sent to the window at the tile's spot, so the widget in front receives it as a person's
    // double-click; one move and one Move.wav are expected, not a move and a move back.
    QTest::mouseDClick(p.window->windowHandle(), Qt::LeftButton, {}, tile->mapTo(p.window.get(), QPoint(10, 10)));
    QCOMPARE(p.window->HolePos(), 14);
    QCOMPARE(p.number(15), number);
    QVERIFY(!p.tile(15)->isHidden());
    QVERIFY(p.tile(14)->isHidden());
    QCOMPARE(p.soundNames(), QStringList{QStringLiteral("Move.wav")});
}

void TestPicPuzzle::solvedTestReadsTheHolesStaleNumber()
{
    Puzzle p;
    // Into the empty corner: the hidden tile keeps number 15, the board
    // counts as solved.
    p.click(14);
    // Cells 14 and 15 now both read 15, and the board counts as solved although the hole is not in
    // the corner.
    QVERIFY(p.window->Solved());
    QCOMPARE(p.number(14), 15);
    QCOMPARE(p.shuffleButton()->Caption(), QStringLiteral("Shuffle"));
    // Out of order without a shuffle, then back: the hole at 14 now keeps
    // number 11, so only the move out of the corner solves it, without
    // applause, record or name box.
    p.click(10);
    QVERIFY(!p.window->Solved());
    QCOMPARE(p.shuffleButton()->Caption(), QStringLiteral("New Game"));
    // The caption turns to New Game, yet the clock stays off because no shuffle started a game.
    QVERIFY(!p.clock()->Enabled());
    p.click(14);
    QVERIFY(!p.window->Solved());
    // Cell 10 shows 11 again while the hidden cell 14 still reads 11, so the board is not solved.
    QCOMPARE(p.number(14), 11);
    p.click(15);
    // Moving tile 15 back into cell 14 puts the hole in the corner and solves the board.
    QVERIFY(p.window->Solved());
    QCOMPARE(p.shuffleButton()->Caption(), QStringLiteral("Shuffle"));
    // Four moves give four Move.wav and nothing else.
    QCOMPARE(p.soundNames(), QStringList(4, QStringLiteral("Move.wav")));
    QVERIFY(p.dialogs.inputPrompts.isEmpty());
    QCOMPARE(p.settings.saves, 0);
}

void TestPicPuzzle::shuffleButtonAbandonsAGame()
{
    Puzzle p;
    p.shuffle();
    p.window->Timer1_Timer();
    p.window->Timer1_Timer();
    // Two ticks read as "Time: 2 s".
    QCOMPARE(p.window->windowTitle(), QStringLiteral("Time: 2 s"));
    p.sound.calls.clear();

    // Pressed while the caption reads New Game, so it abandons the game rather than shuffling
    // again.
    p.window->cmdShuffle_Click();

    QVERIFY(p.window->Solved());
    QVERIFY(!p.clock()->Enabled());
    QCOMPARE(p.window->Seconds(), 0);
    QCOMPARE(p.window->HolePos(), 15);
    QCOMPARE(p.window->windowTitle(), QStringLiteral("PicturePuzzle"));
    QCOMPARE(p.shuffleButton()->Caption(), QStringLiteral("Shuffle"));
    QCOMPARE(p.soundNames(), QStringList{QStringLiteral("Shuffle.wav")});
    // An abandoned game writes no best time.
    QCOMPARE(p.settings.saves, 0);
}

void TestPicPuzzle::bestTimes_data()
{
    QTest::addColumn<QString>("stored"); // best time stored for 4 x 4; empty: none
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("recorded");
    QTest::addColumn<QString>("name");
    QTest::newRow("first record") << QString() << 5 << QStringLiteral("Ann") << true << QStringLiteral("Ann");
    QTest::newRow("solved before the first tick") << QString() << 0 << QString() << false << QString();
    // A time is written only when strictly lower than the stored one: 5 against 5 is not.
    QTest::newRow("equal time") << QStringLiteral("5") << 5 << QString() << false << QString();
    QTest::newRow("one second less") << QStringLiteral("5") << 4 << QStringLiteral("Bo") << true << QStringLiteral("Bo");
    // With nothing stored, 9998 seconds is written and 9999 is not.
    QTest::newRow("9998 without a record") << QString() << 9998 << QStringLiteral("Cy") << true << QStringLiteral("Cy");
    QTest::newRow("9999 without a record") << QString() << 9999 << QString() << false << QString();
    // A stored value that is not a number does not block a record.
    QTest::newRow("stored time not a number") << QStringLiteral("fast") << 7 << QStringLiteral("Di") << true
                                              << QStringLiteral("Di");
    // A null answer, as from a cancelled box, still records the time, with an empty name.
    QTest::newRow("cancelled name") << QString() << 8 << QString() << true << QString();
    QTest::newRow("spaces around the name") << QString() << 8 << QStringLiteral("   Emma Rose  ") << true
                                            << QStringLiteral("Emma Rose");
    // Spaces are trimmed before the cut: the 20 characters after the two leading spaces are
    // "Maximilian Alexander", while cutting first would give "Maximilian Alexand".
    QTest::newRow("name cut to 20") << QString() << 8 << QStringLiteral("  Maximilian Alexander the Great")
                                    << true << QStringLiteral("Maximilian Alexander");
}

void TestPicPuzzle::bestTimes()
{
    QFETCH(QString, stored);
    QFETCH(int, seconds);
    QFETCH(QString, answer);
    QFETCH(bool, recorded);
    QFETCH(QString, name);
    Puzzle p;
    // A null `stored` leaves the key out rather than storing an empty value.
    if (!stored.isNull())
        p.settings.values.insert(Section + QStringLiteral("4"), stored);
    // The fake's queued answer to the name prompt, asked only when a record is made.
    p.dialogs.inputAnswers << answer;

    p.solve(p.shuffle(), seconds);

    QVERIFY(p.window->Solved());
    if (recorded) {
        QCOMPARE(p.settings.values.value(Section + QStringLiteral("4")), QString::number(seconds));
        QCOMPARE(p.settings.values.value(Section + QStringLiteral("Player4")), name);
        // value() of a missing key is an empty string, so for the cancelled-name row only
        // contains() shows the name key was written.
        QVERIFY(p.settings.values.contains(Section + QStringLiteral("Player4")));
        QCOMPARE(p.dialogs.inputPrompts, QStringList{QStringLiteral("Write your name!|High score")});
    } else {
        QCOMPARE(p.settings.saves, 0);
        QVERIFY(p.dialogs.inputPrompts.isEmpty());
    }
}

void TestPicPuzzle::completionSoundsAndState()
{
    Puzzle p;
    p.solve(p.shuffle(), 12);

    // The winning move's sound, then the applause that stops it.
    QCOMPARE(p.soundNames().mid(p.soundNames().size() - 2),
             (QStringList{QStringLiteral("Move.wav"), QStringLiteral("Applause.wav")}));
    QCOMPARE(p.soundNames().count(QStringLiteral("Applause.wav")), 1);
    QVERIFY(!p.clock()->Enabled());
    // Seconds goes back to 0 on a win, while the title keeps the final time.
    QCOMPARE(p.window->Seconds(), 0);
    QCOMPARE(p.shuffleButton()->Caption(), QStringLiteral("Shuffle"));
    // The final time stays in the caption, also after the next shuffle,
    // until the next game's first tick.
    QCOMPARE(p.window->windowTitle(), QStringLiteral("Time: 12 s"));
    p.shuffle();
    QCOMPARE(p.window->windowTitle(), QStringLiteral("Time: 12 s"));
    p.window->Timer1_Timer();
    QCOMPARE(p.window->windowTitle(), QStringLiteral("Time: 1 s"));
}

void TestPicPuzzle::highScoreTable()
{
    Puzzle p;
    p.settings.values.insert(Section + QStringLiteral("4"), QStringLiteral("12"));
    p.settings.values.insert(Section + QStringLiteral("Player4"), QStringLiteral("Ann"));
    p.settings.values.insert(Section + QStringLiteral("5"), QStringLiteral("30"));
    // Sizes 3 and 6 have no entries, and size 5 has an empty player.
    p.settings.values.insert(Section + QStringLiteral("Player5"), QString());

    p.window->mnuHighScore()->trigger();

    QCOMPARE(p.dialogs.messages.size(), 1);
    // A header, then one line per size 3 to 6, with fields split by tabs and lines ended by
    // "\r\n"; a missing time or player shows "-", while an empty stored player shows as nothing.
    QCOMPARE(p.dialogs.messages[0].prompt, QStringLiteral("Size\tTime\tPlayer\r\n"
                                                          "3\t-\t-\r\n"
                                                          "4\t12\tAnn\r\n"
                                                          "5\t30\t\r\n"
                                                          "6\t-\t-\r\n"));
    QCOMPARE(p.dialogs.messages[0].buttons, int(forms::vbOKOnly));
    QCOMPARE(p.dialogs.messages[0].title, QStringLiteral("High score"));
}

void TestPicPuzzle::soundSwitchOff()
{
    Puzzle p;
    QAction *sound = p.window->mnuSound();
    // Sound starts on; each trigger toggles the checked state.
    QVERIFY(sound->isChecked());
    sound->trigger();
    QVERIFY(!sound->isChecked());

    p.solve(p.shuffle(), 3);
    QVERIFY(p.window->Solved());
    p.window->cmdShuffle_Click();

    QVERIFY(!p.window->Solved());
    // sound.calls was never cleared, so this covers everything since the window was built:
    // shuffle, moves, applause and the second shuffle.
    QVERIFY(p.sound.calls.isEmpty());
    // With sound off, the 3-second win is still recorded.
    QCOMPARE(p.settings.values.value(Section + QStringLiteral("4")), QStringLiteral("3"));
    sound->trigger();
    QVERIFY(sound->isChecked());
}

void TestPicPuzzle::minimiseRestore_data()
{
    QTest::addColumn<bool>("playing");
    QTest::addColumn<bool>("earlierPause"); // a minimise during an earlier game
    QTest::newRow("during a game") << true << false;
    QTest::newRow("clock stopped") << false << false;
    QTest::newRow("clock stopped after a pause in an earlier game") << false << true;
}

void TestPicPuzzle::minimiseRestore()
{
    QFETCH(bool, playing);
    QFETCH(bool, earlierPause);
    Puzzle p;
    p.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(p.window.get()));
    // Minimises and restores during an earlier game, then abandons it, so that pause must not make
    // the later restore start the clock.
    if (earlierPause) {
        p.shuffle();
        p.window->showMinimized();
        p.window->showNormal();
        QVERIFY(p.clock()->Enabled());
        p.window->cmdShuffle_Click(); // New Game: the clock stops
    }
    if (playing)
        p.shuffle();

    // Minimising stops the clock in each row; restoring starts it again only when a game is
    // running.
    p.window->showMinimized();
    QVERIFY(!p.clock()->Enabled());
    p.window->showNormal();
    QCOMPARE(p.clock()->Enabled(), playing);
}

void TestPicPuzzle::everyOpeningStartsAtTheSolvedFourByFour()
{
    FakeSettings settings;
    FakeDialogs dialogs;
    FakeSound sound;
    // A plain forms::Random, as this test never replays a shuffle.
    forms::Random random;
    Services services;
    services.settings = &settings;
    services.dialogs = &dialogs;
    services.sound = &sound;
    services.random = &random;
    ModMain modMain;
    ActivityWindows windows(modMain, services);

    for (int opening = 0; opening < 3; ++opening) {
        // The previous window is already deleted here, so each pass checks a newly built window
        // after the last one was closed in a different state.
        auto *window = qobject_cast<frmPicPuzzle *>(windows.instance(Activity::PicPuzzle));
        QVERIFY(window);
        window->Load();
        auto *sizeList = window->cmbSize();
        QCOMPARE(sizeList->count(), 4);
        QCOMPARE(sizeList->currentText(), QStringLiteral("4"));
        QCOMPARE(window->GridSize(), 4);
        QCOMPARE(window->HolePos(), 15);
        QVERIFY(window->Solved());
        QCOMPARE(window->windowTitle(), QStringLiteral("PicturePuzzle"));
        QVERIFY(window->mnuSound()->isChecked());
        // The control layout must be the same on every opening.
        QCOMPARE(window->cmdShuffle()->geometry(),
                 QRect(140, 260, 81, 41));
        QCOMPARE(sizeList->pos(), QPoint(40, 267));
        QCOMPARE(window->lblSize()->pos(), QPoint(40, 250));
        QCOMPARE(window->client()->size(), QSize(253, 345));

        // Leave it in another state each time: mid-game at 6, at 4 after a
        // sound switch, mid-game at 4.
        if (opening == 0)
            sizeList->setCurrentIndex(3);
        if (opening == 1)
            window->mnuSound()->trigger();
        // Openings 0 and 2 shuffle, so two windows close mid-game; opening 1 closes on the solved
        // board with sound off.
        if (opening != 1)
            window->cmdShuffle_Click();
        window->show();
        QPointer<frmPicPuzzle> closed(window);
        // Exit hides the window at once, but deletion comes later, so QTRY_VERIFY spins the event
        // loop until the QPointer clears.
        window->mnuExit()->trigger();
        QVERIFY(closed->isHidden());
        QTRY_VERIFY(closed.isNull());
    }
}

void TestPicPuzzle::clockTicksEverySecond()
{
    Puzzle p;
    // The interval is in milliseconds: one tick a second.
    QCOMPARE(p.clock()->Interval(), 1000);
    p.shuffle();
    QElapsedTimer elapsed;
    elapsed.start();
    // Uses the real timer: waits up to five seconds for the first tick's title, and at least 900
    // ms must have passed, so the tick cannot come straight after the shuffle.
    QTRY_COMPARE_WITH_TIMEOUT(p.window->windowTitle(), QStringLiteral("Time: 1 s"), 5000);
    QVERIFY2(elapsed.elapsed() >= 900, qPrintable(QString::number(elapsed.elapsed())));
}

void TestPicPuzzle::applauseWhenSolvedBeforeTheFirstTick()
{
    Puzzle p;
    // No ticks: the board is solved at Seconds 0.
    p.solve(p.shuffle(), 0);

    QVERIFY(p.window->Solved());
    QCOMPARE(p.window->Seconds(), 0);
    // Applause plays once, and last, although a zero-second win writes no best time.
    QCOMPARE(p.soundNames().count(QStringLiteral("Applause.wav")), 1);
    QCOMPARE(p.soundNames().last(), QStringLiteral("Applause.wav"));
    QVERIFY(!p.clock()->Enabled());
}

QTEST_MAIN(TestPicPuzzle)
#include "tst_picpuzzle.moc"
