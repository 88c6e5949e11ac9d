#include "mainform.h"

#include "activities.h"
#include "clsrichtextjustify.h"
#include "displaymode.h"
#include "forms/runtimeerror.h"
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
    switchDisplayMode(*m_services.display, m_modMain, ScreenMode);
}

void MainForm::RestoreDisplayMode()
{
    restoreDisplayMode(*m_services.display, m_modMain, ScreenMode);
}

namespace {
// Connects a control's event to a handler of the window, run guarded.
template<typename Sender, typename Signal, typename Handler>
void on(MainForm *form, Sender *sender, Signal signal, Handler handler)
{
    QObject::connect(sender, signal, form, [form, handler](auto &&...args) {
        forms::guarded([&] { (form->*handler)(args...); });
    });
}
} // namespace

void MainForm::connectHandlers()
{
    // Agent host.
    Timer2->onTimer([this] { Timer2_Timer(); });
    on(this, Command1, &forms::CommandButton::Click, &MainForm::Command1_Click);

    // Picture quiz.
    on(this, ImgButton1, &forms::Image::Click, &MainForm::ImgButton1_Click);
    on(this, ImgButton2, &forms::Image::Click, &MainForm::ImgButton2_Click);
    on(this, ImgButton3, &forms::Image::Click, &MainForm::ImgButton3_Click);
    on(this, cmdTraining, &forms::CommandButton::Click, &MainForm::cmdTraining_Click);
    on(this, cmdEasy, &forms::CommandButton::Click, &MainForm::cmdEasy_Click);
    on(this, cmdMedium, &forms::CommandButton::Click, &MainForm::cmdMedium_Click);
    on(this, cmdHard, &forms::CommandButton::Click, &MainForm::cmdHard_Click);
    on(this, cmdNext, &forms::CommandButton::Click, &MainForm::cmdNext_Click);
    on(this, cmdPrevious, &forms::CommandButton::Click, &MainForm::cmdPrevious_Click);
    on(this, txtCheck, &forms::TextBox::KeyPress, &MainForm::txtCheck_KeyPress);

    // Launcher.
    on(this, imgTalkIt, &forms::Image::MouseDown, &MainForm::imgTalkIt_MouseDown);
    on(this, imgTalkIt, &forms::Image::MouseMove, &MainForm::imgTalkIt_MouseMove);
    on(this, imgTalkIt, &forms::Image::MouseUp, &MainForm::imgTalkIt_MouseUp);
    on(this, imgMemory, &forms::Image::MouseDown, &MainForm::imgMemory_MouseDown);
    on(this, imgMemory, &forms::Image::MouseMove, &MainForm::imgMemory_MouseMove);
    on(this, imgMemory, &forms::Image::MouseUp, &MainForm::imgMemory_MouseUp);
    on(this, imgPiano, &forms::Image::MouseDown, &MainForm::imgPiano_MouseDown);
    on(this, imgPiano, &forms::Image::MouseMove, &MainForm::imgPiano_MouseMove);
    on(this, imgPiano, &forms::Image::MouseUp, &MainForm::imgPiano_MouseUp);
    on(this, imgPuzzle, &forms::Image::MouseDown, &MainForm::imgPuzzle_MouseDown);
    on(this, imgPuzzle, &forms::Image::MouseMove, &MainForm::imgPuzzle_MouseMove);
    on(this, imgPuzzle, &forms::Image::MouseUp, &MainForm::imgPuzzle_MouseUp);

    connectAgentEvents();
    connectCharacterButtons();
}
