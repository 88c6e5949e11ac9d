#pragma once
#include "forms/form.h"

#include <QString>

class FlatFrame;
class IAgentCtlCharacter;
class QAction;
class QMenu;
class QMenuBar;
struct ModMain;
namespace forms {
class CommandButton;
class Dialogs;
} // namespace forms
namespace richedit {
class RichTextBox;
}

/// The talking reader: the child types a text, or opens a text file, and
/// presses Speak; the program's character plays its reading animation and
/// reads the text aloud. An Edit menu offers the clipboard commands, Select
/// All and today's date; the File menu opens a text file and closes the
/// window. The window keeps no state beyond its controls.
class frmTalkIt : public forms::Form
{
    Q_OBJECT
public:
    frmTalkIt(ModMain &modMain, forms::Dialogs *dialogs, QWidget *parent = nullptr);
    ~frmTalkIt() override;

    /// Today's date as "dd-mmmm-yyyy" with the month's full name in the
    /// user's language.
    static QString formatDate(const QDate &date);

    // Controls, as laid out.
    QMenuBar *menuBar = nullptr;
    QMenu *mnufile = nullptr;
    QAction *mnufileopen = nullptr;
    QAction *mnufileexit = nullptr;
    QMenu *mnuedit = nullptr;
    QAction *mnueditcut = nullptr;
    QAction *mnueditcopy = nullptr;
    QAction *mnueditpaste = nullptr;
    QAction *mnueditdel = nullptr;
    QAction *mnueditAll = nullptr;
    QAction *mnueditnow = nullptr;
    QWidget *client = nullptr;
    forms::CommandButton *CmdSpeak = nullptr;
    FlatFrame *Frame1 = nullptr;
    richedit::RichTextBox *Txt = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildLayout();
    void connectHandlers();

    void CmdSpeak_Click();
    void mnuedit_Click();
    void mnueditcut_Click();
    void mnueditcopy_Click();
    void mnueditpaste_Click();
    void mnueditdel_Click();
    void mnueditAll_Click();
    void mnueditnow_Click();
    void mnufileopen_Click();
    void mnufileexit_Click();

    IAgentCtlCharacter &AgentCharacter() const;
    QString SelText() const;
    void setSelText(const QString &text);

    ModMain &m_modMain;
    forms::Dialogs *m_dialogs;
};
