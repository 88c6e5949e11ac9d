// The picture quiz: categories, records, the two views and the answer check.
#include "mainform.h"
#include "forms/text.h"

#include "agent/agent.h"
#include "clsrichtextjustify.h"
#include "db/recordset.h"
#include "forms/dialogs.h"
#include "forms/paths.h"
#include "forms/picture.h"
#include "forms/runtimeerror.h"
#include "modmain.h"
#include "platform/services.h"

#include <limits>

void MainForm::createJustifier()
{
    Justifier = std::make_unique<clsRichTextJustify>();
}

void MainForm::ImgButton1_Click()
{
    openCategory(imgFruitOver, QStringLiteral("SELECT * From Fruits"));
}

void MainForm::ImgButton2_Click()
{
    openCategory(imgVegiOver, QStringLiteral("SELECT * From Vegitables"));
}

void MainForm::ImgButton3_Click()
{
    openCategory(imgFlowerOver, QStringLiteral("SELECT * From Flowers"));
}

void MainForm::openCategory(forms::Image *twin, const QString &query)
{
    twin->setVisible(true);
    for (forms::Image *other : {imgFruitOver, imgVegiOver, imgFlowerOver}) {
        if (other != twin)
            other->setVisible(false);
    }

    lblAnswer->setVisible(true);
    txtCheck->setVisible(false);
    MyNiceFrame->setVisible(true);
    lblEasy->setVisible(false);
    lblMedium->setVisible(false);
    lblHard->setVisible(false);

    QuizRecordset = std::make_shared<db::Recordset>();
    QuizRecordset->ActiveConnection = m_modMain.DbConnection;
    QuizRecordset->CursorType = db::adOpenDynamic;
    QuizRecordset->LockType = db::adLockOptimistic;
    QuizRecordset->Open(query, -1, -1, -1);

    if (HasRecords(QuizRecordset)) {
        QuizRecordset->MoveFirst();
        ShowRecord();
    }
    justifyDescription();
}

void MainForm::cmdTraining_Click()
{
    lblAnswer->setVisible(true);
    MyNiceFrame->setVisible(true);
    lblEasy->setVisible(false);
    lblMedium->setVisible(false);
    lblHard->setVisible(false);
    txtCheck->setVisible(false);
}

void MainForm::cmdEasy_Click()
{
    askForAnswer(lblEasy);
}

void MainForm::cmdMedium_Click()
{
    askForAnswer(lblMedium);
}

void MainForm::cmdHard_Click()
{
    askForAnswer(lblHard);
}

// An empty answer box with the focus, and of the three clues only clue.
void MainForm::askForAnswer(forms::Label *clue)
{
    lblAnswer->setVisible(false);
    txtCheck->setVisible(true);
    txtCheck->setText(QString());
    txtCheck->setFocus();
    MyNiceFrame->setVisible(false);
    lblEasy->setVisible(clue == lblEasy);
    lblMedium->setVisible(clue == lblMedium);
    lblHard->setVisible(clue == lblHard);
}

void MainForm::cmdNext_Click()
{
    // A category without records has nowhere to move: the click does nothing.
    if (QuizRecordset->Bof() && QuizRecordset->Eof())
        return;
    QuizRecordset->MoveNext();
    if (QuizRecordset->Eof())
        QuizRecordset->MoveLast();
    ShowRecord();
    justifyDescription();
}

void MainForm::cmdPrevious_Click()
{
    if (QuizRecordset->Bof() && QuizRecordset->Eof())
        return;
    QuizRecordset->MovePrevious();
    if (QuizRecordset->Bof()) {
        m_services.dialogs->MsgBox(this, QStringLiteral("Beg"), forms::vbOKOnly);
        QuizRecordset->MoveFirst();
    }
    ShowRecord();
    justifyDescription();
}

void MainForm::txtCheck_KeyPress(int16_t &KeyAscii)
{
    if (KeyAscii != 13)
        return;
    // Within the second before the character arrives there is nobody to
    // answer: Enter does nothing then.
    if (!m_modMain.AgentCharacter)
        return;
    if (forms::Trim(txtCheck->Text().toUpper()) == lblAnswer->Caption()) {
        m_modMain.AgentCharacter->Play(QStringLiteral("Congratulate"));
        m_modMain.AgentCharacter->Speak(QStringLiteral("good job !"));
    } else {
        m_modMain.AgentCharacter->Speak(QStringLiteral("Wrong Answer ! Please Try Again"));
    }
}

bool MainForm::HasRecords(std::shared_ptr<db::Recordset> &rs)
{
    try {
        rs->GetRows(1);
        return true;
    } catch (const forms::RuntimeError &) {
        return false;
    }
}

void MainForm::ShowRecord()
{
    try {
        db::Recordset &rs = *QuizRecordset;
        lblAnswer->setCaption(rs.Fields(QStringLiteral("CName")));
        lblEasy->setCaption(rs.Fields(QStringLiteral("Easy")));
        lblMedium->setCaption(rs.Fields(QStringLiteral("Medium")));
        lblHard->setCaption(rs.Fields(QStringLiteral("Dificult")));
        RTB->setText(rs.Fields(QStringLiteral("Description")));
        // A file name without a value leaves the path at the folder, which
        // no picture loads from.
        imgMain->setPicture(forms::LoadPicture(forms::joinPath(
            m_modMain.ProgramFolder,
            QStringLiteral("\\Images\\") + rs.Fields(QStringLiteral("filename")).toString())));
    } catch (const forms::RuntimeError &) {
    }
}

void MainForm::justifyDescription()
{
    // A description too long for a 16-bit position is justified whole: an
    // end of -1 stands for the end of the text.
    const qsizetype length = RTB->Text().size();
    const int16_t start = 0;
    const int16_t end = length <= std::numeric_limits<int16_t>::max() ? int16_t(length) : int16_t(-1);
    Justifier->Justify(RTB->hWnd(), start, end);
}
