// The activity launcher: four picture buttons that open the activities.
// Each shows its normal, hover or pressed face from ImageList1; releasing a
// mouse button that went down on it opens its activity modally.
#include "mainform.h"

#include "activities.h"
#include "forms/events.h"
#include "forms/picture.h"

#include <iterator>

namespace {
struct LauncherButton
{
    forms::Image *MainForm::*image;
    const char *faces; // the faces' key prefix in ImageList1
    Activity activity;
};

// In ImageList1's order.
const LauncherButton launcherButtons[] = {
    {&MainForm::imgMemory, "Memory", Activity::Memory},
    {&MainForm::imgPiano, "Piano", Activity::Piano},
    {&MainForm::imgPuzzle, "Puzzle", Activity::PicPuzzle},
    {&MainForm::imgTalkIt, "TalkIt", Activity::TalkIt},
};

// Each button's three faces stand together in this order.
enum Face { Main, Click, Over };
const char *const faceSuffixes[] = {"Main", "Click", "Over"};

// The list starts with three faces no button shows.
const char *const unusedFaces[] = {"MathMain", "MathOver", "MathClick"};

int faceIndex(int button, Face face)
{
    return int(std::size(unusedFaces)) + 3 * button + face + 1;
}
} // namespace

void MainForm::fillImageList()
{
    QStringList keys;
    for (const char *key : unusedFaces)
        keys << QString::fromLatin1(key);
    for (const LauncherButton &button : launcherButtons)
        for (const char *suffix : faceSuffixes)
            keys << QString::fromLatin1(button.faces) + QString::fromLatin1(suffix);
    ImageList1.setImageSize(QSize(111, 34));
    for (const QString &key : keys)
        ImageList1.add(forms::LoadPicture(QStringLiteral(":/forms/mainform/launcher/") + key + QStringLiteral(".png")),
                       key);
}

void MainForm::showLauncherFace(int button, int face)
{
    (this->*launcherButtons[button].image)->setPicture(ImageList1.ListImages(faceIndex(button, Face(face))));
}

void MainForm::setLauncherPictures()
{
    for (int button = 0; button < int(std::size(launcherButtons)); ++button)
        showLauncherFace(button, Main);
}

void MainForm::connectLauncher()
{
    for (int button = 0; button < int(std::size(launcherButtons)); ++button) {
        forms::Image *image = this->*launcherButtons[button].image;
        forms::on(this, image, &forms::Image::MouseDown, [this, button] { showLauncherFace(button, Click); });
        forms::on(this, image, &forms::Image::MouseMove, [this, button] { showLauncherFace(button, Over); });
        forms::on(this, image, &forms::Image::MouseUp, [this, button] {
            showLauncherFace(button, Main);
            m_activities->showModal(launcherButtons[button].activity, this);
        });
    }
}

void MainForm::Form_MouseMove(int16_t, int16_t, float, float)
{
    setLauncherPictures();
}
