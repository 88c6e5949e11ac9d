// The themed panel's properties, themes and stored settings.
#include "mynicframe.h"

#include "forms/fonts.h"
#include "forms/runtimeerror.h"
#include "modglobalutils.h"

#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <functional>

using forms::PropertyBag;
using forms::RuntimeError;

namespace {

// Same byte layout as a GDI colour value, kept unsigned to match the panel's colour properties.
uint32_t rgb(int r, int g, int b)
{
    return uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16);
}

forms::Ambient ambient()
{
    // The header text after InitProperties comes from the name in this ambient, as the checks in
    // newPanelSavedAtOnce show.
    return {forms::layoutFont(QStringLiteral("MS Sans Serif"), 8.25), QStringLiteral("MyNiceFrame1"), true};
}

std::unique_ptr<MyNiceFrame> newPanel()
{
    // The ambient must be set before UserControl_InitProperties runs, because the header text and
    // fonts are taken from it at that point.
    auto panel = std::make_unique<MyNiceFrame>();
    panel->resize(225, 241);
    panel->setAmbient(ambient());
    panel->UserControl_InitProperties();
    return panel;
}

// Returns 0 when f does not throw, so a test can compare the result with an expected error code
// directly. Exceptions of any other type pass through.
int errorCode(const std::function<void()> &f)
{
    try {
        f();
    } catch (const RuntimeError &e) {
        return e.code();
    }
    return 0;
}

QStringList keys(const PropertyBag &bag)
{
    QStringList list;
    // Keeps the bag's order and its duplicates. A panel written straight after InitProperties
    // stores headertext and footertext twice.
    for (const auto &e : bag.entries())
        list << e.key;
    return list;
}

// Each entry as key and value; fonts by their looks, pictures by kind and
// size, numbers whatever their width.
QStringList contents(const PropertyBag &bag)
{
    QStringList list;
    for (const auto &e : bag.entries()) {
        const QString value = std::visit(
            [](const auto &v) -> QString {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::monostate>)
                    return QStringLiteral("nothing");
                else if constexpr (std::is_same_v<T, QString>)
                    return QStringLiteral("text ") + v;
                else if constexpr (std::is_same_v<T, bool>)
                    return v ? QStringLiteral("true") : QStringLiteral("false");
                else if constexpr (std::is_same_v<T, forms::Font>)
                    return v ? QStringLiteral("font %1 %2 %3 %4").arg(v->family()).arg(forms::fontPoints(*v)).arg(v->bold()).arg(v->italic())
                             : QStringLiteral("no font");
                else if constexpr (std::is_same_v<T, forms::Picture>)
                    return v ? QStringLiteral("picture %1 %2x%3").arg(forms::pictureType(v)).arg(v->image.width()).arg(v->image.height())
                             : QStringLiteral("no picture");
                else
                    return QStringLiteral("number %1").arg(v);
            },
            e.value);
        // One "key = value" line per entry, so comparing two lists checks both the values and the
        // order in which they were written.
        list << e.key + QStringLiteral(" = ") + value;
    }
    return list;
}

using Slots = std::array<uint32_t, 9>;

} // namespace

// Registers the nine-colour array with the meta-type system so it can be used as a QTest data
// column and with QFETCH.
Q_DECLARE_METATYPE(Slots)

class TestMyNiceFrame : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { forms::installFontSubstitutions(); }

    // Properties.
    void textAlignSetsFlags_data();
    void textAlignSetsFlags();
    void narrowingFailsBeforeAnythingChanges_data();
    void narrowingFailsBeforeAnythingChanges();
    void headerSizeOutOfRangeGivesNoBand();
    void enabledGoesToContainedControlsOnly();
    void expandableResetsCollapsedOnly();
    void sharedFontObject();

    // Themes.
    void themes_data();
    void themes();
    void themeOutOfRangeKeepsSlots_data();
    void themeOutOfRangeKeepsSlots();
    void customColoursFillSlots();

    // Stored settings.
    void newPanelSavedAtOnce();
    void roundTrip();
    void emptyStoreGivesReadDefaults();
    void defaultTextsStoredOnlyWhereTheyMust();
    void storedAlignment_data();
    void storedAlignment();
    void storedThemeOutOfRangeLeavesBlack();
    void writeOrderPutsAppearenceBeforeEnabled();
    void readFailureStopsAtTheKey();
    void storedPictureSizeBeyond16Bits();
    void mainWindowSettings();
};

// ---- Properties ----

void TestMyNiceFrame::textAlignSetsFlags_data()
{
    QTest::addColumn<bool>("footer");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("flags");
    QTest::newRow("header centre top") << false << 0 << 6 << 0x21;
    QTest::newRow("footer right top") << true << 0 << 3 << 0x22;
    QTest::newRow("header left bottom") << false << 0 << 2 << 0x28;
    QTest::newRow("header centre bottom") << false << 0 << 8 << 0x29;
    // The first call sets a valid alignment, and the second tries 9 or -1. The getter then reports
    // the new value, but the flags stay at those of the first value: 6 gives 0x21 and 4 gives
    // 0x26.
    QTest::newRow("9 keeps the flags") << false << 6 << 9 << 0x21;
    QTest::newRow("-1 keeps the flags") << true << 4 << -1 << 0x26;
}

void TestMyNiceFrame::textAlignSetsFlags()
{
    QFETCH(bool, footer);
    QFETCH(int, first);
    QFETCH(int, value);
    QFETCH(int, flags);
    auto panel = newPanel();
    if (footer) {
        panel->setFooterTextAlign(first);
        panel->setFooterTextAlign(value);
        QCOMPARE(panel->FooterTextAlign(), value);
        QCOMPARE(panel->FooterTextFlags(), flags);
    } else {
        panel->setHeaderTextAlign(first);
        panel->setHeaderTextAlign(value);
        QCOMPARE(panel->HeaderTextAlign(), value);
        QCOMPARE(panel->HeaderTextFlags(), flags);
    }
}

void TestMyNiceFrame::narrowingFailsBeforeAnythingChanges_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("value");
    // Every value lies outside the signed 16-bit range of -32768..32767, so it fails conversion
    // before the setter stores anything.
    QTest::newRow("header align 40000") << 0 << 40000;
    QTest::newRow("footer align -40000") << 1 << -40000;
    QTest::newRow("header size 32768") << 2 << 32768;
    QTest::newRow("container fill style 100000") << 3 << 100000;
}

void TestMyNiceFrame::narrowingFailsBeforeAnythingChanges()
{
    QFETCH(int, which);
    QFETCH(int, value);
    auto panel = newPanel();
    // Both alignments are first set to 6, so the flag checks below can show that the failed setter
    // left them alone.
    panel->setHeaderTextAlign(6);
    panel->setFooterTextAlign(6);
    QSignalSpy changed(panel.get(), &MyNiceFrame::propertyChanged);
    const std::function<void()> setters[] = {
        [&] { panel->setHeaderTextAlign(value); },
        [&] { panel->setFooterTextAlign(value); },
        [&] { panel->setHeaderSize(value); },
        [&] { panel->setContainerFillStyle(value); },
    };
    QCOMPARE(errorCode(setters[which]), 6);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(panel->HeaderTextAlign(), 6);
    QCOMPARE(panel->HeaderTextFlags(), 0x21);
    QCOMPARE(panel->FooterTextFlags(), 0x21);
    // The values 1 and 1 are what InitProperties leaves for HeaderSize and ContainerFillStyle.
    // Together with the spy count of zero, they show the error is raised before any state changes
    // or any signal fires.
    QCOMPARE(panel->HeaderSize(), 1);
    QCOMPARE(panel->ContainerFillStyle(), 1);
}

void TestMyNiceFrame::headerSizeOutOfRangeGivesNoBand()
{
    auto panel = newPanel();
    QSignalSpy changed(panel.get(), &MyNiceFrame::propertyChanged);
    // A size of 3 is stored and reported back, but no header band is given for it. The change is
    // still signalled once, under the property name.
    panel->setHeaderSize(3);
    QCOMPARE(panel->HeaderSize(), 3);
    QCOMPARE(panel->GetAreaHeight(QStringLiteral("Header")), 0);
    QCOMPARE(panel->GetAreaHeight(QStringLiteral("header")), 0); // names compare with case
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("HeaderSize"));
}

void TestMyNiceFrame::enabledGoesToContainedControlsOnly()
{
    auto panel = newPanel();
    // The edit box is a child of the panel, so Qt deletes it along with the panel.
    auto *text = new QTextEdit(panel.get());
    QSignalSpy changed(panel.get(), &MyNiceFrame::propertyChanged);
    // Only the contained widgets are disabled. The panel widget stays enabled, and this setter
    // emits no propertyChanged.
    panel->setEnabledProperty(false);
    QVERIFY(!panel->Enabled());
    QVERIFY(!text->isEnabled());
    QVERIFY(panel->isEnabled());
    QCOMPARE(changed.count(), 0);
}

void TestMyNiceFrame::expandableResetsCollapsedOnly()
{
    auto panel = newPanel();
    // Collapsing shrinks the panel from 241 to 25 pixels high.
    panel->Collapse();
    QCOMPARE(panel->height(), 25);
    QCOMPARE(panel->Collapsed(), 1);
    // Turning Expandable on clears the Collapsed flag, but the panel keeps its collapsed height of
    // 25.
    panel->setExpandable(true);
    QCOMPARE(panel->Collapsed(), 0);
    QCOMPARE(panel->height(), 25);
}

void TestMyNiceFrame::sharedFontObject()
{
    auto panel = newPanel();
    forms::Font font = forms::makeFont(forms::layoutFont(QStringLiteral("MS Sans Serif"), 9.75));
    panel->setHeaderTextFont(font);
    // The panel holds the same font object that was passed in, so a change made through the
    // caller's handle shows up in the panel's font.
    font->setBold(true);
    QVERIFY(panel->HeaderTextFont() == font);
    QVERIFY(panel->HeaderTextFont()->bold());
}

// ---- Themes ----

void TestMyNiceFrame::themes_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<Slots>("colors");
    // These two values match the "grey with black at 230" and "blue with black at 230" results in
    // the BlendColors tests.
    const uint32_t blend90 = rgb(81, 81, 81);
    const uint32_t blendBlue = rgb(10, 57, 138);
    const uint32_t t = rgb(215, 230, 251);
    QTest::newRow("0") << 0 << Slots{rgb(137, 170, 224), rgb(7, 33, 100), t, rgb(172, 191, 227), rgb(9, 42, 127), rgb(102, 145, 215), t, rgb(142, 179, 231), rgb(1, 45, 150)};
    QTest::newRow("1") << 1 << Slots{rgb(160, 160, 160), blend90, rgb(255, 255, 255), rgb(220, 220, 220), rgb(169, 169, 169), rgb(105, 105, 105), t, rgb(112, 112, 112), rgb(68, 68, 68)};
    QTest::newRow("2") << 2 << Slots{rgb(216, 228, 248), rgb(49, 106, 197), t, rgb(65, 105, 225), rgb(49, 106, 197), rgb(211, 229, 250), t, rgb(243, 255, 255), rgb(192, 211, 240)};
    QTest::newRow("3") << 3 << Slots{rgb(255, 255, 255), rgb(201, 211, 243), rgb(0, 41, 99), rgb(172, 191, 227), rgb(255, 255, 255), rgb(184, 205, 236), rgb(0, 41, 99), rgb(255, 255, 255), rgb(184, 205, 236)};
    QTest::newRow("4") << 4 << Slots{rgb(228, 235, 200), rgb(175, 194, 142), rgb(100, 144, 88), rgb(143, 188, 139), rgb(165, 182, 121), rgb(233, 244, 207), t, rgb(233, 244, 207), rgb(100, 144, 88)};
    QTest::newRow("5") << 5 << Slots{rgb(219, 220, 232), rgb(149, 147, 177), rgb(119, 118, 151), rgb(106, 90, 205), rgb(149, 147, 177), rgb(207, 223, 239), t, rgb(232, 232, 232), rgb(119, 118, 151)};
    QTest::newRow("6") << 6 << Slots{rgb(209, 227, 251), rgb(106, 140, 203), rgb(110, 109, 143), rgb(45, 80, 153), rgb(176, 196, 222), rgb(100, 149, 237), t, rgb(255, 255, 255), rgb(0, 0, 128)};
    QTest::newRow("7") << 7 << Slots{rgb(255, 122, 0), rgb(130, 0, 0), rgb(255, 222, 173), rgb(246, 172, 84), rgb(180, 99, 1), rgb(130, 0, 0), t, rgb(255, 222, 173), rgb(139, 0, 0)};
    QTest::newRow("8") << 8 << Slots{rgb(72, 209, 204), rgb(43, 103, 109), rgb(233, 250, 248), rgb(193, 240, 234), rgb(0, 139, 139), rgb(0, 128, 128), t, rgb(224, 255, 255), rgb(65, 131, 111)};
    QTest::newRow("9") << 9 << Slots{rgb(192, 192, 192), rgb(51, 51, 51), rgb(235, 235, 235), rgb(220, 220, 220), rgb(128, 128, 128), rgb(211, 211, 211), t, rgb(235, 235, 235), rgb(51, 51, 51)};
    QTest::newRow("10") << 10 << Slots{rgb(81, 128, 208), blendBlue, rgb(255, 0, 0), rgb(191, 0, 0), rgb(81, 128, 208), blendBlue, t, rgb(142, 179, 231), rgb(0, 45, 150)};
    QTest::newRow("11") << 11 << Slots{rgb(0, 45, 150), rgb(89, 135, 214), rgb(172, 191, 227), rgb(172, 191, 227), rgb(255, 255, 255), rgb(201, 211, 243), t, rgb(246, 247, 248), rgb(124, 124, 148)};
}

void TestMyNiceFrame::themes()
{
    QFETCH(int, theme);
    QFETCH(Slots, colors);
    auto panel = newPanel();
    panel->setAppearence(theme);
    // All nine slots are compared in order, so a theme that puts the right colours in the wrong
    // slots fails.
    QCOMPARE(panel->ThemeColors(), colors);
}

void TestMyNiceFrame::themeOutOfRangeKeepsSlots_data()
{
    QTest::addColumn<int>("theme");
    QTest::newRow("12") << 12;
    QTest::newRow("-1") << -1;
}

void TestMyNiceFrame::themeOutOfRangeKeepsSlots()
{
    QFETCH(int, theme);
    auto panel = newPanel();
    panel->setAppearence(3);
    const Slots before = panel->ThemeColors();
    QSignalSpy changed(panel.get(), &MyNiceFrame::propertyChanged);
    // An out-of-range theme number is stored and reported back, but the slots keep theme 3's
    // colours. One Appearence change is still signalled.
    panel->setAppearence(theme);
    QCOMPARE(panel->Appearence(), theme);
    QCOMPARE(panel->ThemeColors(), before);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("Appearence"));
}

void TestMyNiceFrame::customColoursFillSlots()
{
    auto panel = newPanel();
    panel->setHeaderBackColor(rgb(1, 2, 3));
    QCOMPARE(panel->ThemeColors()[0], rgb(137, 170, 224)); // colour setters leave the slots
    panel->setContainerBackColor(rgb(9, 9, 9));
    panel->setContainerFadeColor(rgb(7, 7, 7));
    panel->setUseCustomColors(true);
    // Once custom colours are on, the slots are filled from the colour properties. Slot 0 takes
    // the header back colour set earlier.
    QCOMPARE(panel->ThemeColors()[0], rgb(1, 2, 3));
    QCOMPARE(panel->ThemeColors()[7], rgb(7, 7, 7)); // the fade colour takes the background slot
    QCOMPARE(panel->ThemeColors()[1], uint32_t(0xD96C00));
    // With custom colours on, a theme is held but the slots follow the properties.
    panel->setAppearence(7);
    QCOMPARE(panel->ThemeColors()[0], rgb(1, 2, 3));
    panel->setUseCustomColors(false);
    // The theme set while custom colours were on was kept. Turning custom colours off fills the
    // slots from theme 7, whose slot 0 is (255, 122, 0).
    QCOMPARE(panel->ThemeColors()[0], rgb(255, 122, 0));
}

// ---- Stored settings ----

void TestMyNiceFrame::newPanelSavedAtOnce()
{
    auto panel = newPanel();
    QCOMPARE(panel->HeaderText(), QStringLiteral("MyNiceFrame1"));
    // Right after InitProperties, the header flags are 0. A panel read from an empty store has
    // 0x20 instead, as emptyStoreGivesReadDefaults shows.
    QCOMPARE(panel->HeaderTextFlags(), 0);
    QCOMPARE(panel->ThemeColors()[0], rgb(137, 170, 224));
    PropertyBag bag;
    panel->UserControl_WriteProperties(bag);
    // Keys come back in lower case. Both text keys appear twice, and entries 3 and 4 hold the
    // values checked next.
    QCOMPARE(keys(bag), (QStringList{"headertextfont", "footertextfont", "containertextfont", "headertext",
                                     "footertext", "headertext", "footertext", "headerpicture",
                                     "containerpicture"}));
    QCOMPARE(bag.entries()[3].value, forms::PropertyValue(QStringLiteral("MyNiceFrame1")));
    QCOMPARE(bag.entries()[4].value, forms::PropertyValue(QString()));
    // The picture entry holds an object with no image, not an empty variant. Reading it back
    // therefore gives a non-null HeaderPicture.
    QVERIFY(!forms::hasImage(std::get<forms::Picture>(bag.entries()[7].value)));

    MyNiceFrame loaded;
    loaded.UserControl_ReadProperties(bag);
    QCOMPARE(loaded.HeaderText(), QStringLiteral("MyNiceFrame1"));
    QCOMPARE(loaded.FooterText(), QString());
    QVERIFY(loaded.HeaderPicture());
}

void TestMyNiceFrame::roundTrip()
{
    auto panel = newPanel();
    panel->setHeaderText(QStringLiteral("Title"));
    panel->setFooterText(QStringLiteral("Foot"));
    panel->setHeaderTextAlign(7);
    panel->setFooterTextAlign(5);
    panel->setHeaderSize(2);
    panel->setFooterSize(0);
    panel->setHeaderVisible(false);
    panel->setFooterVisible(false);
    panel->setHeaderFillStyle(0);
    panel->setFooterFillStyle(-1);
    panel->setContainerFillStyle(2);
    panel->setHeaderTextColor(0x8000000E);
    panel->setFooterTextColor(rgb(1, 1, 1));
    panel->setHeaderBackColor(rgb(2, 2, 2));
    panel->setHeaderFadeColor(rgb(3, 3, 3));
    panel->setFooterBackColor(rgb(4, 4, 4));
    panel->setFooterFadeColor(rgb(5, 5, 5));
    panel->setContainerBackColor(rgb(6, 6, 6));
    panel->setContainerFadeColor(rgb(7, 7, 7));
    panel->setContainerForeColor(rgb(8, 8, 8));
    panel->setContainerBorderColor(rgb(9, 9, 9));
    panel->setContainerBorderStyle(3);
    panel->setContainerShapeStyle(1);
    panel->setContainerCornerRadius(12);
    panel->setHeaderPictureSize(24);
    panel->setContainerPictureSize(48);
    // Theme 12 is out of range and custom colours are on, so the slots come from the colour
    // properties rather than from a theme.
    panel->setAppearence(12);
    panel->setUseCustomColors(true);
    panel->setExpandable(true);
    panel->setCollapseButtonColor(rgb(10, 10, 10));
    panel->setEnabledProperty(false);
    panel->setFooterTextFont(forms::makeFont(forms::layoutFont(QStringLiteral("Times New Roman"), 13.5, true)));

    PropertyBag bag;
    panel->UserControl_WriteProperties(bag);
    MyNiceFrame loaded;
    // The loaded panel's own height is used. ExpandedHeight below is 60 * 15 = 900, not a value
    // carried over from the 241-pixel panel.
    loaded.resize(100, 60);
    loaded.UserControl_ReadProperties(bag);
    PropertyBag again;
    loaded.UserControl_WriteProperties(again);
    // Writing the loaded panel again must reproduce the first bag entry for entry, including the
    // order and each value's text form.
    QCOMPARE(contents(again), contents(bag));
    // Alignment 7 gives flags 0x25 and alignment 5 gives 0x2A once read back from the bag.
    QCOMPARE(loaded.HeaderTextFlags(), 0x25);
    QCOMPARE(loaded.FooterTextFlags(), 0x2A);
    // The system colour value is stored and read back as is, without being translated.
    QCOMPARE(loaded.HeaderTextColor(), 0x8000000Eu);
    QCOMPARE(loaded.ContainerBorderStyle(), 3);
    QCOMPARE(loaded.Appearence(), 12);
    QVERIFY(!loaded.Enabled());
    QVERIFY(loaded.Expandable());
    QCOMPARE(loaded.FooterTextFont()->family(), QStringLiteral("Times New Roman"));
    QVERIFY(loaded.FooterTextFont()->bold());
    QCOMPARE(loaded.ThemeColors()[7], rgb(7, 7, 7));
    QCOMPARE(loaded.ExpandedHeight(), 60 * 15);
}

void TestMyNiceFrame::emptyStoreGivesReadDefaults()
{
    MyNiceFrame panel;
    panel.resize(80, 40);
    panel.setAmbient(ambient());
    // Reading an empty bag gives the read defaults, which differ from the InitProperties defaults:
    // the texts are "Header" and "Footer" and there are no picture objects.
    panel.UserControl_ReadProperties(PropertyBag());
    QCOMPARE(panel.HeaderText(), QStringLiteral("Header"));
    QCOMPARE(panel.FooterText(), QStringLiteral("Footer"));
    QVERIFY(!panel.HeaderPicture());
    QVERIFY(!panel.ContainerPicture());
    QCOMPARE(panel.HeaderPictureSize(), 16);
    QCOMPARE(panel.ContainerPictureSize(), 32);
    // Each font key falls back to a fresh copy of the ambient font. The two fonts are equal in
    // value but are separate objects.
    QCOMPARE(*panel.HeaderTextFont(), ambient().Font);
    QVERIFY(panel.HeaderTextFont() != panel.FooterTextFont()); // taken anew for each key
    QCOMPARE(panel.HeaderTextFlags(), 0x20);
    QCOMPARE(panel.FooterTextFlags(), 0x20);
    // The expanded height is the widget height times 15: 40 * 15 = 600.
    QCOMPARE(panel.ExpandedHeight(), 600);
    QCOMPARE(panel.ThemeColors()[0], rgb(137, 170, 224));
}

void TestMyNiceFrame::defaultTextsStoredOnlyWhereTheyMust()
{
    auto panel = newPanel();
    panel->setHeaderText(QStringLiteral("Header"));
    panel->setFooterText(QStringLiteral("Footer"));
    PropertyBag bag;
    panel->UserControl_WriteProperties(bag);
    // A header text equal to its read default is left out of the bag. The footer text appears
    // once, and a lookup by "FooterText" finds the entry listed as "footertext".
    QVERIFY(!bag.contains(QStringLiteral("HeaderText")));
    QCOMPARE(keys(bag).count(QStringLiteral("footertext")), 1);
    QCOMPARE(bag.ReadProperty(QStringLiteral("FooterText")), forms::PropertyValue(QStringLiteral("Footer")));
}

void TestMyNiceFrame::storedAlignment_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<int>("flags");
    QTest::newRow("6") << 6 << 0x21;
    // Read from the store, alignment 9 gives flags 0. The setter, by contrast, keeps the previous
    // flags for 9.
    QTest::newRow("9") << 9 << 0;
}

void TestMyNiceFrame::storedAlignment()
{
    QFETCH(int, align);
    QFETCH(int, flags);
    PropertyBag bag;
    bag.WriteProperty(QStringLiteral("HeaderTextAlign"), int16_t(align));
    MyNiceFrame panel;
    panel.UserControl_ReadProperties(bag);
    QCOMPARE(panel.HeaderTextAlign(), align);
    QCOMPARE(panel.HeaderTextFlags(), flags);
}

void TestMyNiceFrame::storedThemeOutOfRangeLeavesBlack()
{
    PropertyBag bag;
    bag.WriteProperty(QStringLiteral("Appearence"), int32_t(12));
    MyNiceFrame panel;
    panel.UserControl_ReadProperties(bag);
    // A stored theme of 12 matches no theme, so the value-initialised slots all stay 0.
    QCOMPARE(panel.ThemeColors(), Slots{});
}

void TestMyNiceFrame::writeOrderPutsAppearenceBeforeEnabled()
{
    auto panel = newPanel();
    panel->setAppearence(3);
    panel->setEnabledProperty(false);
    PropertyBag bag;
    panel->UserControl_WriteProperties(bag);
    const QStringList k = keys(bag);
    QVERIFY(k.indexOf("appearence") >= 0);
    // The "enabled" key must come right after "appearence" in the written order.
    QCOMPARE(k.indexOf("appearence") + 1, k.indexOf("enabled"));
}

void TestMyNiceFrame::readFailureStopsAtTheKey()
{
    PropertyBag bag;
    bag.WriteProperty(QStringLiteral("HeaderText"), QStringLiteral("Kept"));
    bag.WriteProperty(QStringLiteral("HeaderTextAlign"), QStringLiteral("centre"));
    bag.WriteProperty(QStringLiteral("FooterTextAlign"), int16_t(3));
    MyNiceFrame panel;
    panel.resize(50, 50);
    // A text stored under an alignment key fails with code 13. Reading stops there: the header
    // text read before it is kept, FooterTextAlign after it stays 0, and the expanded height and
    // theme slots are never set, even though the panel is 50 pixels high.
    QCOMPARE(errorCode([&] { panel.UserControl_ReadProperties(bag); }), 13);
    QCOMPARE(panel.HeaderText(), QStringLiteral("Kept"));
    QCOMPARE(panel.FooterTextAlign(), 0);
    QCOMPARE(panel.ExpandedHeight(), 0);
    QCOMPARE(panel.ThemeColors(), Slots{});

    PropertyBag wide;
    wide.WriteProperty(QStringLiteral("HeaderSize"), int32_t(70000));
    // A stored size of 70000 does not fit 16 bits, so reading fails with code 6.
    QCOMPARE(errorCode([&] { panel.UserControl_ReadProperties(wide); }), 6);
}

void TestMyNiceFrame::storedPictureSizeBeyond16Bits()
{
    PropertyBag bag;
    bag.WriteProperty(QStringLiteral("HeaderPictureSize"), int32_t(70000));
    MyNiceFrame panel;
    // Reading the oversized picture size succeeds. The error only appears when the getter narrows
    // the value.
    panel.UserControl_ReadProperties(bag);
    QCOMPARE(errorCode([&] { panel.HeaderPictureSize(); }), 6);
}

void TestMyNiceFrame::mainWindowSettings()
{
    // Loads the stored control settings for the main window from the source tree and reads the
    // entry stored under "MyNiceFrame".
    const forms::StoredSettings stored =
        forms::StoredSettings::load(QStringLiteral(BRAINLARK_SOURCE_DIR "/resources/forms/mainform/controls.json"));
    const PropertyBag bag = stored.bag(QStringLiteral("MyNiceFrame"));
    MyNiceFrame panel;
    panel.resize(225, 241);
    panel.setAmbient(ambient());
    panel.UserControl_ReadProperties(bag);
    QCOMPARE(panel.HeaderText(), QStringLiteral("Description"));
    QCOMPARE(panel.FooterText(), QString());
    QCOMPARE(panel.HeaderTextAlign(), 6);
    QCOMPARE(panel.Appearence(), 7);
    QVERIFY(!panel.UseCustomColors());
    QCOMPARE(panel.HeaderPictureSize(), 20);
    QCOMPARE(forms::pictureType(panel.HeaderPicture()), forms::vbPicTypeIcon);
    QCOMPARE(panel.HeaderPicture()->image.size(), QSize(16, 16));
    QVERIFY(panel.ContainerPicture());
    QVERIFY(!forms::hasImage(panel.ContainerPicture()));
    QVERIFY(panel.HeaderTextFont()->bold());
    QCOMPARE(forms::fontPoints(*panel.HeaderTextFont()), 9.75);
    QCOMPARE(forms::fontPoints(*panel.FooterTextFont()), 8.25);
    // As in roundTrip, this comes from the widget height: 241 * 15 = 3615.
    QCOMPARE(panel.ExpandedHeight(), 3615);

    // Saving gives the stored entries back, in their order.
    PropertyBag saved;
    panel.UserControl_WriteProperties(saved);
    // Writing the panel back must give the stored entries with the same values and in the same
    // order.
    QCOMPARE(contents(saved), contents(bag));
}

QTEST_MAIN(TestMyNiceFrame)
#include "tst_mynicframe.moc"
