/*
 * Tests the AnyShape control from the outside. Most cases build a Host: a window holding one
 * control placed at (10, 10), attached to fake sound and shell services and loaded from a stored
 * property bag. Each case then drives the control, either by calling its handlers directly or
 * through simulated Qt mouse events. It checks the properties read back, the signals emitted, the
 * drawing buffer and window mask pixel by pixel, and the calls the fakes recorded. Persistence
 * cases write and read property bags, mouse cases follow the Resting, Hover and Pressed states
 * together with mouse grabbing, and the tooltip, colour and launch cases work through the same
 * objects.
 */
#include "anyshape.h"
#include "fakeshell.h"
#include "fakesound.h"
#include "forms/fonts.h"
#include "forms/propertybag.h"
#include "forms/runtimeerror.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>

using namespace forms;

// Lets PropertyValue travel as a column type in the data-driven rows below.
Q_DECLARE_METATYPE(forms::PropertyValue)

namespace {
// Opaque magenta as QImage::pixel returns it, the same colour as the default MaskColor 0xFF00FF.
// Pictures are painted with it, and the buffer is expected to hold it wherever no picture pixel
// lands.
constexpr QRgb Magenta = 0xFFFF00FF;

// RGB32 has no alpha channel, so pixel() always reads back 0xFF in the alpha byte and compares
// equal to qRgb values.
QImage filled(QSize size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// What a host's stored layout holds for each of the main window's buttons.
PropertyBag characterButtonSettings()
{
    // The extents are in twips at 15 per pixel, so 1095 / 15 = 73 and 855 / 15 = 57 give the 73 x
    // 57 control the tests expect. The empty caption is stored on purpose, because the default
    // caption is not empty.
    PropertyBag bag;
    bag.WriteProperty("_extentx", int32_t(1095));
    bag.WriteProperty("_extenty", int32_t(855));
    bag.WriteProperty("Picture", makePicture(filled({73, 127}, Qt::blue)));
    bag.WriteProperty("Caption", QString());
    bag.WriteProperty("Font", makeFont(layoutFont("MS Sans Serif", 8.25)));
    return bag;
}

// A host window with one control at (10, 10) read from settings, shown.
struct Host
{
    QWidget window;
    // Created with the window as its parent, so the window deletes it; tests never free it
    // themselves.
    AnyShape *control;
    FakeSound sound;
    FakeShell shell;

    explicit Host(const PropertyBag &settings = characterButtonSettings())
    {
        window.resize(300, 200);
        control = new AnyShape(&window);
        // Attached before the settings are read, so a sound or launch triggered later goes to
        // these fakes.
        control->attach(&sound, &shell);
        // The last ambient field is true here; the designer case sets it false and then gets no
        // tooltip.
        control->setAmbient({layoutFont("MS Sans Serif", 8.25), "AnyShape1", true});
        control->move(10, 10);
        // Read after the move, so the extents set the size while the position stays at (10, 10).
        control->loadSettings(settings);
        window.show();
    }
};

// Keeps the bag's own order, so a comparison checks both the key names and the order they were
// written in.
QStringList keysOf(const PropertyBag &bag)
{
    QStringList keys;
    for (const auto &e : bag.entries())
        keys << e.key;
    return keys;
}
} // namespace

class TestAnyShape : public QObject
{
    Q_OBJECT
private slots:
    // Clears the program-ending state before each case, so a case does not inherit it from the one
    // before.
    void init() { resetProgramEnding(); }

    // ---- Persistence ----

    void aStoredCharacterButtonReadsEveryOtherDefault()
    {
        // Only the extents, picture, caption and font are stored, so every other value here is the
        // control's default. The font pixel size comes from 8.25 pt at 96 dpi: 8.25 * 96 / 72 =
        // 11.
        Host host;
        AnyShape &c = *host.control;
        QCOMPARE(c.size(), QSize(73, 57));
        QCOMPARE(c.Picture()->image.size(), QSize(73, 127));
        QCOMPARE(c.Caption(), QString());
        QCOMPARE(c.MaskColor(), OleColor(0xFF00FF));
        QCOMPARE(c.CaptionColor(), OleColor(0));
        QCOMPARE(c.MouseOverCaptionColor(), OleColor(0xFF0000));
        QCOMPARE(c.CaptionX(), 1);
        QCOMPARE(c.CaptionY(), 20);
        QCOMPARE(c.CaptionStyle(), 0);
        QCOMPARE(c.MouseEnterSound(), QString());
        QVERIFY(!c.DisplayFrame());
        QCOMPARE(c.ImageX(), 5);
        QCOMPARE(c.ImageY(), 1);
        QVERIFY(!c.HasRestingFrame());
        QCOMPARE(int(c.BorderStyle()), 0);
        QCOMPARE(c.ToolTipForecolor(), *translateOleColor(0x80000017));
        QCOMPARE(c.ToolTipBackcolor(), *translateOleColor(0x80000018));
        QCOMPARE(c.MultilineToolTipString(), QString());
        QVERIFY(c.ToolTipHandle());
        QCOMPARE(c.ToolTipHandle()->tipText(), QString());
        QCOMPARE(c.CaptionFont()->pixelSize(), 11);
        QCOMPARE(c.MouseState(), int(AnyShape::Resting));
    }

    // Keys come back lower-case even though the bag was written in mixed case. A fresh control
    // after InitProperties keeps every default, so only the picture and font are written.
    void writingStoresOnlyWhatDiffersFromTheDefaults()
    {
        Host host;
        PropertyBag bag = host.control->saveSettings();
        // Caption "" differs from "Caption"; picture and font always go.
        QCOMPARE(keysOf(bag), (QStringList{"_extentx", "_extenty", "picture", "caption", "font"}));

        AnyShape fresh;
        fresh.UserControl_InitProperties();
        PropertyBag initial;
        fresh.UserControl_WriteProperties(initial);
        QCOMPARE(keysOf(initial), (QStringList{"picture", "font"}));
    }

    // Every writable property is changed, the bag is read into a second control, and each value is
    // checked. BorderStyle is never set here, yet it reads 1 afterwards, so it follows from what
    // was stored.
    void changedValuesSurviveAWriteAndRead()
    {
        Host host;
        AnyShape &c = *host.control;
        c.setMaskColor(0x00FF00);
        c.setCaption("Go");
        c.setCaptionColor(0x123456);
        c.setMouseOverCaptionColor(0x0000FF);
        c.setCaptionX(3);
        c.setCaptionY(-4);
        c.setCaptionStyle(2);
        c.setMouseEnterSound("ding.wav");
        c.setDisplayFrame(true);
        c.setImageX(7);
        c.setImageY(8);
        c.setHasRestingFrame(true);
        c.setToolTipForecolor(0x0000FF);
        c.setToolTipBackcolor(0x80000005);
        c.setMultilineToolTipString("a\r\nb");
        PropertyBag bag;
        c.UserControl_WriteProperties(bag);
        for (const auto &e : bag.entries())
            QCOMPARE(e.key, e.key.toLower());

        AnyShape copy;
        copy.UserControl_ReadProperties(bag);
        QCOMPARE(copy.MaskColor(), OleColor(0x00FF00));
        QCOMPARE(copy.Caption(), QString("Go"));
        QCOMPARE(copy.CaptionColor(), OleColor(0x123456));
        QCOMPARE(copy.MouseOverCaptionColor(), OleColor(0x0000FF));
        QCOMPARE(copy.CaptionX(), 3);
        QCOMPARE(copy.CaptionY(), -4);
        QCOMPARE(copy.CaptionStyle(), 2);
        QCOMPARE(copy.MouseEnterSound(), QString("ding.wav"));
        QVERIFY(copy.DisplayFrame());
        QCOMPARE(copy.ImageX(), 7);
        QCOMPARE(copy.ImageY(), 8);
        QVERIFY(copy.HasRestingFrame());
        QCOMPARE(int(copy.BorderStyle()), 1);
        QCOMPARE(copy.ToolTipForecolor(), OleColor(0x0000FF));
        QCOMPARE(copy.ToolTipBackcolor(), OleColor(0x80000005));
        QCOMPARE(copy.MultilineToolTipString(), QString("a\r\nb"));
        QCOMPARE(copy.ToolTipHandle()->tipText(), QString("a\r\nb"));
    }

    // Each value is stored under two keys of different case, so reading must match keys regardless
    // of case. A 16-bit value, a 32-bit value and the text "1" all count as true.
    void anyNonzeroStoredBooleanReadsTrue_data()
    {
        QTest::addColumn<PropertyValue>("stored");
        QTest::addColumn<bool>("expected");
        QTest::newRow("16-bit 5") << PropertyValue(int16_t(5)) << true;
        QTest::newRow("32-bit -1") << PropertyValue(int32_t(-1)) << true;
        QTest::newRow("text 1") << PropertyValue(QString("1")) << true;
        QTest::newRow("zero") << PropertyValue(int32_t(0)) << false;
    }
    void anyNonzeroStoredBooleanReadsTrue()
    {
        QFETCH(PropertyValue, stored);
        QFETCH(bool, expected);
        PropertyBag bag;
        bag.WriteProperty("displayframe", stored);
        bag.WriteProperty("HASRESTINGFRAME", stored);
        AnyShape c;
        c.UserControl_ReadProperties(bag);
        QCOMPARE(c.DisplayFrame(), expected);
        QCOMPARE(c.HasRestingFrame(), expected);
    }

    // A forecolor equal to the translated system colour 0x80000017 is left out of the bag, while
    // the plain backcolor is written and reads back as 0x00FF00.
    void toolTipColoursEqualToTheSystemColourAreNotStored()
    {
        AnyShape c;
        c.UserControl_InitProperties();
        c.setToolTipForecolor(*translateOleColor(0x80000017));
        c.setToolTipBackcolor(0x00FF00);
        PropertyBag bag;
        c.UserControl_WriteProperties(bag);
        QVERIFY(!bag.contains("ToolTipForecolor"));
        QCOMPARE(uint32_t(bag.readInt32("tooltipbackcolor", 0)), 0x00FF00u);
    }

    // code stays 0 unless a RuntimeError is thrown, so the comparison also fails if the read
    // quietly accepts the text.
    void aStoredValueOfTheWrongKindRaisesTheRunTimeError()
    {
        PropertyBag bag;
        bag.WriteProperty("CaptionX", QString("left"));
        AnyShape c;
        int code = 0;
        try {
            c.UserControl_ReadProperties(bag);
        } catch (const RuntimeError &e) {
            code = e.code();
        }
        QCOMPARE(code, 13);
    }

    // ---- Mouse states ----

    void movesInsideAndOutsideTheRectangle_data()
    {
        // The control is 73 x 57, so rows at exactly x = 73 or y = 57 show that the right and
        // bottom edges count as inside, while 73.5 and 58 fall outside.
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("y");
        QTest::addColumn<bool>("inside");
        QTest::newRow("x = W") << 73.0f << 10.0f << true;
        QTest::newRow("y = H") << 10.0f << 57.0f << true;
        QTest::newRow("x = W + 0.5") << 73.5f << 10.0f << false;
        QTest::newRow("y = H + 1") << 10.0f << 58.0f << false;
        QTest::newRow("x = -1") << -1.0f << 10.0f << false;
        QTest::newRow("y = -1") << 10.0f << -1.0f << false;
    }
    // The first move at (10, 10) enters and grabs the mouse. The second move either keeps Hover
    // and the grab, or raises one MouseExit and releases the grab. The final releaseMouse stops a
    // leftover grab from reaching the next case.
    void movesInsideAndOutsideTheRectangle()
    {
        QFETCH(float, x);
        QFETCH(float, y);
        QFETCH(bool, inside);
        Host host;
        AnyShape &c = *host.control;
        QSignalSpy enter(&c, &AnyShape::MouseEnter), exit(&c, &AnyShape::MouseExit);
        c.UserControl_MouseMove(0, 0, 10, 10);
        QCOMPARE(c.MouseState(), int(AnyShape::Hover));
        QCOMPARE(QWidget::mouseGrabber(), &c);

        c.UserControl_MouseMove(0, 0, x, y);
        QCOMPARE(c.MouseState(), int(inside ? AnyShape::Hover : AnyShape::Resting));
        QCOMPARE(exit.count(), inside ? 0 : 1);
        QCOMPARE(enter.count(), 1);
        QCOMPARE(QWidget::mouseGrabber() == &c, inside);
        c.releaseMouse();
    }

    // Three moves inside raise one MouseEnter and play one sound through PlaySoundA with the
    // stored path and flags 3. Moving to x = 100, past the 73-pixel width, rests the control, and
    // coming back in counts as a second entry with a second sound.
    void enteringRaisesMouseEnterOnceAndPlaysTheSound()
    {
        PropertyBag settings = characterButtonSettings();
        settings.WriteProperty("MouseEnterSound", QString("Sounds/ding.wav"));
        Host host(settings);
        AnyShape &c = *host.control;
        QSignalSpy enter(&c, &AnyShape::MouseEnter);
        QTest::mouseMove(&c, QPoint(20, 20));
        QTest::mouseMove(&c, QPoint(30, 25));
        QTest::mouseMove(&c, QPoint(31, 26));
        QCOMPARE(enter.count(), 1);
        QCOMPARE(c.MouseState(), int(AnyShape::Hover));
        QCOMPARE(host.sound.calls.size(), 1);
        QCOMPARE(host.sound.calls[0].function, QString("PlaySoundA"));
        QCOMPARE(host.sound.calls[0].name, QString("Sounds/ding.wav"));
        QCOMPARE(host.sound.calls[0].flags, uint32_t(3));

        // Out and in again: a second entry.
        QTest::mouseMove(&c, QPoint(100, 20));
        QCOMPARE(c.MouseState(), int(AnyShape::Resting));
        QTest::mouseMove(&c, QPoint(20, 20));
        QCOMPARE(enter.count(), 2);
        QCOMPARE(host.sound.calls.size(), 2);
        c.releaseMouse();
    }

    // MouseDown carries button 1 for the left button, shift 1 for the Shift modifier, then x = 20.
    // A move while pressed keeps Pressed. The release returns to Resting, raises MouseUp and
    // Click, and gives up the grab, so the following move is a fresh entry.
    void pressAndReleaseRaiseDownUpAndClick()
    {
        Host host;
        AnyShape &c = *host.control;
        QSignalSpy down(&c, &AnyShape::MouseDown), up(&c, &AnyShape::MouseUp), click(&c, &AnyShape::Click);
        QTest::mouseMove(&c, QPoint(20, 20));
        QTest::mousePress(&c, Qt::LeftButton, Qt::ShiftModifier, QPoint(20, 20));
        QCOMPARE(c.MouseState(), int(AnyShape::Pressed));
        QTest::mouseMove(&c, QPoint(22, 21));
        QCOMPARE(c.MouseState(), int(AnyShape::Pressed));
        QTest::mouseRelease(&c, Qt::LeftButton, Qt::NoModifier, QPoint(22, 21));
        QCOMPARE(c.MouseState(), int(AnyShape::Resting));
        QCOMPARE(down.count(), 1);
        QCOMPARE(down[0][0].value<int16_t>(), int16_t(1));
        QCOMPARE(down[0][1].value<int16_t>(), int16_t(1));
        QCOMPARE(down[0][2].toFloat(), 20.0f);
        QCOMPARE(up.count(), 1);
        QCOMPARE(click.count(), 1);
        QVERIFY(QWidget::mouseGrabber() != &c);

        // After the release the next move enters again.
        QSignalSpy enter(&c, &AnyShape::MouseEnter);
        QTest::mouseMove(&c, QPoint(23, 21));
        QCOMPARE(enter.count(), 1);
        c.releaseMouse();
    }

    // mouseClick gives MouseDown, MouseUp and Click. The double-click press adds no MouseDown and
    // leaves the state Resting, but it still grabs the mouse. Its explicit release adds only a
    // MouseUp, with no Click.
    void aDoubleClickIsOneClickWithoutASecondPress()
    {
        Host host;
        AnyShape &c = *host.control;
        QStringList log;
        connect(&c, &AnyShape::MouseDown, this, [&] { log << QStringLiteral("MouseDown"); });
        connect(&c, &AnyShape::MouseUp, this, [&] { log << QStringLiteral("MouseUp"); });
        connect(&c, &AnyShape::Click, this, [&] { log << QStringLiteral("Click"); });
        QTest::mouseMove(&c, QPoint(20, 20));
        QTest::mouseClick(&c, Qt::LeftButton, {}, QPoint(20, 20));
        QTest::mouseDClick(&c, Qt::LeftButton, {}, QPoint(20, 20));
        // The second press holds the mouse as a press does.
        QCOMPARE(QWidget::mouseGrabber(), &c);
        QCOMPARE(c.MouseState(), int(AnyShape::Resting));
        QTest::mouseRelease(&c, Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(log, (QStringList{"MouseDown", "MouseUp", "Click", "MouseUp"}));
        QCOMPARE(c.MouseState(), int(AnyShape::Resting));
        QVERIFY(QWidget::mouseGrabber() != &c);

        // The next press is a press again.
        log.clear();
        QTest::mouseClick(&c, Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(log, (QStringList{"MouseDown", "MouseUp", "Click"}));
        c.releaseMouse();
    }

    // Leaving while the button is held raises MouseExit and rests the control. Coming back and
    // releasing then gives neither MouseUp nor Click.
    void leavingWithTheButtonHeldGivesExitAndNoUpNorClick()
    {
        Host host;
        AnyShape &c = *host.control;
        QSignalSpy up(&c, &AnyShape::MouseUp), click(&c, &AnyShape::Click), exit(&c, &AnyShape::MouseExit);
        QTest::mouseMove(&c, QPoint(20, 20));
        QTest::mousePress(&c, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        QTest::mouseMove(&c, QPoint(120, 20));
        QCOMPARE(exit.count(), 1);
        QCOMPARE(c.MouseState(), int(AnyShape::Resting));
        QTest::mouseMove(&c, QPoint(20, 20));
        QTest::mouseRelease(&c, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        QCOMPARE(up.count(), 0);
        QCOMPARE(click.count(), 0);

        // The next move with no button held is an entry again.
        QTest::mouseMove(&c, QPoint(21, 20));
        QCOMPARE(c.MouseState(), int(AnyShape::Hover));
        c.releaseMouse();
    }

    // The picture is drawn at ImageX 5, ImageY 1, so its magenta columns 0..39 cover control x
    // 5..44. Window point (30, 30) is control (20, 20), which is magenta and outside the mask, so
    // childAt finds nothing. Window point (70, 30) is control (60, 20), which is blue and hits the
    // control.
    void onlyThePicturesShapeTakesThePointer()
    {
        // The left half of the picture is the mask colour.
        QImage picture = filled({73, 127}, Qt::blue);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < 40; ++x)
                picture.setPixel(x, y, Magenta);
        PropertyBag settings = characterButtonSettings();
        // Dropping the stored extents lets the explicit resize below set the size.
        settings.clear();
        settings.WriteProperty("Picture", makePicture(picture));
        settings.WriteProperty("Caption", QString());
        Host host(settings);
        host.control->resize(73, 57);
        QCOMPARE(host.window.childAt(QPoint(10 + 20, 10 + 20)), nullptr);
        QCOMPARE(host.window.childAt(QPoint(10 + 60, 10 + 20)), host.control);
    }

    // ---- Size ----

    void sizeIsHeldBetween300And2000Twips_data()
    {
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("200 x 3000 twips") << QSize(13, 200) << QSize(20, 133);
        QTest::newRow("1095 x 855 twips") << QSize(73, 57) << QSize(73, 57);
        QTest::newRow("3000 x 200 twips") << QSize(200, 13) << QSize(133, 20);
    }
    // Each side is clamped separately. A side of 13 px grows to 20 px, which is 300 twips, and a
    // side of 200 px shrinks to 133 px, which is 2000 / 15 truncated.
    void sizeIsHeldBetween300And2000Twips()
    {
        QFETCH(QSize, requested);
        QFETCH(QSize, expected);
        Host host;
        host.control->resize(requested);
        QCOMPARE(host.control->size(), expected);
    }

    // ---- Painting ----

    void thePressedPictureMovesOnePixelTheCaptionStays()
    {
        QImage picture = filled({73, 127}, Qt::green);
        picture.setPixel(0, 0, qRgb(255, 0, 0));
        PropertyBag settings = characterButtonSettings();
        settings.clear();
        settings.WriteProperty("Picture", makePicture(picture));
        settings.WriteProperty("Caption", QString("Hi"));
        Host host(settings);
        AnyShape &c = *host.control;
        const QImage resting = c.drawingBuffer()->buffer().copy(0, 0, 73, 57);
        QCOMPARE(resting.pixel(5, 1), qRgb(255, 0, 0));
        QCOMPARE(resting.pixel(4, 0), Magenta);

        c.UserControl_MouseDown(1, 0, 20, 20);
        const QImage pressed = c.drawingBuffer()->buffer().copy(0, 0, 73, 57);
        QCOMPARE(pressed.pixel(6, 2), qRgb(255, 0, 0));
        QCOMPARE(pressed.pixel(5, 1), Magenta);
        QVERIFY(!c.mask().contains(QPoint(5, 1)));
        // The caption's pixels (in the hover colour now) sit where they were.
        for (int y = 20; y < 34; ++y)
            for (int x = 1; x < 15; ++x)
                QCOMPARE(pressed.pixel(x, y) == qRgb(0, 0, 255), resting.pixel(x, y) == qRgb(0, 0, 0));
    }

    // Styles 3 and -1 must draw like plain text. Style 1 adds a copy one pixel up and left, and
    // style 2 adds a copy two right and one down.
    void captionStylesDraw_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("withCopy");
        QTest::addColumn<QPoint>("offset");
        QTest::newRow("3") << 3 << false << QPoint();
        QTest::newRow("-1") << -1 << false << QPoint();
        QTest::newRow("Embossed: up left") << 1 << true << QPoint(-1, -1);
        QTest::newRow("Shadowed: right and down") << 2 << true << QPoint(2, 1);
    }
    void captionStylesDraw()
    {
        QFETCH(int, style);
        QFETCH(bool, withCopy);
        QFETCH(QPoint, offset);
        Host host;
        AnyShape &c = *host.control;
        const QRgb ink = qRgb(1, 2, 3); // a caption colour the picture does not use
        // OLE colours are BGR, so 0x030201 is qRgb(1, 2, 3), the ink value searched for below.
        c.setCaptionColor(0x030201);
        c.setCaptionX(12);
        c.setCaptionY(10);
        c.setCaption("Caption");
        c.setCaptionStyle(0);
        const QImage plain = c.drawingBuffer()->buffer().copy();
        c.setCaptionStyle(style);
        const QImage styled = c.drawingBuffer()->buffer().copy();
        // What changes is a white copy of the caption's ink at the offset,
        // under the caption itself.
        QSet<QPoint> expected;
        int inkPixels = 0;
        // A shifted ink pixel counts as an expected change only if it lands inside the image, is
        // not ink itself (the caption is drawn over the copy), and is not already white (so
        // nothing visibly changes).
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x)
                if (plain.pixel(x, y) == ink) {
                    ++inkPixels;
                    const QPoint copy = QPoint(x, y) + offset;
                    if (withCopy && plain.rect().contains(copy) && plain.pixel(copy) != ink
                        && plain.pixel(copy) != qRgb(255, 255, 255))
                        expected << copy;
                }
        // Guards against the caption not being drawn at all, which would make both sets trivially
        // equal.
        QVERIFY(inkPixels > 20);
        QSet<QPoint> changed;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x)
                if (styled.pixel(x, y) != plain.pixel(x, y)) {
                    QCOMPARE(styled.pixel(x, y), qRgb(255, 255, 255));
                    changed << QPoint(x, y);
                }
        QCOMPARE(changed, expected);
        QCOMPARE(changed.isEmpty(), !withCopy);
    }

    void theFrameRaisedOnHoverSunkenWhenPressed_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QRgb>("topLeft");
        QTest::addColumn<QRgb>("bottomRight");
        QTest::newRow("hover") << int(AnyShape::Hover) << qRgb(255, 255, 255) << qRgb(130, 130, 130);
        QTest::newRow("pressed") << int(AnyShape::Pressed) << qRgb(130, 130, 130) << qRgb(255, 255, 255);
    }
    // With W = 73 and H = 57, the frame lines are checked at column 1, row 1, column 71 (W - 2)
    // and row 55 (H - 2). Hover comes from a move and Pressed from a MouseDown. At the top-right
    // corner (71, 1) the bottom-right colour wins.
    void theFrameRaisedOnHoverSunkenWhenPressed()
    {
        QFETCH(int, state);
        QFETCH(QRgb, topLeft);
        QFETCH(QRgb, bottomRight);
        Host host;
        AnyShape &c = *host.control;
        c.setDisplayFrame(true);
        if (state == AnyShape::Hover)
            c.UserControl_MouseMove(0, 0, 30, 30);
        else
            c.UserControl_MouseDown(1, 0, 30, 30);
        const QImage &img = c.drawingBuffer()->buffer();
        QCOMPARE(img.pixel(1, 30), topLeft);   // left line, column 1
        QCOMPARE(img.pixel(30, 1), topLeft);   // top line, row 1
        QCOMPARE(img.pixel(71, 30), bottomRight); // right line, column W - 2
        QCOMPARE(img.pixel(30, 55), bottomRight); // bottom line, row H - 2
        QCOMPARE(img.pixel(71, 1), bottomRight);  // the second box wins where they meet
        c.releaseMouse();
    }

    // The mask colour is set to white, then a solid green picture is drawn. The second picture
    // covers control x 5..34 with magenta, which is not copied, so (20, 20) keeps the earlier
    // green, while (50, 20) takes the white. The mask then keeps green (20, 20) and drops white
    // (50, 20).
    void theShapeExcludesTheMaskColourWhileTheCopyLeavesOutMagenta()
    {
        Host host;
        AnyShape &c = *host.control;
        c.setMaskColor(0xFFFFFF); // white
        c.setPicture(makePicture(filled({73, 127}, Qt::green)));
        QCOMPARE(c.surfaceImage().pixel(20, 20), qRgb(0, 255, 0));

        // Magenta at the left, white (the mask colour) at the right.
        QImage picture = filled({73, 127}, Qt::white);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < 30; ++x)
                picture.setPixel(x, y, Magenta);
        c.setPicture(makePicture(picture));
        // Magenta is not copied: the surface keeps what it showed there.
        QCOMPARE(c.surfaceImage().pixel(20, 20), qRgb(0, 255, 0));
        QCOMPARE(c.surfaceImage().pixel(50, 20), qRgb(255, 255, 255));
        // The window keeps every pixel that is not white.
        QVERIFY(c.mask().contains(QPoint(20, 20)));
        QVERIFY(!c.mask().contains(QPoint(50, 20)));
    }

    // With no picture and an empty caption, nothing is left inside the rectangle. Window (30, 30),
    // which is control (20, 20), therefore hits no child.
    void withoutPictureAndCaptionTheWindowIsEmpty()
    {
        PropertyBag settings;
        settings.WriteProperty("Caption", QString());
        Host host(settings);
        QVERIFY((host.control->mask() & host.control->rect()).isEmpty());
        QCOMPARE(host.window.childAt(QPoint(30, 30)), nullptr);
    }

    // ---- Tooltip, colours and launch ----

    void colorToRGBSplitsPlainAndSystemColours_data()
    {
        QTest::addColumn<qint64>("color");
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("green");
        QTest::addColumn<int>("blue");
        QTest::newRow("&H123456") << qint64(0x123456) << 0x56 << 0x34 << 0x12;
        QTest::newRow("button face") << qint64(0x8000000F) << 0xD4 << 0xD0 << 0xC8;
        QTest::newRow("no such system colour") << qint64(0x800000FF) << 7 << 8 << 9;
    }
    // A plain colour splits with red in the low byte: 0x123456 gives 0x56, 0x34, 0x12. System
    // index 0xF translates to D4 D0 C8. An unknown index 0xFF leaves the preset 7, 8, 9 untouched.
    // Casting through uint32_t keeps the high bit pattern of system colours.
    void colorToRGBSplitsPlainAndSystemColours()
    {
        QFETCH(qint64, color);
        QFETCH(int, red);
        QFETCH(int, green);
        QFETCH(int, blue);
        int16_t r = 7, g = 8, b = 9;
        AnyShape::ColorToRGB(int32_t(uint32_t(color)), r, g, b);
        QCOMPARE(int(r), red);
        QCOMPARE(int(g), green);
        QCOMPARE(int(b), blue);
    }

    // The stored backcolor 0x00FFFF read as BGR is yellow, qRgb(255, 255, 0). The tool rectangle
    // matches the 73 x 57 control. Resting the pointer pops the tip up within 3 s, and its two
    // lines must fit between two and three line heights.
    void theTooltipShowsItsLinesWhenThePointerRests()
    {
        PropertyBag settings = characterButtonSettings();
        settings.WriteProperty("MultilineToolTipString", QString("Pick me\r\nI am the genie"));
        settings.WriteProperty("ToolTipBackcolor", int32_t(0x00FFFF));
        Host host(settings);
        ToolTipWindow *tip = host.control->ToolTipHandle();
        QVERIFY(tip);
        QCOMPARE(tip->backColor(), QColor(255, 255, 0));
        QCOMPARE(tip->toolRect(), QRect(0, 0, 73, 57));
        QTest::mouseMove(host.control, QPoint(20, 20));
        QTRY_VERIFY_WITH_TIMEOUT(tip->isVisible(), 3000);
        const int line = QFontMetrics(tip->font()).lineSpacing();
        QVERIFY(tip->height() >= 2 * line);
        QVERIFY(tip->height() < 3 * line + 8);

        // A long line wraps at 200 pixels.
        host.control->setMultilineToolTipString(QString("word ").repeated(30));
        // Thirty repeats of "word " cannot fit in 200 pixels, so they must wrap onto at least two
        // lines.
        QVERIFY(tip->width() <= 200);
        QVERIFY(tip->height() >= 2 * line);

        // Colours set on the live control change nothing; an empty text
        // shows nothing.
        host.control->setToolTipBackcolor(0x0000FF);
        QCOMPARE(tip->backColor(), QColor(255, 255, 0));
        host.control->setMultilineToolTipString(QString());
        QVERIFY(!tip->isVisible());
        tip->popUp();
        QVERIFY(!tip->isVisible());

        // The tool keeps the rectangle it was given when it was created.
        host.control->resize(100, 80);
        QCOMPARE(tip->toolRect(), QRect(0, 0, 73, 57));
        host.control->releaseMouse();
    }

    // With the ambient's last field false, reading the same settings creates no tooltip.
    void aControlInTheDesignerHasNoTooltip()
    {
        AnyShape c;
        c.setAmbient({layoutFont("MS Sans Serif", 8.25), "AnyShape1", false});
        c.UserControl_ReadProperties(characterButtonSettings());
        QVERIFY(!c.ToolTipHandle());
    }

    // LaunchApp passes the path to the shell once, with the control as owner, "open", empty
    // parameters and directory, and show command 1. The app type does not appear in the call.
    void launchAppOpensThePathWithTheShell()
    {
        Host host;
        int32_t appType = 5;
        QString path = "https://example.org/";
        host.control->LaunchApp(appType, path);
        QCOMPARE(host.shell.calls.size(), 1);
        const FakeShell::Call &call = host.shell.calls[0];
        QCOMPARE(call.owner, host.control);
        QCOMPARE(call.operation, QString("open"));
        QCOMPARE(call.file, path);
        QCOMPARE(call.parameters, QString());
        QCOMPARE(call.directory, QString());
        QCOMPARE(call.showCmd, 1);
    }

    // The real shell returns 2 for a path that does not exist.
    void theDesktopShellReportsATargetThatDoesNotExist()
    {
        DesktopShell shell;
        QCOMPARE(shell.ShellExecuteA(nullptr, "open", "/nonexistent/brainlark/file.txt", {}, {}, 1), intptr_t(2));
    }
};

QTEST_MAIN(TestAnyShape)
#include "tst_anyshape.moc"
