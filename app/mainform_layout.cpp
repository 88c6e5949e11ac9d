// The main window's stored layout: every control at its place, with its
// font, colours, caption, visibility and tab order.
#include "mainform.h"

#include "anyshape.h"
#include "forms/fileread.h"
#include "forms/fonts.h"
#include "forms/layoutplace.h"
#include "forms/picture.h"
#include "forms/propertybag.h"
#include "platform/services.h"
#include "mynicframe.h"

namespace {

// Every layout picture is a resource under the main window's own prefix.
forms::Picture layoutPicture(const QString &name)
{
    return forms::LoadPicture(QStringLiteral(":/forms/mainform/") + name);
}

forms::Label *quizLabel(QWidget *parent, const QString &caption, QRect geometry, double points)
{
    // The quiz labels start hidden and take no focus, so they stay out of the tab order. AutoSize
    // makes the given width only a starting size, since the caption sets the final width.
    auto *label = new forms::Label(parent);
    label->setGeometry(geometry);
    label->setFont(forms::layoutFont(QStringLiteral("Times New Roman"), points, true));
    label->setForeColor(0x80FFFF);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setCaption(caption);
    label->setAutoSize(true);
    label->setFocusPolicy(Qt::NoFocus);
    label->hide();
    return label;
}

forms::CommandButton *button(QWidget *parent, const QString &caption, QRect geometry)
{
    auto *b = new forms::CommandButton(parent);
    b->setGeometry(geometry);
    b->setCaption(caption);
    return b;
}

// With no picture name the image stays empty. imgMain gets its picture from ShowRecord, and the
// launcher images get theirs from the ImageList.
forms::Image *image(QWidget *parent, QRect geometry, const QString &picture = {})
{
    auto *img = new forms::Image(parent);
    img->setGeometry(geometry);
    if (!picture.isEmpty())
        img->setPicture(layoutPicture(picture));
    return img;
}

// A character button from the window's stored settings of its custom
// controls.
AnyShape *characterButton(QWidget *parent, const forms::StoredSettings &stored, const QString &name, QRect geometry,
                          Services &services)
{
    // The button gets the sound and shell services, the parent's font as its ambient font, and
    // then the settings bag stored under the same name it was given as its object name.
    auto *b = new AnyShape(parent);
    b->setObjectName(name);
    b->attach(services.sound, services.shell);
    b->setAmbient({parent->font(), name, true});
    b->setGeometry(geometry);
    b->loadSettings(stored.bag(name));
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

} // namespace

void MainForm::buildLayout()
{
    setWindowTitle(QString());
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // The window is placed on the layout monitor before it goes full screen, so the full-screen
    // state applies on that monitor.
    forms::placeOnLayoutMonitor(this);
    setWindowState(Qt::WindowFullScreen);
    setIconFile(QStringLiteral(":/forms/mainform/icon.png"));
    setBackColor(0x80000005);
    setBackgroundPicture(layoutPicture(QStringLiteral("background.jpg")));
    setFont(forms::layoutFont(QStringLiteral("MS Sans Serif"), 8.25));
    resize(794, 594);

    // Holds the stored settings bags, keyed by control name. The character buttons read theirs
    // from it here, and MyNiceFrame reads its own further down.
    const forms::StoredSettings controls = forms::StoredSettings::load(QStringLiteral(":/forms/mainform/controls.json"));
    AnySHGenie = characterButton(this, controls, QStringLiteral("AnySHGenie"), {16, 64, 73, 57}, m_services);
    AnySHEMan = characterButton(this, controls, QStringLiteral("AnySHEMan"), {88, 64, 81, 57}, m_services);
    AnyShape2 = characterButton(this, controls, QStringLiteral("AnyShape2"), {176, 64, 73, 57}, m_services);
    AnyShape3 = characterButton(this, controls, QStringLiteral("AnyShape3"), {248, 64, 73, 57}, m_services);
    AnyShape4 = characterButton(this, controls, QStringLiteral("AnyShape4"), {328, 64, 81, 57}, m_services);
    AnyShape5 = characterButton(this, controls, QStringLiteral("AnyShape5"), {416, 64, 73, 57}, m_services);

    cmdTraining = button(this, QStringLiteral("Training"), {496, 80, 65, 25});
    cmdEasy = button(this, QStringLiteral("Easy"), {568, 80, 65, 25});
    cmdMedium = button(this, QStringLiteral("Medium"), {640, 80, 65, 25});
    cmdHard = button(this, QStringLiteral("Hard"), {712, 80, 65, 25});

    // The four labels share one spot. openCategory and askForAnswer show at most one of them at a
    // time. The Hard clue is larger, at 20.25 points and 31 pixels high.
    lblAnswer = quizLabel(this, QStringLiteral("Answer"), {624, 144, 68, 24}, 15.75);
    lblEasy = quizLabel(this, QStringLiteral("Easy"), {624, 144, 44, 24}, 15.75);
    lblMedium = quizLabel(this, QStringLiteral("Medium"), {624, 144, 75, 24}, 15.75);
    lblHard = quizLabel(this, QStringLiteral("Hard"), {624, 144, 62, 31}, 20.25);

    ImgButton1 = image(this, {8, 192, 186, 39}, QStringLiteral("fruits.jpg"));
    ImgButton2 = image(this, {8, 280, 186, 39}, QStringLiteral("vegetables.jpg"));
    ImgButton3 = image(this, {8, 368, 186, 39}, QStringLiteral("flowers.jpg"));
    // The highlighted twins are created after the category images and so are stacked above them at
    // the same rectangles. openCategory shows only the chosen category's twin, which marks it.
    imgFruitOver = image(this, {8, 192, 186, 39}, QStringLiteral("fruits_over.jpg"));
    imgVegiOver = image(this, {8, 280, 186, 39}, QStringLiteral("vegetables_over.jpg"));
    imgFlowerOver = image(this, {8, 368, 186, 39}, QStringLiteral("flowers_over.jpg"));
    imgFruitOver->hide();
    imgVegiOver->hide();
    imgFlowerOver->hide();

    imgMain = image(this, {200, 144, 344, 300});
    // Any record picture is stretched to fill 344 by 300.
    imgMain->setStretch(true);

    MyNiceFrame = new ::MyNiceFrame(this);
    MyNiceFrame->setObjectName(QStringLiteral("MyNiceFrame"));
    MyNiceFrame->setGeometry(552, 176, 225, 241);
    MyNiceFrame->setFocusPolicy(Qt::TabFocus);
    MyNiceFrame->setAmbient({font(), MyNiceFrame->objectName(), true});

    // As a child of the frame, the description hides whenever askForAnswer hides the frame.
    RTB = new richedit::RichTextBox(MyNiceFrame);
    RTB->setGeometry(0, 24, 225, 201);
    RTB->setFont(forms::layoutFont(QStringLiteral("MS Sans Serif"), 9.75));
    RTB->setAcceptRichText(false);
    RTB->setContextMenuPolicy(Qt::NoContextMenu);
    {
        QPalette pal = RTB->palette();
        // The Base colour is the background behind the description text.
        pal.setColor(QPalette::Base, forms::oleToColor(0x80C0FF));
        RTB->setPalette(pal);
        // The sample text is read with a size cap and is only a placeholder until ShowRecord sets
        // the first record's description.
        const QByteArray sample = forms::readRegularFile(QStringLiteral(":/forms/mainform/sample.txt"),
                                                         forms::SmallFileCap);
        RTB->setPlainText(QString::fromUtf8(sample).trimmed());
    }
    MyNiceFrame->UserControl_ReadProperties(controls.bag(QStringLiteral("MyNiceFrame")));

    txtCheck = new forms::TextBox(this);
    txtCheck->setGeometry(552, 312, 225, 33);
    txtCheck->setFont(forms::layoutFont(QStringLiteral("MS Sans Serif"), 13.5, true));
    // The answer box stays hidden until a level button asks for an answer.
    txtCheck->hide();

    cmdPrevious = button(this, QStringLiteral("Previous"), {568, 424, 89, 25});
    cmdNext = button(this, QStringLiteral("Next"), {672, 424, 89, 25});

    // These start without pictures. setLauncherPictures in Form_Load gives them their Main faces
    // from ImageList1.
    imgTalkIt = image(this, {24, 520, 97, 33});
    imgMemory = image(this, {152, 520, 121, 33});
    imgPiano = image(this, {280, 520, 121, 33});
    imgPuzzle = image(this, {408, 520, 105, 33});

    // ImageList1 has to be filled here, before Form_Load reads the launcher faces from it.
    fillImageList();

    Command1 = button(this, QStringLiteral("Exit"), {536, 520, 105, 33});
    Command1->setBackColor(0x8080FF);

    Timer2 = new forms::Timer(this);
    // Stays off until startAgentTimer in Form_Load. The character then loads on the first tick,
    // one second later.
    Timer2->setInterval(1000);
    Timer2->setEnabled(false);

    // Tab order: txtCheck, Command1, the view buttons, the panel and its
    // text, the paging buttons, then the character buttons left to right.
    const QList<QWidget *> order = {txtCheck, Command1, cmdTraining, cmdEasy, cmdMedium, cmdHard,
                                    MyNiceFrame, RTB, cmdPrevious, cmdNext, AnySHGenie, AnySHEMan,
                                    AnyShape2, AnyShape3, AnyShape4, AnyShape5};
    // Chains each widget to the next. The 16 widgets take 15 setTabOrder calls.
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
    // Exit holds the focus at start.
    Command1->setFocus();
}
