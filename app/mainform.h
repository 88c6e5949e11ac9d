#pragma once
// The program's one full-screen window: the picture quiz, the character
// chooser and host, the description panel and the activity launcher.
#include "display/displaysettings.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "forms/timer.h"
#include "richedit/richtextbox.h"
#include "mynicframe.h"

#include <memory>

class AnyShape;
struct ModMain;
struct Services;
class ActivityWindows;
class clsRichTextJustify;
namespace db {
class Recordset;
}

class MainForm : public forms::Form
{
    Q_OBJECT
public:
    MainForm(ModMain &modMain, Services &services, QWidget *parent = nullptr);
    ~MainForm() override;

    // Loads the character named in the settings, places and shows it and
    // lets it greet.
    void LoadAgent();
    // Sets the remembered display width and height again (at exit).
    void RestoreDisplayMode();

    // The activity windows the launcher opens.
    ActivityWindows &activities() { return *m_activities; }

    // Controls, as laid out.
    AnyShape *AnySHGenie = nullptr;
    AnyShape *AnySHEMan = nullptr;
    AnyShape *AnyShape2 = nullptr;
    AnyShape *AnyShape3 = nullptr;
    AnyShape *AnyShape4 = nullptr;
    AnyShape *AnyShape5 = nullptr;
    forms::CommandButton *cmdTraining = nullptr;
    forms::CommandButton *cmdEasy = nullptr;
    forms::CommandButton *cmdMedium = nullptr;
    forms::CommandButton *cmdHard = nullptr;
    forms::Label *lblAnswer = nullptr;
    forms::Label *lblEasy = nullptr;
    forms::Label *lblMedium = nullptr;
    forms::Label *lblHard = nullptr;
    forms::Image *ImgButton1 = nullptr;
    forms::Image *ImgButton2 = nullptr;
    forms::Image *ImgButton3 = nullptr;
    forms::Image *imgFruitOver = nullptr;
    forms::Image *imgVegiOver = nullptr;
    forms::Image *imgFlowerOver = nullptr;
    forms::Image *imgMain = nullptr;
    ::MyNiceFrame *MyNiceFrame = nullptr;
    richedit::RichTextBox *RTB = nullptr;
    forms::TextBox *txtCheck = nullptr;
    forms::CommandButton *cmdPrevious = nullptr;
    forms::CommandButton *cmdNext = nullptr;
    forms::Image *imgTalkIt = nullptr;
    forms::Image *imgMemory = nullptr;
    forms::Image *imgPiano = nullptr;
    forms::Image *imgPuzzle = nullptr;
    forms::CommandButton *Command1 = nullptr;
    forms::ImageList ImageList1;
    forms::Timer *Timer2 = nullptr;

    // Window fields.
    std::unique_ptr<clsRichTextJustify> Justifier;
    std::shared_ptr<db::Recordset> QuizRecordset;
    DEVMODE ScreenMode;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int16_t &Cancel) override;
    void Form_MouseMove(int16_t Button, int16_t Shift, float X, float Y) override;

private:
    void buildLayout();
    void connectHandlers();
    void connectAgentEvents();
    void connectCharacterButtons();
    void connectLauncher();

    // Steps of Form_Load, each with the feature it belongs to.
    void createJustifier();
    void setLauncherPictures();
    void fillImageList();
    void startAgentTimer();

    // Agent host.
    void Timer2_Timer();
    void Command1_Click();
    void Agent1_Hide(const QString &CharacterID, int16_t Cause);

    // Picture quiz.
    void ImgButton1_Click();
    void ImgButton2_Click();
    void ImgButton3_Click();
    void cmdTraining_Click();
    void cmdEasy_Click();
    void cmdMedium_Click();
    void cmdHard_Click();
    void cmdNext_Click();
    void cmdPrevious_Click();
    void txtCheck_KeyPress(int16_t &KeyAscii);
    bool HasRecords(std::shared_ptr<db::Recordset> &rs);
    void ShowRecord();
    void openCategory(forms::Image *twin, const QString &query);
    void justifyDescription();
    void askForAnswer(forms::Label *clue);

    // Launcher.
    void showLauncherFace(int button, int face);

    // Character chooser.
    void chooseCharacter(const QString &characterFile);

    ModMain &m_modMain;
    Services &m_services;
    std::unique_ptr<ActivityWindows> m_activities;
};
