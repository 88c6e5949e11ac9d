/*
 * Tests PropertyBag and the StoredSettings JSON files that hold bags by name. WriteProperty stores
 * an entry under a lower-cased key unless the value equals its given default. Reads find keys
 * without regard to case and convert to the kind asked for, or raise a run-time error whose code
 * errorOf returns, 0 when nothing is raised. StoredSettings parses, saves and loads these files,
 * and a file that is no small ordinary file loads as no stored settings.
 */
#include "errorof.h"
#include "forms/fileread.h"
#include "forms/fonts.h"
#include "forms/propertybag.h"
#include "forms/runtimeerror.h"

#include <QTemporaryDir>
#include <QTest>

using namespace forms;

class TestPropertyBag : public QObject
{
    Q_OBJECT
private slots:
    void valuesEqualToTheirDefaultAreNotStored()
    {
        PropertyBag bag;
        bag.WriteProperty("Caption", QStringLiteral("Caption"), QStringLiteral("Caption"));
        bag.WriteProperty("CaptionX", int32_t(1), int32_t(1));
        bag.WriteProperty("DisplayFrame", false, false);
        bag.WriteProperty("HeaderTextAlign", int16_t(6), int16_t(0));
        bag.WriteProperty("MaskColor", int32_t(0xFF00FF), int32_t(0xFF00FF));
        // Only HeaderTextAlign, 6 against a default of 0, differs from its default, so one entry
        // remains.
        QCOMPARE(bag.entries().size(), size_t(1));
        QCOMPARE(bag.entries()[0].key, QStringLiteral("headertextalign"));
    }

    void objectsAndValuesWithoutDefaultAreAlwaysStored()
    {
        PropertyBag bag;
        const Font ambient = makeFont(layoutFont("MS Sans Serif", 8.25));
        bag.WriteProperty("Font", ambient, ambient);
        bag.WriteProperty("Picture", makePicture(QImage()), std::monostate{});
        bag.WriteProperty("FooterText", QStringLiteral("Footer"));
        // The font is stored though it equals its default, and a monostate default or no default
        // at all keeps the value too, giving three entries.
        QCOMPARE(bag.entries().size(), size_t(3));
    }

    void aKeyWrittenTwiceReadsItsFirstEntryWhateverTheCase()
    {
        PropertyBag bag;
        bag.WriteProperty("HeaderText", QStringLiteral("first"));
        bag.WriteProperty("HEADERTEXT", QStringLiteral("second"));
        // Both writes stay as separate entries; a read takes the first whose key matches without
        // regard to case.
        QCOMPARE(bag.entries().size(), size_t(2));
        QCOMPARE(bag.readText("headerText", "Header"), QStringLiteral("first"));
        // A key never written reads as the default passed in.
        QCOMPARE(bag.readText("FooterText", "Footer"), QStringLiteral("Footer"));
    }

    void readsConvertToTheFieldsKind_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("asInt16");  // or error
        QTest::addColumn<bool>("asBool");
        QTest::addColumn<int>("error16");
        QTest::newRow("number text") << "12" << 12 << true << 0;
        QTest::newRow("zero") << "0" << 0 << false << 0;
        QTest::newRow("True") << "True" << -1 << true << 0;
        // 70000 fails the int16 read with 6 yet still reads as true when asked for a bool.
        QTest::newRow("beyond 16 bits") << "70000" << 0 << true << 6;
    }
    void readsConvertToTheFieldsKind()
    {
        QFETCH(QString, stored);
        QFETCH(int, asInt16);
        QFETCH(bool, asBool);
        QFETCH(int, error16);
        PropertyBag bag;
        bag.WriteProperty("Key", stored);
        int16_t v = 0;
        QCOMPARE(errorOf([&] { v = bag.readInt16("key", 0); }), error16);
        // v is only checked when the read did not raise.
        if (!error16)
            QCOMPARE(int(v), asInt16);
        QCOMPARE(bag.readBool("KEY", false), asBool);
    }

    void mismatchedKindsRaiseTypeMismatch()
    {
        PropertyBag bag;
        bag.WriteProperty("CaptionX", QStringLiteral("left"));
        bag.WriteProperty("Font", QStringLiteral("Arial"));
        bag.WriteProperty("Picture", int32_t(3));
        QCOMPARE(errorOf([&] { bag.readInt32("CaptionX", 1); }), 13);
        QCOMPARE(errorOf([&] { bag.readFont("Font", nullptr); }), 13);
        // A text stored under a number or font key, or a number under a picture key, is refused
        // rather than converted.
        QCOMPARE(errorOf([&] { bag.readPicture("Picture", nullptr); }), 13);
    }

    void malformedStoredValuesRaiseErrors_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<int>("error");
        QTest::newRow("int16 at its bound") << QByteArray(R"({"key":"a","type":"int16","value":-32768})") << 0;
        QTest::newRow("int16 beyond 16 bits") << QByteArray(R"({"key":"a","type":"int16","value":70000})") << 6;
        // -32768, the smallest 16-bit value, passes, while -32769 and 70000 fall outside.
        QTest::newRow("int16 below 16 bits") << QByteArray(R"({"key":"a","type":"int16","value":-32769})") << 6;
        QTest::newRow("int16 as text") << QByteArray(R"({"key":"a","type":"int16","value":"12"})") << 13;
        QTest::newRow("int16 without value") << QByteArray(R"({"key":"a","type":"int16"})") << 13;
        // 4294967295 fits 32 bits as an unsigned pattern and is taken; 4294967296 needs 33 bits.
        QTest::newRow("int32 unsigned pattern") << QByteArray(R"({"key":"a","type":"int32","value":4294967295})") << 0;
        QTest::newRow("int32 beyond 32 bits") << QByteArray(R"({"key":"a","type":"int32","value":4294967296})") << 6;
        QTest::newRow("int32 huge") << QByteArray(R"({"key":"a","type":"int32","value":1e300})") << 6;
        QTest::newRow("bool as number") << QByteArray(R"({"key":"a","type":"bool","value":1})") << 13;
        QTest::newRow("text as number") << QByteArray(R"({"key":"a","type":"text","value":5})") << 13;
        QTest::newRow("font of no size") << QByteArray(R"({"key":"a","type":"font","value":{"size":0}})") << 380;
        QTest::newRow("font too large") << QByteArray(R"({"key":"a","type":"font","value":{"size":1e9}})") << 6;
        QTest::newRow("font family as number") << QByteArray(R"({"key":"a","type":"font","value":{"family":3}})") << 13;
        QTest::newRow("picture as number") << QByteArray(R"({"key":"a","type":"picture","value":3})") << 13;
        QTest::newRow("unknown type") << QByteArray(R"({"key":"a","type":"colour","value":3})") << 13;
        QTest::newRow("entry not an object") << QByteArray(R"("a")") << 13;
    }
    void malformedStoredValuesRaiseErrors()
    {
        QFETCH(QByteArray, entry);
        QFETCH(int, error);
        // Each entry is parsed as the only element of a bag named Frame.
        QCOMPARE(errorOf([&] { StoredSettings::parse("{\"Frame\": [" + entry + "]}", QString()); }), error);
    }

    void storedSettingsSurviveAJsonRoundTrip()
    {
        QTemporaryDir dir;
        QImage icon(16, 16, QImage::Format_ARGB32);
        icon.fill(Qt::red);
        QVERIFY(icon.save(dir.path() + "/icon.png"));

        PropertyBag bag;
        // A 9.75 point bold font, read back below with a pixel size of 13.
        bag.WriteProperty("HeaderTextFont", makeFont(layoutFont("MS Sans Serif", 9.75, true)));
        bag.WriteProperty("HeaderText", QStringLiteral("Description"));
        bag.WriteProperty("Expandable", true);
        bag.WriteProperty("HeaderTextAlign", int16_t(6));
        // The top bit is set, so the read is compared as uint32 to check the bits come back
        // unchanged.
        bag.WriteProperty("ContainerForeColor", int32_t(0x80000012));
        bag.WriteProperty("HeaderPicture", LoadPicture(dir.path() + "/icon.png"));
        // A picture with a null image round-trips as a non-null Picture holding a null image,
        // unlike a missing key, which reads as null.
        bag.WriteProperty("ContainerPicture", makePicture(QImage()));
        StoredSettings out;
        out.setBag("MyNiceFrame", bag);
        QVERIFY(out.save(dir.path() + "/controls.json"));

        const PropertyBag in = StoredSettings::load(dir.path() + "/controls.json").bag("MyNiceFrame");
        // Read back with a lower-case key though written in mixed case.
        const Font font = in.readFont("headertextfont", nullptr);
        QVERIFY(font);
        QCOMPARE(font->pixelSize(), 13);
        QVERIFY(font->bold());
        QCOMPARE(in.readText("HeaderText", "Header"), QStringLiteral("Description"));
        QVERIFY(in.readBool("Expandable", false));
        QCOMPARE(int(in.readInt16("HeaderTextAlign", 0)), 6);
        QCOMPARE(uint32_t(in.readInt32("ContainerForeColor", 0)), 0x80000012u);
        QCOMPARE(in.readPicture("HeaderPicture", nullptr)->image.size(), QSize(16, 16));
        const Picture empty = in.readPicture("ContainerPicture", nullptr);
        QVERIFY(empty && empty->image.isNull());
        QVERIFY(!in.readPicture("Missing", nullptr));
    }

    // A stored layout is read only from an ordinary file of sensible size;
    // anything else loads as no stored settings, as a missing file does.
    void layoutThatIsNoSmallFileLoadsAsNone_data()
    {
        QTest::addColumn<QString>("file"); // empty: a layout just over the cap
        QTest::newRow("just over the cap") << QString();
        QTest::newRow("endless device") << QStringLiteral("/dev/zero");
    }
    void layoutThatIsNoSmallFileLoadsAsNone()
    {
        QFETCH(QString, file);
        QTemporaryDir dir;
        if (file.isEmpty()) {
            file = dir.filePath("controls.json");
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            const QByteArray layout = R"({"Frame": [{"key":"headertext","type":"text","value":"Stored"}]})";
            // The JSON is valid but is padded with spaces to SmallFileCap + 1 bytes, one byte too
            // many.
            QVERIFY(f.write(layout + QByteArray(forms::SmallFileCap + 1 - layout.size(), ' ')) > forms::SmallFileCap);
        }
        // Neither file gives a HeaderText entry, so the default Header comes back.
        QCOMPARE(StoredSettings::load(file).bag("Frame").readText("HeaderText", "Header"), QStringLiteral("Header"));
    }
};

QTEST_MAIN(TestPropertyBag)
#include "tst_propertybag.moc"
