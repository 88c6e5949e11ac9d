/*
 * Builds the main window and drives its start and its display mode. The constructor lays out every
 * control before connecting handlers, because the controls are null pointers until buildLayout
 * creates them. Form_Load creates the justifier before ImgButton1_Click, because opening a
 * category justifies its description with it, so the window opens on the fruits. It also starts
 * the one-second timer whose tick loads the character. ScreenMode is the one DEVMODE that both the
 * activation switch and the restore at exit use.
 */
#include "mainform.h"

#include "activities.h"
#include "clsrichtextjustify.h"
#include "displaymode.h"
#include "forms/events.h"
#include "modmain.h"
#include "platform/services.h"

MainForm::MainForm(ModMain &modMain, Services &services, QWidget *parent)
    : forms::Form(parent)
    , m_modMain(modMain)
    , m_services(services)
    , m_activities(std::make_unique<ActivityWindows>(modMain, services))
{
    buildLayout();
    connectHandlers();
    finishLayout();
}

MainForm::~MainForm() = default;

void MainForm::Form_Load()
{
    createJustifier();
    setLauncherPictures();
    startAgentTimer();
    ImgButton1_Click();
}

void MainForm::Form_Activate()
{
    // Runs on each activation. Whether the mode actually changes is decided inside
    // switchDisplayMode.
    switchDisplayMode(*m_services.display, m_modMain, ScreenMode);
}

void MainForm::RestoreDisplayMode()
{
    restoreDisplayMode(*m_services.display, m_modMain, ScreenMode);
}

void MainForm::connectHandlers()
{
    // Agent host.
    Timer2->onTimer([this] { Timer2_Timer(); });
    forms::on(this, Command1, &forms::CommandButton::Click, &MainForm::Command1_Click);

    // Picture quiz.
    forms::on(this, ImgButton1, &forms::Image::Click, &MainForm::ImgButton1_Click);
    forms::on(this, ImgButton2, &forms::Image::Click, &MainForm::ImgButton2_Click);
    forms::on(this, ImgButton3, &forms::Image::Click, &MainForm::ImgButton3_Click);
    forms::on(this, cmdTraining, &forms::CommandButton::Click, &MainForm::cmdTraining_Click);
    forms::on(this, cmdEasy, &forms::CommandButton::Click, &MainForm::cmdEasy_Click);
    forms::on(this, cmdMedium, &forms::CommandButton::Click, &MainForm::cmdMedium_Click);
    forms::on(this, cmdHard, &forms::CommandButton::Click, &MainForm::cmdHard_Click);
    forms::on(this, cmdNext, &forms::CommandButton::Click, &MainForm::cmdNext_Click);
    forms::on(this, cmdPrevious, &forms::CommandButton::Click, &MainForm::cmdPrevious_Click);
    forms::on(this, txtCheck, &forms::TextBox::KeyPress, &MainForm::txtCheck_KeyPress);

    connectLauncher();
    // Connects nothing when the services hold no agent control.
    connectAgentEvents();
    connectCharacterButtons();
}
