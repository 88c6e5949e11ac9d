// The activity launcher: four picture buttons that open the activities.
// Each shows its normal, hover or pressed face from ImageList1; releasing a
// mouse button that went down on it opens its activity modally.
#include "mainform.h"

#include "activities.h"
#include "forms/picture.h"

namespace {
// Indexes into ImageList1.
constexpr int MemoryMain = 4, MemoryClick = 5, MemoryOver = 6;
constexpr int PianoMain = 7, PianoClick = 8, PianoOver = 9;
constexpr int PuzzleMain = 10, PuzzleClick = 11, PuzzleOver = 12;
constexpr int TalkItMain = 13, TalkItClick = 14, TalkItOver = 15;
} // namespace

void MainForm::fillImageList()
{
    static const char *const keys[] = {
        "MathMain",   "MathOver",    "MathClick",   "MemoryMain", "MemoryClick",
        "MemoryOver", "PianoMain",   "PianoClick",  "PianoOver",  "PuzzleMain",
        "PuzzleClick", "PuzzleOver", "TalkItMain", "TalkItClick", "TalkItOver",
    };
    ImageList1.setImageSize(QSize(111, 34));
    for (const char *key : keys) {
        const QString name = QString::fromLatin1(key);
        ImageList1.add(forms::LoadPicture(QStringLiteral(":/forms/mainform/launcher/") + name + QStringLiteral(".png")),
                       name);
    }
}

void MainForm::setLauncherPictures()
{
    imgMemory->setPicture(ImageList1.ListImages(MemoryMain));
    imgPiano->setPicture(ImageList1.ListImages(PianoMain));
    imgPuzzle->setPicture(ImageList1.ListImages(PuzzleMain));
    imgTalkIt->setPicture(ImageList1.ListImages(TalkItMain));
}

void MainForm::Form_MouseMove(int16_t, int16_t, float, float)
{
    setLauncherPictures();
}

void MainForm::imgTalkIt_MouseDown(int16_t, int16_t, float, float)
{
    imgTalkIt->setPicture(ImageList1.ListImages(TalkItClick));
}

void MainForm::imgTalkIt_MouseMove(int16_t, int16_t, float, float)
{
    imgTalkIt->setPicture(ImageList1.ListImages(TalkItOver));
}

void MainForm::imgTalkIt_MouseUp(int16_t, int16_t, float, float)
{
    imgTalkIt->setPicture(ImageList1.ListImages(TalkItMain));
    m_activities->showModal(Activity::TalkIt, this);
}

void MainForm::imgMemory_MouseDown(int16_t, int16_t, float, float)
{
    imgMemory->setPicture(ImageList1.ListImages(MemoryClick));
}

void MainForm::imgMemory_MouseMove(int16_t, int16_t, float, float)
{
    imgMemory->setPicture(ImageList1.ListImages(MemoryOver));
}

void MainForm::imgMemory_MouseUp(int16_t, int16_t, float, float)
{
    imgMemory->setPicture(ImageList1.ListImages(MemoryMain));
    m_activities->showModal(Activity::Memory, this);
}

void MainForm::imgPiano_MouseDown(int16_t, int16_t, float, float)
{
    imgPiano->setPicture(ImageList1.ListImages(PianoClick));
}

void MainForm::imgPiano_MouseMove(int16_t, int16_t, float, float)
{
    imgPiano->setPicture(ImageList1.ListImages(PianoOver));
}

void MainForm::imgPiano_MouseUp(int16_t, int16_t, float, float)
{
    imgPiano->setPicture(ImageList1.ListImages(PianoMain));
    m_activities->showModal(Activity::Piano, this);
}

void MainForm::imgPuzzle_MouseDown(int16_t, int16_t, float, float)
{
    imgPuzzle->setPicture(ImageList1.ListImages(PuzzleClick));
}

void MainForm::imgPuzzle_MouseMove(int16_t, int16_t, float, float)
{
    imgPuzzle->setPicture(ImageList1.ListImages(PuzzleOver));
}

void MainForm::imgPuzzle_MouseUp(int16_t, int16_t, float, float)
{
    imgPuzzle->setPicture(ImageList1.ListImages(PuzzleMain));
    m_activities->showModal(Activity::PicPuzzle, this);
}
