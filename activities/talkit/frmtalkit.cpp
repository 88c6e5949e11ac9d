#include "frmtalkit.h"
#include "forms/clientarea.h"
#include "forms/text.h"

#include "agent/agent.h"
#include "app/modmain.h"
#include "flatframe.h"
#include "forms/controls.h"
#include "forms/dialogs.h"
#include "forms/fileread.h"
#include "forms/fonts.h"
#include "forms/picture.h"
#include "forms/runtimeerror.h"
#include "richedit/richtextbox.h"

#include <QAction>
#include <QClipboard>
#include <QDate>
#include <QGuiApplication>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QShowEvent>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocumentFragment>

namespace {

constexpr forms::OleColor Black = 0x000000;
constexpr forms::OleColor White = 0xFFFFFF;
constexpr forms::OleColor LightGrey = 0xE0E0E0;
constexpr int ClientWidth = 293;
constexpr int ClientHeight = 400;

QAction *menuItem(QMenu *menu, const char *name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// Code points of bytes 0x80 to 0x9F in Windows-1252; the five bytes it leaves
// undefined keep their own value, as the platform's conversion does. All
// other bytes are their Latin-1 code points.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The text of a file in the system's code page: UTF-8, or Windows-1252 when
// the bytes are not valid UTF-8.
QString decodeTextFile(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    text.clear();
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto value = uchar(byte);
        text.append(value >= 0x80 && value < 0xA0 ? QChar(Cp1252High[value - 0x80]) : QChar(value));
    }
    return text;
}

} // namespace

frmTalkIt::frmTalkIt(ModMain &modMain, forms::Dialogs *dialogs, QWidget *parent)
    : forms::Form(parent)
    , m_modMain(modMain)
    , m_dialogs(dialogs)
{
    buildLayout();
    connectHandlers();
    finishLayout();
}

frmTalkIt::~frmTalkIt() = default;

void frmTalkIt::showEvent(QShowEvent *event)
{
    // The owner given at showing may move the window: centre it last.
    if (!event->spontaneous())
        centreOnScreen();
    forms::Form::showEvent(event);
}

void frmTalkIt::buildLayout()
{
    setObjectName(QStringLiteral("frmTalkIt"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("Talk It"));
    QIcon icon;
    icon.addFile(QStringLiteral(":/forms/talkit/icon32.png"), QSize(32, 32));
    icon.addFile(QStringLiteral(":/forms/talkit/icon16.png"), QSize(16, 16));
    setWindowIcon(icon);
    setBackColor(Black);
    setFont(forms::layoutFont(QStringLiteral("MS Sans Serif"), 8.25));

    menuBar = new QMenuBar(this);
    menuBar->setNativeMenuBar(false);
    mnufile = menuBar->addMenu(QStringLiteral("&File"));
    mnufile->setObjectName(QStringLiteral("mnufile"));
    mnufileopen = menuItem(mnufile, "mnufileopen", QStringLiteral("&Open"));
    mnufile->addSeparator()->setObjectName(QStringLiteral("mnubar1"));
    mnufileexit = menuItem(mnufile, "mnufileexit", QStringLiteral("E&xit"));
    mnuedit = menuBar->addMenu(QStringLiteral("&Edit"));
    mnuedit->setObjectName(QStringLiteral("mnuedit"));
    mnueditcut = menuItem(mnuedit, "mnueditcut", QStringLiteral("C&ut"));
    mnueditcopy = menuItem(mnuedit, "mnueditcopy", QStringLiteral("&Copy"));
    mnueditpaste = menuItem(mnuedit, "mnueditpaste", QStringLiteral("&Paste"));
    mnueditdel = menuItem(mnuedit, "mnueditdel", QStringLiteral("&Delete"));
    mnuedit->addSeparator()->setObjectName(QStringLiteral("mnubar2"));
    mnueditAll = menuItem(mnuedit, "mnueditAll", QStringLiteral("Select &All"));
    mnueditnow = menuItem(mnuedit, "mnueditnow", QStringLiteral("&Time/Date"));
    const int menuHeight = menuBar->sizeHint().height();
    menuBar->setGeometry(0, 0, ClientWidth, menuHeight);

    client = new forms::ClientArea(this, Black,
                            forms::LoadPicture(QStringLiteral(":/forms/talkit/background.jpg")));
    client->setObjectName(QStringLiteral("client"));
    client->setGeometry(0, menuHeight, ClientWidth, ClientHeight);
    setClientSize(ClientWidth, menuHeight + ClientHeight);

    Frame1 = new FlatFrame(client);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(22, 30, 249, 343);
    Frame1->setBackColor(White);
    Frame1->setForeColor(Black);
    Frame1->setCaption(QStringLiteral("  Write A Text Then Press Speak  "));

    Txt = new richedit::RichTextBox(Frame1);
    Txt->setObjectName(QStringLiteral("Txt"));
    Txt->setGeometry(6, 24, 235, 273);
    QPalette palette = Txt->palette();
    palette.setColor(QPalette::Base, forms::oleToColor(White));
    Txt->setPalette(palette);

    CmdSpeak = new forms::CommandButton(client);
    CmdSpeak->setObjectName(QStringLiteral("CmdSpeak"));
    CmdSpeak->setGeometry(75, 336, 145, 25);
    CmdSpeak->setBackColor(LightGrey);
    CmdSpeak->setCaption(QStringLiteral("&Speak"));
    CmdSpeak->raise();

    setTabOrder(Txt, CmdSpeak);
    Txt->setFocus();
}

void frmTalkIt::connectHandlers()
{
    connect(CmdSpeak, &forms::CommandButton::Click, this, [this] { forms::guarded([this] { CmdSpeak_Click(); }); });
    connect(mnuedit, &QMenu::aboutToShow, this, [this] { forms::guarded([this] { mnuedit_Click(); }); });
    const std::pair<QAction *, void (frmTalkIt::*)()> items[] = {
        {mnueditcut, &frmTalkIt::mnueditcut_Click},   {mnueditcopy, &frmTalkIt::mnueditcopy_Click},
        {mnueditpaste, &frmTalkIt::mnueditpaste_Click}, {mnueditdel, &frmTalkIt::mnueditdel_Click},
        {mnueditAll, &frmTalkIt::mnueditAll_Click},   {mnueditnow, &frmTalkIt::mnueditnow_Click},
        {mnufileopen, &frmTalkIt::mnufileopen_Click}, {mnufileexit, &frmTalkIt::mnufileexit_Click},
    };
    for (const auto &[action, handler] : items) {
        connect(action, &QAction::triggered, this,
                [this, handler] { forms::guarded([this, handler] { (this->*handler)(); }); });
    }
}

IAgentCtlCharacter &frmTalkIt::AgentCharacter() const
{
    if (!m_modMain.AgentCharacter)
        throw forms::RuntimeError(91);
    return *m_modMain.AgentCharacter;
}

QString frmTalkIt::SelText() const
{
    return Txt->textCursor().selection().toPlainText();
}

void frmTalkIt::setSelText(const QString &text)
{
    QTextCursor cursor = Txt->textCursor();
    cursor.insertText(text);
    Txt->setTextCursor(cursor);
}

void frmTalkIt::CmdSpeak_Click()
{
    using forms::skipOnError;
    skipOnError([&] { AgentCharacter().Play(QStringLiteral("RestPose")); });
    if (forms::Trim(Txt->Text()).isEmpty()) {
        skipOnError([&] { AgentCharacter().Play(QStringLiteral("decline")); });
        skipOnError([&] { AgentCharacter().Speak(QStringLiteral("There's nothing to read !")); });
    } else {
        skipOnError([&] { AgentCharacter().Play(QStringLiteral("read")); });
        skipOnError([&] { AgentCharacter().Speak(Txt->Text()); });
        skipOnError([&] { AgentCharacter().Play(QStringLiteral("readreturn")); });
    }
}

void frmTalkIt::mnuedit_Click()
{
    const bool selected = Txt->textCursor().hasSelection();
    mnueditcopy->setEnabled(selected);
    mnueditcut->setEnabled(selected);
    mnueditdel->setEnabled(selected);
    mnueditpaste->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
}

void frmTalkIt::mnueditcut_Click()
{
    QGuiApplication::clipboard()->setText(SelText());
    setSelText(QString());
}

void frmTalkIt::mnueditcopy_Click()
{
    QGuiApplication::clipboard()->setText(SelText());
}

void frmTalkIt::mnueditpaste_Click()
{
    setSelText(QGuiApplication::clipboard()->text());
}

void frmTalkIt::mnueditdel_Click()
{
    setSelText(QString());
}

void frmTalkIt::mnueditAll_Click()
{
    QTextCursor cursor = Txt->textCursor();
    cursor.setPosition(0);
    cursor.setPosition(int(Txt->Text().size()), QTextCursor::KeepAnchor);
    Txt->setTextCursor(cursor);
}

void frmTalkIt::mnueditnow_Click()
{
    setSelText(formatDate(QDate::currentDate()));
}

QString frmTalkIt::formatDate(const QDate &date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(QLocale::system().standaloneMonthName(date.month(), QLocale::LongFormat))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

void frmTalkIt::mnufileopen_Click()
{
    using forms::skipOnError;
    QString fileName;
    skipOnError([&] {
        fileName = m_dialogs->ShowOpen(this, QStringLiteral("Text Files(*.txt)|*.txt|All Files(*.*)|*.*"),
                                       QStringLiteral("Open File"),
                                       forms::cdlOFNFileMustExist | forms::cdlOFNPathMustExist
                                           | forms::cdlOFNHideReadOnly,
                                       nullptr);
    });
    if (fileName.isEmpty())
        return;

    // Only an ordinary file opens, and only its size is read: a pipe would
    // wait for a writer and a device never ends.
    forms::RegularFile file;
    skipOnError([&] {
        if (!file.open(fileName))
            throw forms::RuntimeError(file.status() == forms::RegularFile::Status::Missing ? 53 : 75);
    });
    skipOnError([&] {
        if (!file.isOpen())
            throw forms::RuntimeError(52);
        QByteArray bytes;
        if (!file.read(bytes))
            throw forms::RuntimeError(57);
        QString text = decodeTextFile(bytes);
        // The rich text box takes CR LF and a lone CR as line breaks too.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        Txt->setText(text);
    });
    skipOnError([&] { file.close(); });
}

void frmTalkIt::mnufileexit_Click()
{
    Unload();
}
