// Puzzle shuffle benchmark: the 6 x 6 board's shuffle (6^4 moves of the
// hole) on a shown window with the real random numbers; prints the time of
// each of a few shuffles in milliseconds.
#include "app/modmain.h"
#include "fakedialogs.h"
#include "fakesettings.h"
#include "fakesound.h"
#include "forms/random.h"
#include "picpuzzle/frmpicpuzzle.h"
#include "platform/services.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTest>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    FakeSettings settings;
    FakeDialogs dialogs;
    FakeSound sound;
    forms::Random random;
    Services services;
    services.settings = &settings;
    services.dialogs = &dialogs;
    services.sound = &sound;
    services.random = &random;
    ModMain modMain;
    frmPicPuzzle window(modMain, services);
    window.Load();
    window.cmbSize()->setCurrentIndex(3);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window) || window.GridSize() != 6)
        return 1;

    for (int round = 0; round < 5; ++round) {
        if (!window.Solved())
            window.cmdShuffle_Click(); // back to a new board
        QElapsedTimer elapsed;
        elapsed.start();
        window.cmdShuffle_Click();
        std::printf("shuffle_6x6_ms %.2f\n", double(elapsed.nsecsElapsed()) / 1e6);
        if (window.Solved())
            return 1;
    }
    return 0;
}
