/*
 * Tests the ModMemory module: the shuffle it draws from an injected random source, the loading of
 * a named sound file from the Sounds folder under ModMain::ProgramFolder, and its timed pause.
 * Each test builds a ModMain, a clock and a random source and passes them to the ModMemory
 * constructor. The shuffle and pause tests replace the random source or the clock with fakes, so
 * that draws and sleeps can be scripted and read back. The load tests build real files, folders,
 * pipes and links in a temporary directory.
 */
#include "app/modmain.h"
#include "fakememoryclock.h"
#include "forms/clock.h"
#include "forms/fileread.h"
#include "forms/random.h"
#include "memory/modmemory.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <ctime>
#include <deque>
#include <sys/stat.h>

namespace {

// Hands out the numbers it was given, in order.
class ScriptedRandom : public forms::Random
{
public:
    // Counts every call, including those made after the script runs out, so a caller that draws
    // too often is caught by the count rather than the result.
    float Rnd() override
    {
        ++draws;
        // Once the script is used up, each further call gives 0.0f, which maps to the lowest index
        // j = 1.
        if (values.empty())
            return 0.0f;
        const float r = values.front();
        values.pop_front();
        return r;
    }
    std::deque<float> values;
    int draws = 0;
};

} // namespace

class tst_ModMemory : public QObject
{
    Q_OBJECT

private slots:
    void shuffleFollowsTheDraws_data();
    void shuffleFollowsTheDraws();
    void shuffleIsUniform();
    void loadWaveReadsTheWholeFile_data();
    void loadWaveReadsTheWholeFile();
    void loadWaveGivesEmptyOnError_data();
    void loadWaveGivesEmptyOnError();
    void pauseLastsTheGivenTime_data();
    void pauseLastsTheGivenTime();
    void pauseHandlesNoEvents();
    void pauseSleepsInsteadOfSpinning();
};

void tst_ModMemory::shuffleFollowsTheDraws_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QList<float>>("draws");
    QTest::addColumn<QList<int>>("expected");

    // Each draw r picks j = floor(r * i) + 1 for i = n down to 2.
    QTest::newRow("lowest draws rotate") << 4 << QList<float>{0, 0, 0} << QList<int>{2, 3, 4, 1};
    // A draw just below 1 gives j = floor(r*i)+1 = i, so every swap is with itself and the order
    // stays as it was.
    QTest::newRow("highest draws keep the order")
        << 4 << QList<float>{0.99999994f, 0.99999994f, 0.99999994f} << QList<int>{1, 2, 3, 4};
    // Trace from 1,2,3,4,5: i=5 gives j=3, so 1,2,5,4,3; i=4 gives j=2, so 1,4,5,2,3; i=3 gives
    // j=3, so no change; i=2 gives j=1, so 4,1,5,2,3.
    QTest::newRow("mixed") << 5 << QList<float>{0.5f, 0.25f, 0.7f, 0.1f} << QList<int>{4, 1, 5, 2, 3};
    QTest::newRow("one entry draws nothing") << 1 << QList<float>{} << QList<int>{1};
    QTest::newRow("no entries") << 0 << QList<float>{} << QList<int>{};
}

void tst_ModMemory::shuffleFollowsTheDraws()
{
    QFETCH(int, n);
    QFETCH(QList<float>, draws);
    QFETCH(QList<int>, expected);

    ModMain modMain;
    FakeMemoryClock clock;
    ScriptedRandom random;
    random.values.assign(draws.begin(), draws.end());
    ModMemory module(modMain, clock, random);

    // Slots 1..n are 1-based, and slots 0 and n+1 are sentinels set to 77. They must still hold 77
    // afterwards, which shows the shuffle writes only inside 1..n.
    std::vector<int16_t> a(size_t(n) + 2, 77);
    module.ShuffleNumbers(int16_t(n), a);

    // ShuffleNumbers must make exactly one draw for each i from n down to 2, which is n-1 draws.
    // It makes none for n of 0 or 1.
    QCOMPARE(random.draws, draws.size());
    QCOMPARE(a.front(), int16_t(77));
    QCOMPARE(a.back(), int16_t(77));
    QList<int> got;
    for (int i = 1; i <= n; ++i)
        got.append(a[size_t(i)]);
    QCOMPARE(got, expected);
}

void tst_ModMemory::shuffleIsUniform()
{
    ModMain modMain;
    FakeMemoryClock clock;
    forms::Random random;
    random.Randomize(1234.5f);
    ModMemory module(modMain, clock, random);

    // Where each value lands: a biased shuffle (one that never leaves a value
    // in place, or favours the ends) shows up far outside these bounds.
    constexpr int Rounds = 16000;
    // Counts are indexed [value][place], both 1-based, and row and column 0 are unused. Each of
    // the 16 places expects 16000/16 = 1000 hits per value.
    std::array<std::array<int, 17>, 17> landed{};
    std::array<int16_t, 17> a{};
    for (int round = 0; round < Rounds; ++round) {
        module.ShuffleNumbers(16, a);
        std::array<int16_t, 17> sorted = a;
        // Sorting places 1..16 and finding 1..16 proves that each round gives a permutation, with
        // no value lost or repeated.
        std::sort(sorted.begin() + 1, sorted.end());
        for (int16_t i = 1; i <= 16; ++i)
            QCOMPARE(sorted[size_t(i)], i);
        for (size_t i = 1; i <= 16; ++i)
            ++landed[size_t(a[i])][i];
    }
    for (size_t value = 1; value <= 16; ++value) {
        for (size_t place = 1; place <= 16; ++place) {
            const int count = landed[value][place];
            // The count for one cell is binomial with a standard deviation of about sqrt(16000 *
            // 1/16 * 15/16) ≈ 31. The bounds of ±150 therefore lie near five deviations from 1000,
            // so a fair shuffle almost never fails.
            QVERIFY2(count > 850 && count < 1150,
                     qPrintable(QStringLiteral("value %1 at %2: %3 times").arg(value).arg(place).arg(count)));
        }
    }
}

void tst_ModMemory::loadWaveReadsTheWholeFile_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("empty file") << 0;
    QTest::newRow("one byte") << 1;
    QTest::newRow("just under a block") << 1023;
    // The sizes sit at and on either side of 1024 bytes, so a read that stops at that boundary or
    // drops a short last piece gives a different size.
    QTest::newRow("one block") << 1024;
    QTest::newRow("just over a block") << 1025;
    QTest::newRow("several blocks") << 40000;
}

void tst_ModMemory::loadWaveReadsTheWholeFile()
{
    QFETCH(int, size);
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("Sounds")));
    QByteArray content(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        content[i] = char((i * 31 + i / 256) & 0xFF);
    QFile file(folder.filePath(QStringLiteral("Sounds/tada.wav")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    ModMain modMain;
    modMain.ProgramFolder = folder.path();
    FakeMemoryClock clock;
    forms::Random random;
    // LoadWave gets only the file name and must find it under ProgramFolder/Sounds.
    const QByteArray read = ModMemory(modMain, clock, random).LoadWave(QStringLiteral("tada.wav"));

    QCOMPARE(read.size(), content.size());
    QVERIFY(read == content);
}

void tst_ModMemory::loadWaveGivesEmptyOnError_data()
{
    QTest::addColumn<QString>("setup");
    QTest::newRow("no Sounds folder") << QString();
    QTest::newRow("no such file") << QStringLiteral("file:other.wav");
    QTest::newRow("a folder of that name") << QStringLiteral("folder:uhoh.wav");
    // None of these may wait or read without end.
    QTest::newRow("a named pipe") << QStringLiteral("pipe:uhoh.wav");
    QTest::newRow("a link to a device") << QStringLiteral("device:uhoh.wav");
    QTest::newRow("larger than the cap") << QStringLiteral("huge:uhoh.wav");
}

void tst_ModMemory::loadWaveGivesEmptyOnError()
{
    QFETCH(QString, setup);
    QTemporaryDir folder;
    const QDir sounds(folder.filePath(QStringLiteral("Sounds")));
    if (!setup.isEmpty()) {
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("Sounds")));
        // Each setup is written as "kind:name". An empty setup leaves out the Sounds folder
        // entirely, and the "file:" kind makes a different name, so uhoh.wav is missing.
        const QString name = setup.section(QLatin1Char(':'), 1);
        const QString path = sounds.filePath(name);
        if (setup.startsWith(QLatin1String("folder:"))) {
            QVERIFY(sounds.mkpath(name));
        } else if (setup.startsWith(QLatin1String("pipe:"))) {
            // Opening a FIFO for reading blocks until a writer appears, and none ever will here.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (setup.startsWith(QLatin1String("device:"))) {
            // The link leads to /dev/zero, which never reaches an end, so a read-to-end with no
            // size limit would not return.
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        } else if (setup.startsWith(QLatin1String("huge:"))) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The file is one byte over forms::MediaFileCap, so this row checks the cap's
            // boundary.
            QVERIFY(file.resize(forms::MediaFileCap + 1)); // sparse
        } else {
            QFile file(sounds.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("RIFF");
        }
    }

    ModMain modMain;
    modMain.ProgramFolder = folder.path();
    FakeMemoryClock clock;
    forms::Random random;
    QVERIFY(ModMemory(modMain, clock, random).LoadWave(QStringLiteral("uhoh.wav")).isEmpty());
}

void tst_ModMemory::pauseLastsTheGivenTime_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<float>("seconds");

    QTest::newRow("one second at noon") << 43200.0 << 1.0f;
    QTest::newRow("half a second") << 43200.0 << 0.5f;
    QTest::newRow("midnight inside") << 86399.6 << 1.0f;
    QTest::newRow("starting just before midnight") << 86399.995 << 1.0f;
    QTest::newRow("starting at midnight") << 0.0 << 1.0f;
    QTest::newRow("no time") << 43200.0 << 0.0f;
}

void tst_ModMemory::pauseLastsTheGivenTime()
{
    QFETCH(double, start);
    QFETCH(float, seconds);

    ModMain modMain;
    FakeMemoryClock clock;
    // The fake clock's time is in seconds since midnight, out of 86400. The rows near 86400 make
    // the reading wrap to 0 during the pause.
    clock.now = start;
    forms::Random random;
    ModMemory(modMain, clock, random).Pause(seconds);

    // The clock reads in single precision, which near the end of the day
    // is good to a few milliseconds.
    const int wanted = int(seconds * 1000);
    QVERIFY2(clock.sleptMs >= wanted - 10 && clock.sleptMs <= wanted + 20,
             qPrintable(QStringLiteral("slept %1 ms").arg(clock.sleptMs)));
}

void tst_ModMemory::pauseHandlesNoEvents()
{
    ModMain modMain;
    FakeMemoryClock clock;
    forms::Random random;
    ModMemory module(modMain, clock, random);

    int fired = 0;
    bool firedDuringPause = false;
    // At the fake clock's 10 ms mark, a zero-delay timer is queued. If Pause ran the Qt event
    // loop, that timer would fire before Pause returned.
    clock.onSleep = [&] {
        if (clock.sleptMs == 10)
            QTimer::singleShot(0, this, [&] { ++fired; });
        firedDuringPause = firedDuringPause || fired > 0;
    };
    module.Pause(1);

    QVERIFY(!firedDuringPause);
    QCOMPARE(fired, 0);
    // The timer fires only once control is back in the event loop, which QTRY_COMPARE spins. This
    // shows the event was held back, not dropped.
    QTRY_COMPARE(fired, 1);
}

void tst_ModMemory::pauseSleepsInsteadOfSpinning()
{
    ModMain modMain;
    forms::Clock clock;
    forms::Random random;
    ModMemory module(modMain, clock, random);

    QElapsedTimer wall;
    wall.start();
    const std::clock_t cpuStart = std::clock();
    module.Pause(0.3f);
    const double cpuSeconds = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;

    // This test uses the real clock, and the 5 ms below 300 allows for timer rounding.
    QVERIFY(wall.elapsed() >= 295);
    // A busy-wait would use close to the full 0.3 s of processor time, so this limit of a third of
    // that shows Pause sleeps.
    QVERIFY2(cpuSeconds < 0.1, qPrintable(QStringLiteral("%1 s of processor time").arg(cpuSeconds)));
}

QTEST_MAIN(tst_ModMemory)
#include "tst_modmemory.moc"
